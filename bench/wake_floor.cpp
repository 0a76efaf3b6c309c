// The least a program can spend while it animates at a given pace: a loop that does nothing
// but sleep, woken every `period` milliseconds (the first argument). With "cell" as the second
// argument it also writes one cell to its terminal at each wake, as the least a terminal
// display can do at that pace. With "terminal" it makes the terminal display's own system
// calls instead: it waits as the display does (epoll on its terminal and on a pipe that signal
// handlers would write) and writes a step of the press-a-key box. The bench measures it beside
// the programs, so that their idle figures can be read against what waking (and writing)
// alone costs on the machine at hand.
#include <sys/epoll.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// One step of the press-a-key box as the terminal display writes it: two stars turned dark
// and two lit, and the cursor after them.
constexpr char kBoxStep[] =
    "\x1b[22;31H* \x1b[38;5;207m\x1b[48;5;16m* \x1b[24;49H* \x1b[38;5;16m\x1b[48;5;248m* "
    "\x1b[24;51H";

[[noreturn]] void WriteCells(long period_ms) {
  const timespec period{period_ms / 1000, (period_ms % 1000) * 1'000'000};
  char cell[] = "\x1b[13;40H*";  // the cursor to the middle of the screen, and a star
  for (;;) {
    clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
    cell[sizeof cell - 2] = cell[sizeof cell - 2] == '*' ? '+' : '*';
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, cell, sizeof cell - 1);
  }
}

[[noreturn]] void WaitAsTheTerminalDisplay(long period_ms) {
  int wake[2];
  const int watched = epoll_create1(EPOLL_CLOEXEC);
  if (watched < 0 || pipe(wake) != 0) std::exit(1);
  for (const int fd : {STDIN_FILENO, wake[0]}) {
    epoll_event event{.events = EPOLLIN, .data = {.fd = fd}};
    if (epoll_ctl(watched, EPOLL_CTL_ADD, fd, &event) != 0) std::exit(1);
  }
  for (;;) {
    epoll_event events[2];
    epoll_wait(watched, events, 2, static_cast<int>(period_ms));
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, kBoxStep, sizeof kBoxStep - 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long period_ms = argc > 1 ? std::atol(argv[1]) : 30;
  const char* mode = argc > 2 ? argv[2] : "";
  if (std::strcmp(mode, "cell") == 0) WriteCells(period_ms);
  if (std::strcmp(mode, "terminal") == 0) WaitAsTheTerminalDisplay(period_ms);
  const timespec period{period_ms / 1000, (period_ms % 1000) * 1'000'000};
  for (;;) clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
}
