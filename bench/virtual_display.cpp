/*
 * Runs a private Xvfb for the lifetime of the object. The constructor forks it and reads its
 * display number from a pipe; the destructor terminates and reaps it.
 */
#include "bench/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quarvel::bench {

VirtualDisplay::VirtualDisplay() {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
  int ready[2];
  if (pipe(ready) != 0) return;
  const std::string ready_fd = std::to_string(ready[1]);
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    // -displayfd: Xvfb takes a free display and writes its number once it takes clients.
    execlp("Xvfb", "Xvfb", "-displayfd", ready_fd.c_str(), "-screen", "0", "1024x768x24",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this close, read would never see end of file when Xvfb exits without reporting.
  close(ready[1]);
  std::string number;
  pollfd fd{ready[0], POLLIN, 0};
  char c;
  while (poll(&fd, 1, 10'000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  // pid_ is -1 when nothing was forked, and kill(-1) would signal every process the user may
  // signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace quarvel::bench
