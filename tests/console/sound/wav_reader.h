#ifndef QUARVEL_TESTS_CONSOLE_SOUND_WAV_READER_H_
#define QUARVEL_TESTS_CONSOLE_SOUND_WAV_READER_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarvel::console {

// A 16-bit mono PCM WAV file as the tests check it.
struct WavFile {
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  uint16_t bits = 0;
  uint32_t riff_size = 0;
  uint32_t data_size = 0;
  uint64_t file_size = 0;
  std::vector<int16_t> samples;
};

WavFile ReadWav(const std::filesystem::path& path);

// A stretch of sound or silence in the samples.
struct Stretch {
  bool sounding;
  size_t first;
  size_t count;
  double hertz;  // from the sign changes; 0 for silence
};

// Splits the samples into runs of sound and of silence (at least `shortest_silence`
// zero samples in a row).
std::vector<Stretch> Stretches(const std::vector<int16_t>& samples, uint32_t sample_rate,
                               size_t shortest_silence = 8);

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_SOUND_WAV_READER_H_
