#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "console/sound/sound_sinks.h"
#include "console/sound/tone_renderer.h"

namespace quarvel::console {
namespace {

using std::chrono_literals::operator""ms;

constexpr Uint16 kDeviceBufferSamples = 1024;
// How far ahead of the device's write position a newly started tune is placed: more than
// the device takes at once, so that a tone that follows its predecessor on the schedule is
// always queued before the device reaches it.
constexpr int64_t kPlacementMargin = 2 * kDeviceBufferSamples;
constexpr auto kLongestFinish = 500ms;

int64_t Samples(Nanoseconds time) {
  return std::llround(std::chrono::duration<double>(time).count() * kSampleRate);
}

// While the audio libraries look for a device they may print complaints (no sound card)
// that would land on the program's screen.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_device >= 0) {
      dup2(null_device, STDERR_FILENO);
      close(null_device);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// The device pulls samples on its own thread. Tones keep their places relative to each
// other on the console's schedule; the first tone after a silence is placed just ahead of
// what the device has already taken. The device is opened on a thread of its own, since
// finding it can take longer than the program takes to show its first screen.
class AudioDeviceSink : public SoundSink {
 public:
  AudioDeviceSink()
      : opener_([this] {
          Open();
          // SDL keeps its error texts per thread; this thread is not one of SDL's own.
          SDL_TLSCleanup();
        }) {}
  ~AudioDeviceSink() override { Close(); }

  void Tone(double hertz, Nanoseconds start, Nanoseconds length) override {
    std::lock_guard lock(mutex_);
    if (without_device_) return;
    int64_t first = anchor_sample_ + Samples(start - anchor_time_);
    const bool late = first < taken_;
    const bool drifted = tones_.empty() && first > taken_ + 2 * kPlacementMargin;
    if (!anchored_ || late || drifted) {
      anchored_ = true;
      anchor_time_ = start;
      anchor_sample_ = taken_ + kPlacementMargin;
      first = anchor_sample_;
    }
    const int64_t end = anchor_sample_ + Samples(start + length - anchor_time_);
    if (!tones_.empty()) first = std::max(first, tones_.back().end);
    if (end <= first) return;
    tones_.push_back({hertz, first, end});
    last_end_ = end;
  }

  void Finish() override {
    if (opener_.joinable()) opener_.join();
    const auto deadline = std::chrono::steady_clock::now() + kLongestFinish;
    while (std::chrono::steady_clock::now() < deadline && !PlayedOut()) {
      std::this_thread::sleep_for(5ms);
    }
    Close();
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int length) {
    auto* sink = static_cast<AudioDeviceSink*>(userdata);
    std::span<int16_t> samples(reinterpret_cast<int16_t*>(stream),
                               static_cast<size_t>(length) / sizeof(int16_t));
    std::lock_guard lock(sink->mutex_);
    sink->renderer_.Render(sink->tones_, sink->taken_, samples);
    sink->taken_ += static_cast<int64_t>(samples.size());
  }

  // Everything queued has been taken, and the device has had time to sound it.
  bool PlayedOut() {
    std::lock_guard lock(mutex_);
    return device_ == 0 || taken_ >= last_end_ + kPlacementMargin;
  }

  void Open() {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::lock_guard lock(mutex_);
      without_device_ = true;
      return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    wanted.callback = &AudioDeviceSink::Callback;
    wanted.userdata = this;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      std::lock_guard lock(mutex_);
      without_device_ = true;
      tones_.clear();
      return;
    }
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
  }

  void Close() {
    if (opener_.joinable()) opener_.join();
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SDL_AudioDeviceID device_ = 0;  // set by the opener before it ends
  std::mutex mutex_;
  bool without_device_ = false;
  std::deque<ScheduledTone> tones_;
  int64_t taken_ = 0;  // samples the device has taken so far
  bool anchored_ = false;
  Nanoseconds anchor_time_{0};
  int64_t anchor_sample_ = 0;
  int64_t last_end_ = 0;
  ToneRenderer renderer_;
  std::thread opener_;  // last: it starts once everything else is ready
};

}  // namespace

std::unique_ptr<SoundSink> MakeAudioDeviceSink() { return std::make_unique<AudioDeviceSink>(); }

}  // namespace quarvel::console
