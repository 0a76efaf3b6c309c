/*
 * Supplies a sound sink that drops its tones and finishes at once, with no state behind it.
 */
#include "console/sound/sound_sinks.h"

namespace quarvel::console {
namespace {

class SilentSink : public SoundSink {
 public:
  void Tone(double, Nanoseconds, Nanoseconds) override {}
  void Finish() override {}
};

}  // namespace

std::unique_ptr<SoundSink> MakeSilentSink() { return std::make_unique<SilentSink>(); }

}  // namespace quarvel::console
