/*
 * Measures how long the built-in tune really lasts by playing it through a Console whose sound
 * goes to a WAV file, and sets that against the length worked out from the tune's own table. The
 * playing length comes from the file's header, so it is read only after the Console has been
 * destroyed.
 */
#include "bench/tune_timing.h"

#include <cstdint>
#include <fstream>

#include "console/console.h"
#include "console/sound/sound_sinks.h"
#include "console/startup/real_clock.h"
#include "tunequiz/tunes.h"

namespace quarvel::bench {
namespace {

// No screen and never a key: the tune plays to its end.
class NoKeysFrontend : public console::Frontend {
 public:
  void Present(const console::Memory&, const console::VideoState&) override {}
  // Returns at once, and Console takes an empty string as no key. Console::WaitKey would therefore
  // loop forever on this frontend.
  std::string ReadKey(console::Nanoseconds) override { return ""; }
  void Close() override {}
};

// Expects the plain 44-byte header, with the byte rate at offset 28 and the data size at 40. A
// rate of 88200 and 176400 data bytes give 2 seconds.
double WavSeconds(const std::filesystem::path& path) {
  std::ifstream wav(path, std::ios::binary);
  char header[44];
  wav.read(header, sizeof header);
  auto word = [&](int at) {
    uint32_t value = 0;
    // Little-endian, so the highest byte goes in first: 10 27 00 00 becomes 0x2710, or 10000.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(header[at + i]);
    return value;
  };
  const uint32_t byte_rate = word(28);
  const uint32_t data_bytes = word(40);
  return byte_rate ? static_cast<double>(data_bytes) / byte_rate : 0;
}

double ExpectedSeconds() {
  double ticks = 0;
  for (const tunequiz::TunePair& pair : tunequiz::BuiltInTunePairs()) {
    if (pair.pitch_code == 0 && pair.length_code == 0) break;
    // A length code of 32 counts 2 ticks for the note and 0.5 for the gap, 2.5 in all.
    ticks += pair.length_code / 16.0 * 1.25;  // the note and its quarter-length gap
  }
  return ticks / console::kTicksPerSecond;
}

}  // namespace

TuneTiming MeasureBuiltInTune(const std::filesystem::path& folder, bool naive) {
  const std::filesystem::path wav = folder / "tune.wav";
  {
    console::Devices devices{std::make_unique<NoKeysFrontend>(),
                             std::make_unique<console::RealClock>(), console::MakeWavSink(wav)};
    console::Settings settings{.program_name = "bench"};
    if (naive) settings.tone_lateness_allowed = {};
    console::Console console(std::move(devices), settings);
    console.SetTextMode(40);
    tunequiz::PlayBuiltInTune(console);
  }  // closing the console completes the WAV file
  return {WavSeconds(wav), ExpectedSeconds()};
}

}  // namespace quarvel::bench
