/*
 * Renders square-wave tones one sample at a time. Render moves through the tone queue along with
 * the position, and NextSquareSample advances phase_ by one sample per call. Phase and fade-in
 * carry over between calls, so successive buffers must be rendered in order by the same renderer.
 */
#include "console/sound/tone_renderer.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"

namespace quarvel::console {
namespace {

constexpr double kFadeSamples = kSampleRate * 0.003;
constexpr double kAmplitude = 0.3 * 32767;

// The correction that takes the step out of a naive square wave's edge at phase 0
// (polynomial band-limited step).
double EdgeCorrection(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

bool RunsOn(const std::deque<ScheduledTone>& tones) {
  return tones.size() > 1 && tones[1].start <= tones[0].end && Audible(tones[1].hertz);
}

}  // namespace

double ToneRenderer::NextSquareSample(double hertz) {
  const double step = hertz / kSampleRate;
  double value = phase_ < 0.5 ? 1 : -1;
  value += EdgeCorrection(phase_, step);
  // The falling edge at phase 0.5 takes the same correction, shifted by half a period and negated.
  value -= EdgeCorrection(std::fmod(phase_ + 0.5, 1.0), step);
  phase_ += step;
  if (phase_ >= 1) phase_ -= 1;
  return value;
}

void ToneRenderer::Render(std::deque<ScheduledTone>& tones, int64_t position,
                          std::span<int16_t> out) {
  for (int16_t& sample : out) {
    while (!tones.empty() && tones.front().end <= position) tones.pop_front();
    if (tones.empty() || tones.front().start > position || !Audible(tones.front().hertz)) {
      sample = 0;
      phase_ = 0;
      fade_in_ = 0;
    } else {
      const ScheduledTone& tone = tones.front();
      fade_in_ = std::min(1.0, fade_in_ + 1 / kFadeSamples);
      // At a tone's last sample end - position is 1, so the gain is 1/132.3. A lone tone shorter
      // than about 265 samples never reaches full gain, because the two ramps cross first.
      const double fade_out =
          RunsOn(tones) ? 1.0
                        : std::min(1.0, static_cast<double>(tone.end - position) / kFadeSamples);
      const double gain = std::min(fade_in_, fade_out);
      sample = static_cast<int16_t>(std::lround(NextSquareSample(tone.hertz) * gain * kAmplitude));
    }
    ++position;
  }
}

}  // namespace quarvel::console
