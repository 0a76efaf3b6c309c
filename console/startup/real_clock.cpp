/*
 * Sleeps towards a point on the clock's own scale, in slices of at most kInterruptCheckInterval.
 */
#include "console/startup/real_clock.h"

#include <algorithm>
#include <thread>

#include "console/runtime/ending.h"

namespace quarvel::console {

Nanoseconds RealClock::Now() { return std::chrono::steady_clock::now() - start_; }

void RealClock::SleepUntil(Nanoseconds when) {
  for (;;) {
    // Comes before the time check, so a time already past still notices an interrupt.
    ThrowIfInterrupted();
    const Nanoseconds remaining = when - Now();
    if (remaining <= Nanoseconds{0}) return;
    std::this_thread::sleep_for(std::min(remaining, kInterruptCheckInterval));
  }
}

}  // namespace quarvel::console
