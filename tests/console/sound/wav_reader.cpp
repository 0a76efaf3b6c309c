/*
 * Reads a WAV file back into memory and measures what it holds. ReadWav takes the header fields
 * and samples from fixed offsets, and Stretches cuts the samples into alternating sound and
 * silence, with Frequency giving the pitch of each sounding run.
 */
#include "tests/console/sound/wav_reader.h"

#include <fstream>
#include <iterator>

namespace quarvel::console {
namespace {

uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  // Goes from the last byte to the first: 44 AC gives 0xAC44, or 44100. The cast keeps bytes above
  // 0x7F from being sign-extended.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

double Frequency(const std::vector<int16_t>& samples, size_t first, size_t count,
                 uint32_t sample_rate) {
  size_t changes = 0;
  for (size_t i = first + 1; i < first + count; ++i) {
    // Zero counts as positive, so a crossing that touches zero is one change, not two.
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  }
  return static_cast<double>(changes) / 2.0 / (static_cast<double>(count) / sample_rate);
}

}  // namespace

WavFile ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  WavFile wav;
  wav.file_size = bytes.size();
  // The length is checked first, so the fixed offsets exist. A file that is missing or laid out
  // differently gives a WavFile with only file_size set.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
      bytes.compare(12, 4, "fmt ") != 0 || bytes.compare(36, 4, "data") != 0) {
    return wav;
  }
  wav.riff_size = Little(bytes, 4, 4);
  wav.format = static_cast<uint16_t>(Little(bytes, 20, 2));
  wav.channels = static_cast<uint16_t>(Little(bytes, 22, 2));
  wav.sample_rate = Little(bytes, 24, 4);
  wav.bits = static_cast<uint16_t>(Little(bytes, 34, 2));
  wav.data_size = Little(bytes, 40, 4);
  // Reads to the end of the file and not by data_size, so tests can compare the two.
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
    wav.samples.push_back(static_cast<int16_t>(Little(bytes, at, 2)));
  }
  return wav;
}

std::vector<Stretch> Stretches(const std::vector<int16_t>& samples, uint32_t sample_rate,
                               size_t shortest_silence) {
  std::vector<Stretch> stretches;
  size_t i = 0;
  while (i < samples.size()) {
    size_t zeros = 0;
    while (i + zeros < samples.size() && samples[i + zeros] == 0) ++zeros;
    // The second condition matters when all samples are zero but too few for a silence; they would
    // otherwise pass as sound.
    if (zeros >= shortest_silence || i + zeros == samples.size()) {
      stretches.push_back({false, i, zeros, 0});
      i += zeros;
      continue;
    }
    // Sound runs until the next silence.
    size_t end = i;
    for (size_t run = 0; end < samples.size(); ++end) {
      run = samples[end] == 0 ? run + 1 : 0;
      if (run >= shortest_silence) {
        // Goes back to the first zero of the run: with zeros from sample 100, the eighth is at
        // 107, and 107 - 7 is 100.
        end -= run - 1;
        break;
      }
    }
    stretches.push_back({true, i, end - i, Frequency(samples, i, end - i, sample_rate)});
    i = end;
  }
  return stretches;
}

}  // namespace quarvel::console
