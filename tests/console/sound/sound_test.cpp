/*
 * Checks sound at two levels: whole WAV files recorded through a console, and raw samples from the
 * tone renderer. For a recording, a console plays into a file sink and is destroyed before the
 * file is read back and split into sounding and silent stretches. The renderer tests skip the file
 * and measure peaks in chosen windows of the sample buffer. Lengths are compared in samples,
 * converted from seconds at the shared sample rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

#include "console/console.h"
#include "console/sound/sound_sinks.h"
#include "console/sound/tone_renderer.h"
#include "harness/temp_folder.h"
#include "tests/console/fake_devices.h"
#include "tests/console/sound/wav_reader.h"

namespace quarvel::console {
namespace {

constexpr double kFadeSamples = kSampleRate * 0.003;

// Plays through a console whose speaker writes the WAV file at `path`.
template <typename Playing>
WavFile Record(const TempFolder& folder, Playing playing) {
  const std::filesystem::path path = folder.path() / "out.wav";
  DeviceLog log;
  Devices devices = RecordingDevices(log);
  // Only the sound device is replaced; the console keeps the other devices of the recording set.
  devices.sound = MakeWavSink(path);
  {
    Console console(std::move(devices), Settings{});
    playing(console);
  }  // the console finishes its sound sink on the way out
  return ReadWav(path);
}

// Rounds to the nearest sample: four ticks at 18.2 a second are 9692.3 samples, so 9692.
size_t SamplesOf(double seconds) {
  return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

TEST(WavSink, ToneOfFourTicksIsItsTrueLengthAndPitch) {
  TempFolder folder;
  const WavFile wav = Record(folder, [](Console& console) { console.Tone(220, 4); });
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.sample_rate, 44100u);
  ASSERT_EQ(wav.samples.size(), SamplesOf(4 / 18.2));  // 0.2198 s
  EXPECT_EQ(wav.data_size, wav.samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header adds only 36. For 9692
  // samples the data is 19384 bytes, the RIFF size 19420 and the file 19428.
  EXPECT_EQ(wav.riff_size, wav.data_size + 36);
  EXPECT_EQ(wav.file_size, wav.data_size + 44);
  const std::vector<Stretch> stretches = Stretches(wav.samples, wav.sample_rate);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_TRUE(stretches[0].sounding);
  EXPECT_NEAR(stretches[0].hertz, 220, 3);
}

TEST(WavSink, MusicStringNotesAndRestsKeepTheirLengths) {
  TempFolder folder;
  // Quarter notes at 120 a minute: 0.5 s, of which 7/8 sound.
  const WavFile wav = Record(folder, [](Console& console) { console.Play("O3 L4 CE P4 G"); });
  const std::vector<Stretch> stretches = Stretches(wav.samples, wav.sample_rate);
  struct Expected {
    bool sounding;
    double seconds;
    double hertz;
  };
  // A note of 0.5 s sounds for 0.4375 s and is silent for 0.0625 s. The silence after E runs into
  // the rest P4, which makes one stretch of 0.0625 + 0.5 = 0.5625 s.
  const Expected expected[] = {
      {true, 0.4375, 261.63}, {false, 0.0625, 0},    {true, 0.4375, 329.63},
      {false, 0.5625, 0},     {true, 0.4375, 392.0}, {false, 0.0625, 0},
  };
  // Has to stop the test on a mismatch, because the loop indexes expected by the number of
  // stretches found.
  ASSERT_EQ(stretches.size(), std::size(expected));
  for (size_t i = 0; i < stretches.size(); ++i) {
    EXPECT_EQ(stretches[i].sounding, expected[i].sounding) << i;
    EXPECT_NEAR(static_cast<double>(stretches[i].count),
                static_cast<double>(SamplesOf(expected[i].seconds)), 2)
        << i;
    EXPECT_NEAR(stretches[i].hertz, expected[i].hertz, 3) << i;
  }
  // The silence that closes the last note is recorded too: three notes and a rest of 0.5 s each
  // make 2 s.
  EXPECT_EQ(wav.samples.size(), SamplesOf(2.0));
}

TEST(WavSink, FileThatCannotBeCreatedIsReported) {
  TempFolder folder;
  try {
    // The parent folder does not exist, so the error has to come when the sink is made, before any
    // sound is played.
    MakeWavSink(folder.path() / "missing" / "out.wav");
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_NE(error.message.find("out.wav: No such file or directory"), std::string::npos)
        << error.message;
  }
}

// Renders tones laid out back to back from sample 0.
std::vector<int16_t> Render(const std::vector<ScheduledTone>& tones) {
  std::deque<ScheduledTone> queue(tones.begin(), tones.end());
  // The last tone's end is one past its final sample and so is the buffer's length. The list must
  // not be empty, and the tone that ends last must come last.
  std::vector<int16_t> samples(static_cast<size_t>(tones.back().end));
  ToneRenderer renderer;
  renderer.Render(queue, 0, samples);
  return samples;
}

// The window must lie inside the samples, as nothing checks it here. The absolute value is taken
// as an int, so even -32768 has one.
int Peak(const std::vector<int16_t>& samples, size_t first, size_t count) {
  int peak = 0;
  for (size_t i = first; i < first + count; ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

TEST(ToneRenderer, FadesInAndOutInsideTheTone) {
  const std::vector<int16_t> samples = Render({{440, 0, 4410}});
  // Samples 1000 to 1999 are well clear of both fades, about 132 samples each, and give the full
  // height that the edges are compared with.
  const int full = Peak(samples, 1000, 1000);
  EXPECT_GT(full, 9000);
  EXPECT_LT(std::abs(samples[0]), full / 20);
  EXPECT_LT(std::abs(samples[4409]), full / 20);
  EXPECT_LT(Peak(samples, 0, 20), full / 3);
}

TEST(ToneRenderer, BackToBackTonesRunOnWithoutAFade) {
  const std::vector<int16_t> samples = Render({{440, 0, 4410}, {660, 4410, 8820}});
  const int full = Peak(samples, 1000, 1000);
  // Half a fade is 66 samples, longer than the 50 or so of a half-wave at 440 Hz, so each window
  // below is sure to hold a crest.
  const auto fade = static_cast<size_t>(kFadeSamples);
  // Around the change of pitch the wave keeps its full height.
  EXPECT_GE(Peak(samples, 4410 - fade, fade / 2), full * 95 / 100);
  EXPECT_GE(Peak(samples, 4410, fade / 2), full * 95 / 100);
}

TEST(ToneRenderer, InaudibleFrequenciesAreSilence) {
  // 19 and 15001 lie just outside the audible range; its limits, 20 and 15000, are themselves
  // audible, as checked after the loop.
  for (double hertz : {32767.0, 19.0, 15001.0, 0.0}) {
    const std::vector<int16_t> samples = Render({{hertz, 0, 2000}});
    EXPECT_EQ(Peak(samples, 0, samples.size()), 0) << hertz;
  }
  EXPECT_TRUE(Audible(20));
  EXPECT_TRUE(Audible(15000));
}

}  // namespace
}  // namespace quarvel::console
