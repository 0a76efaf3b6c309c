// The pauses that the programs count out as empty loops, by name.

#include <algorithm>
#include <chrono>

#include "console/console.h"

namespace quarvel::console {

using std::chrono_literals::operator""ms;

// The lengths of the programs' counted pauses, chosen to read well on screen.
Nanoseconds DelayLength(Delay delay) {
  switch (delay) {
    case Delay::kPressKeyStar:
      return 30ms;
    case Delay::kBreathingPause:
      return 2000ms;
    case Delay::kClearingMind:
      return 2500ms;
    case Delay::kErrorBuzz:
      return 150ms;
  }
  return Nanoseconds{0};
}

void Console::Pause(Delay delay) { Wait(DelayLength(delay)); }

void Console::Wait(Nanoseconds length) {
  Refresh();
  ++activity_;
  SleepUntil(devices_.clock->Now() + length);
}

// Keys typed meanwhile are taken in, so that a paste never fills the terminal's input queue
// behind a tone or a pause.
void Console::SleepUntil(Nanoseconds end) {
  constexpr Nanoseconds kTypeAheadSlice = 20ms;
  const Nanoseconds start = devices_.clock->Now();
  if (start < end && devices_.frontend->SleepTakingKeysTypedAhead(end - start)) return;
  for (;;) {
    const Nanoseconds now = devices_.clock->Now();
    devices_.frontend->TakeKeysTypedAhead();
    if (now >= end) return;
    devices_.clock->SleepUntil(std::min(end, now + kTypeAheadSlice));
  }
}

}  // namespace quarvel::console
