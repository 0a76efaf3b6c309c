#ifndef QUARVEL_CONSOLE_SCRIPTED_VIRTUAL_CLOCK_H_
#define QUARVEL_CONSOLE_SCRIPTED_VIRTUAL_CLOCK_H_

#include <algorithm>
#include <memory>
#include <utility>

#include "console/devices.h"

namespace quarvel::console {

// Time for tests: it stands still until something sleeps, or until whoever shares the time
// (a scripted keyboard that waits) moves it on.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(std::shared_ptr<Nanoseconds> now = std::make_shared<Nanoseconds>(0))
      : now_(std::move(now)) {}
  Nanoseconds Now() override { return *now_; }
  void SleepUntil(Nanoseconds when) override { *now_ = std::max(*now_, when); }

 private:
  std::shared_ptr<Nanoseconds> now_;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_SCRIPTED_VIRTUAL_CLOCK_H_
