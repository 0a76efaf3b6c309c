// Tones and music on the speaker, one after another on a running schedule.

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/pc/speaker.h"
#include "console/runtime/music.h"

namespace quarvel::console {
namespace {

constexpr double kBellHertz = 800;
constexpr double kBellSeconds = 0.25;

}  // namespace

void Console::Bell() { Tone(kBellHertz, kBellSeconds * kTicksPerSecond); }

void Console::Tone(double hertz, double ticks) {
  // Out-of-range requests become what a speaker could do: no frequency is a silent gap,
  // lengths run from nothing to the longest a BASIC tone may last.
  if (!(hertz > 0) || !std::isfinite(hertz)) hertz = kSilentGapHz;
  const double clamped_ticks = std::isnan(ticks) ? 0 : std::clamp(ticks, 0.0, kLongestToneTicks);
  const Nanoseconds length = FromSeconds(clamped_ticks / kTicksPerSecond);
  const Nanoseconds start =
      speaker_->NextStart(devices_.clock->Now(), settings_.tone_lateness_allowed);
  const Nanoseconds end = start + length;
  speaker_->ScheduleUntil(end);
  if (devices_.sound && length > Nanoseconds{0}) devices_.sound->Tone(hertz, start, length);
  Refresh();
  ++activity_;
  SleepUntil(end);
}

void Console::Play(std::string_view music) {
  for (const MusicTone& tone : MusicTones(music)) Tone(tone.hertz, tone.seconds * kTicksPerSecond);
}

}  // namespace quarvel::console
