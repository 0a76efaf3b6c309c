// Every fuzz target's body over its seed corpus and over the inputs that once made it
// crash, leak or hang, each input in a child process of its own with a time limit.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"
#include "gtest/gtest.h"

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

// How the body ended on the input: "" when it returned, else what stopped it.
std::string RunInChild(const Target& target, const fs::path& input) {
  const std::vector<uint8_t> bytes = Bytes(input);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(kSecondsPerInput);
    target.body(bytes);
    std::exit(0);  // not _exit: the leak check runs at exit
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFSIGNALED(status)) {
    return WTERMSIG(status) == SIGALRM ? "hung" : "signal " + std::to_string(WTERMSIG(status));
  }
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, EveryKeptInputPasses) {
  const std::vector<fs::path> inputs = InputsOf(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << GetParam().name;
  for (const fs::path& input : inputs) {
    EXPECT_EQ(RunInChild(GetParam(), input), "") << input;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarvel::fuzz
