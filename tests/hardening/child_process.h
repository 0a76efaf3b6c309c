#ifndef QUARVEL_TESTS_HARDENING_CHILD_PROCESS_H_
#define QUARVEL_TESTS_HARDENING_CHILD_PROCESS_H_

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

namespace quarvel::hardening {

// Runs the work in a child process with a time limit, so that a crash or a hang fails the
// test instead of ending it. Returns "" when the work returned, else what stopped it.
inline std::string RunInChild(const std::function<void()>& work, unsigned seconds) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    work();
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

}  // namespace quarvel::hardening

#endif  // QUARVEL_TESTS_HARDENING_CHILD_PROCESS_H_
