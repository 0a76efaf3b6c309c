// Every fuzz target's body over its seed corpus and over the inputs that once stopped it
// (a crash, leak, hang or broken property), each in a child process with a time limit.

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

namespace fs = std::filesystem;

constexpr unsigned kSecondsPerInput = 20;

std::vector<fs::path> InputsOf(std::string_view target) {
  std::vector<fs::path> inputs;
  const fs::path source(QUARVEL_SOURCE_DIR);
  for (const fs::path& folder : {source / "fuzz" / "corpus" / target,
                                 source / "tests" / "hardening" / "regressions" / target}) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) inputs.push_back(entry.path());
  }
  std::ranges::sort(inputs);
  return inputs;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, EveryKeptInputPasses) {
  const std::vector<fs::path> inputs = InputsOf(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << GetParam().name;
  for (const fs::path& input : inputs) {
    const std::vector<uint8_t> bytes = Bytes(input);
    EXPECT_EQ(hardening::RunInChild([&] { GetParam().body(bytes); }, kSecondsPerInput), "")
        << input;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarvel::fuzz
