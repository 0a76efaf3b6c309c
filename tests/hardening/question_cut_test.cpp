// A shipped question file cut at every byte position either loads into a usable set or
// ends with the report naming the file: never a crash or a hang.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"
#include "gtest/gtest.h"
#include "tests/hardening/child_process.h"

namespace quarvel::fuzz {
namespace {

class QuestionCutTest : public ::testing::TestWithParam<std::string> {};

TEST_P(QuestionCutTest, EveryCutLoadsOrReports) {
  const std::filesystem::path path =
      std::filesystem::path(QUARVEL_SOURCE_DIR) / "tunequiz" / "data" / GetParam();
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(bytes.size(), 1000u);
  // The question file's own property check, on every cut of the file.
  const auto every_cut = [&] {
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
      QuestionFileInput(Input(bytes).first(length));
    }
  };
  EXPECT_EQ(hardening::RunInChild(every_cut, 120), "");
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, QuestionCutTest,
                         ::testing::Values("tunequiz.i", "tunequiz.ii"), [](const auto& test) {
                           std::string name = test.param;
                           std::ranges::replace(name, '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace quarvel::fuzz
