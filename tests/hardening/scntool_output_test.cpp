// scntool's standard streams when they fail: output that a full disk or a closed output does
// not take is an error, and a closed output's number is never given to a file the tool
// writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace quarvel::hardening {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string err;
};

// The built scntool in `folder` with `arguments`; standard output goes to /dev/full, or is
// closed.
Outcome Scntool(const fs::path& folder, const std::vector<std::string>& arguments, bool closed) {
  int err_pipe[2];
  if (::pipe(err_pipe) != 0) return {-1, "no pipe"};
  const std::string program = (fs::path(QUARVEL_BUILD_DIR) / "bin/scntool").string();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::close(err_pipe[0]);
    ::close(err_pipe[1]);
    if (closed) {
      ::close(STDOUT_FILENO);
    } else {
      const int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, STDOUT_FILENO);
    }
    if (::chdir(folder.c_str()) != 0) ::_exit(99);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(98);
  }
  ::close(err_pipe[1]);
  std::string err;
  char buffer[256];
  for (ssize_t got; (got = ::read(err_pipe[0], buffer, sizeof buffer)) > 0;)
    err.append(buffer, got);
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(ScntoolOutput, ThatStandardOutputDoesNotTakeIsAnError) {
  TempFolder folder;
  folder.Write("art.txt", "hello");
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "/dev/full");
    const std::string reason = closed ? "Bad file descriptor" : "No space left on device";
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--version"}, {"import", "art.txt", "-o", "-"}}) {
      const Outcome run = Scntool(folder.path(), arguments, closed);
      EXPECT_EQ(run.status, 1) << arguments[0];
      EXPECT_EQ(run.err, "scntool: standard output: " + reason + "\n") << arguments[0];
    }
    // The screen file is written; the line that names it is what fails.
    const Outcome run = Scntool(folder.path(), {"import", "art.txt", "--force"}, closed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "scntool: standard output: " + reason + "\n");
    EXPECT_EQ(folder.Read("ART.SCN").size(), 4007u) << "the name went into the screen file";
  }
}

}  // namespace
}  // namespace quarvel::hardening
