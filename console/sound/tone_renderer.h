#ifndef QUARVEL_CONSOLE_SOUND_TONE_RENDERER_H_
#define QUARVEL_CONSOLE_SOUND_TONE_RENDERER_H_

#include <cstdint>
#include <deque>
#include <span>

namespace quarvel::console {

inline constexpr int kSampleRate = 44100;

// A tone placed on the sample timeline: samples [start, end).
struct ScheduledTone {
  double hertz;
  int64_t start;
  int64_t end;
};

// Turns scheduled tones into 16-bit samples of a band-limited square wave. Each run of
// sound fades in and out over a few milliseconds inside its own length, so tones do not
// click; back-to-back tones run on without a fade and without a jump in phase.
class ToneRenderer {
 public:
  // Fills `out` with the samples from `position` on and drops the tones that have ended
  // from the front of `tones` (sorted by start, not overlapping).
  void Render(std::deque<ScheduledTone>& tones, int64_t position, std::span<int16_t> out);

 private:
  double NextSquareSample(double hertz);

  double phase_ = 0;  // 0 to 1 over one period
  double fade_in_ = 0;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_SOUND_TONE_RENDERER_H_
