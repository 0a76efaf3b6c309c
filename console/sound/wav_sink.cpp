/*
 * Renders tones into a WAV file as they arrive. The first tone's start becomes sample 0, and each
 * accepted tone is queued before the samples ahead of it are written, so the queue stays short.
 * The header is written at once to reserve its place and again by Finish, when the sample count is
 * known. Write errors are reported only by Finish.
 */
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/sound/sound_sinks.h"
#include "console/sound/tone_renderer.h"

namespace quarvel::console {
namespace {

constexpr long kHeaderBytes = 44;
constexpr int kBytesPerSample = 2;

// Shifting makes the byte order independent of the machine's: 44100 (0xAC44) in 4 bytes becomes 44
// AC 00 00.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> WavHeader(uint32_t sample_count) {
  const uint32_t data_bytes = sample_count * kBytesPerSample;
  std::vector<uint8_t> header;
  const auto text = [&](const char* four) { header.insert(header.end(), four, four + 4); };
  text("RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
  PutLittleEndian(header, 36 + data_bytes, 4);
  text("WAVE");
  text("fmt ");
  PutLittleEndian(header, 16, 4);  // format block size
  PutLittleEndian(header, 1, 2);   // PCM
  PutLittleEndian(header, 1, 2);   // mono
  PutLittleEndian(header, kSampleRate, 4);
  PutLittleEndian(header, kSampleRate * kBytesPerSample, 4);
  PutLittleEndian(header, kBytesPerSample, 2);
  PutLittleEndian(header, 16, 2);  // bits per sample
  text("data");
  PutLittleEndian(header, data_bytes, 4);
  return header;
}

class WavSink : public SoundSink {
 public:
  explicit WavSink(std::filesystem::path path)
      : path_(std::move(path)), file_(std::fopen(path_.c_str(), "wb")) {
    if (!file_) Fail(errno);
    WriteHeader();
  }
  ~WavSink() override {
    if (file_) std::fclose(file_);
  }

  void Tone(double hertz, Nanoseconds start, Nanoseconds length) override {
    if (!origin_) origin_ = start;
    // Render needs tones in order and without overlap, so a tone that begins before the last one
    // ends loses its front, and one left with no samples is dropped. If the last tone ends at
    // sample 100, a tone for 90 to 150 is kept as 100 to 150.
    const int64_t first = std::max(Position(start), tones_.empty() ? written_ : tones_.back().end);
    const int64_t end = Position(start + length);
    if (end <= first) return;
    tones_.push_back({hertz, first, end});
    // Everything before this tone can be written now: the tone before knows whether it runs on.
    WriteUntil(first);
  }

  void Finish() override {
    if (!file_) return;
    if (!tones_.empty()) WriteUntil(tones_.back().end);
    WriteHeader();
    // The error flag must be read before fclose ends the stream, and file_ cleared before Fail
    // throws, or the destructor would close it a second time.
    const bool failed = std::ferror(file_) != 0;
    const int close_result = std::fclose(file_);
    file_ = nullptr;
    if (failed || close_result != 0) Fail(errno ? errno : EIO);
  }

 private:
  int64_t Position(Nanoseconds time) const {
    // Each time is converted from the origin instead of adding up rounded lengths, so rounding
    // errors do not accumulate: 10 ms after the origin is sample 441.
    return std::llround(std::chrono::duration<double>(time - *origin_).count() * kSampleRate);
  }

  // In slices, so that a long silence between tones needs no large buffer.
  void WriteUntil(int64_t position) {
    constexpr int64_t kSliceSamples = 4096;
    std::vector<int16_t> samples;
    std::vector<uint8_t> bytes;
    while (written_ < position) {
      samples.resize(static_cast<size_t>(std::min(kSliceSamples, position - written_)));
      renderer_.Render(tones_, written_, samples);
      written_ += static_cast<int64_t>(samples.size());
      bytes.clear();
      for (int16_t sample : samples) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
      std::fwrite(bytes.data(), 1, bytes.size(), file_);
    }
  }

  void WriteHeader() {
    const std::vector<uint8_t> header = WavHeader(static_cast<uint32_t>(written_));
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), file_);
    std::fseek(file_, static_cast<long>(kHeaderBytes + written_ * kBytesPerSample), SEEK_SET);
  }

  [[noreturn]] void Fail(int error) const {
    throw PlatformError{path_.string() + ": " + std::strerror(error)};
  }

  std::filesystem::path path_;
  std::FILE* file_;
  std::optional<Nanoseconds> origin_;
  std::deque<ScheduledTone> tones_;
  int64_t written_ = 0;
  ToneRenderer renderer_;
};

}  // namespace

std::unique_ptr<SoundSink> MakeWavSink(const std::filesystem::path& path) {
  return std::make_unique<WavSink>(path);
}

}  // namespace quarvel::console
