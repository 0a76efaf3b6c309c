#ifndef QUARVEL_CONSOLE_STARTUP_REAL_CLOCK_H_
#define QUARVEL_CONSOLE_STARTUP_REAL_CLOCK_H_

#include <chrono>

#include "console/devices.h"

namespace quarvel::console {

// Monotonic time since the clock was made. Sleeps in short slices so that an interrupting
// signal ends the program promptly (see console/runtime/ending.h).
class RealClock : public Clock {
 public:
  Nanoseconds Now() override;
  void SleepUntil(Nanoseconds when) override;

 private:
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_REAL_CLOCK_H_
