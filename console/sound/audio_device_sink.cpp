#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The device pulls samples on its own thread. Tones keep their places relative to each
// other on the console's schedule; the first tone after a silence is placed just ahead of
// what the device has already taken.
class AudioDeviceSink : public SoundSink {
 public:
  AudioDeviceSink() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    wanted.callback = &AudioDeviceSink::Callback;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
  }
  ~AudioDeviceSink() override { Close(); }

  bool opened() const { return device_ != 0; }

  void Tone(double hertz, Nanoseconds start, Nanoseconds length) override {
    std::lock_guard lock(mutex_);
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
    return taken_ >= last_end_ + kPlacementMargin;
  }

  void Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::deque<ScheduledTone> tones_;
  int64_t taken_ = 0;  // samples the device has taken so far
  bool anchored_ = false;
  Nanoseconds anchor_time_{0};
  int64_t anchor_sample_ = 0;
  int64_t last_end_ = 0;
  ToneRenderer renderer_;
};

}  // namespace

std::unique_ptr<SoundSink> MakeAudioDeviceSink() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return MakeSilentSink();
  auto sink = std::make_unique<AudioDeviceSink>();
  if (!sink->opened()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return MakeSilentSink();
  }
  return sink;
}

}  // namespace quarvel::console
