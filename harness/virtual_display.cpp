/*
 * Starts Xvfb and learns its display number through a pipe, reading digits up to the newline; the
 * display name stays empty when none arrive.
 */
#include "harness/virtual_display.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace quarvel::harness {

VirtualDisplay::VirtualDisplay(int width, int height) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -displayfd: Xvfb takes a free display and writes its number once it takes clients.
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_fds[1]),
                                           "-screen", "0", screen, "-nolisten", "tcp"},
                  std::filesystem::current_path(), std::vector<std::string>{});
  // With this copy of the write end closed, a server that exits early gives end of file at once
  // instead of holding the loop until poll times out.
  close(pipe_fds[1]);
  std::string number;
  pollfd ready{pipe_fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, 10'000) == 1 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

}  // namespace quarvel::harness
