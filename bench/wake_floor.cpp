// The least a program can spend while it animates at a given pace: a loop that does nothing
// but sleep, woken every `period` milliseconds (the first argument). With "cell" as the second
// argument it also writes one cell to its terminal at each wake, as the least a terminal
// display can do at that pace. The bench measures it beside the programs, so that their idle
// figures can be read against what waking (and writing) alone costs on the machine at hand.
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const long period_ms = argc > 1 ? std::atol(argv[1]) : 30;
  const bool write_cell = argc > 2 && std::strcmp(argv[2], "cell") == 0;
  const timespec period{period_ms / 1000, (period_ms % 1000) * 1'000'000};
  char cell[] = "\x1b[13;40H*";  // the cursor to the middle of the screen, and a star
  for (;;) {
    clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
    if (!write_cell) continue;
    cell[sizeof cell - 2] = cell[sizeof cell - 2] == '*' ? '+' : '*';
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, cell, sizeof cell - 1);
  }
}
