// The least a program can spend while it animates at a given pace: a loop that does nothing
// but sleep, woken every `period` milliseconds (the first argument). The bench measures it
// beside the programs, so that their idle figures can be read against what waking alone
// costs on the machine at hand.
#include <time.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const long period_ms = argc > 1 ? std::atol(argv[1]) : 30;
  const timespec period{period_ms / 1000, (period_ms % 1000) * 1'000'000};
  for (;;) clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
}
