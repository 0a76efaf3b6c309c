#ifndef QUARVEL_TESTS_CONSOLE_FAKE_DEVICES_H_
#define QUARVEL_TESTS_CONSOLE_FAKE_DEVICES_H_

#include <string>
#include <vector>

#include "console/devices.h"
#include "console/scripted/virtual_clock.h"

namespace quarvel::console {

// Devices that record what the console asks of them, for what the headless console hides.
struct DeviceLog {
  std::vector<Nanoseconds> key_waits;
  int typed_ahead_takes = 0;  // how often the display was asked to take in keys typed ahead
  std::vector<Nanoseconds> tone_lengths;
  bool sound_finished = false;
  bool display_closed = false;
};

class RecordingFrontend : public Frontend {
 public:
  explicit RecordingFrontend(DeviceLog& log) : log_(log) {}
  void Present(const Memory&, const VideoState&) override {}
  std::string ReadKey(Nanoseconds wait) override {
    log_.key_waits.push_back(wait);
    return "";
  }
  void TakeKeysTypedAhead() override { ++log_.typed_ahead_takes; }
  void Close() override { log_.display_closed = true; }

 private:
  DeviceLog& log_;
};

class RecordingSink : public SoundSink {
 public:
  explicit RecordingSink(DeviceLog& log) : log_(log) {}
  void Tone(double, Nanoseconds, Nanoseconds length) override {
    log_.tone_lengths.push_back(length);
  }
  void Finish() override { log_.sound_finished = true; }

 private:
  DeviceLog& log_;
};

inline Devices RecordingDevices(DeviceLog& log) {
  return Devices{.frontend = std::make_unique<RecordingFrontend>(log),
                 .clock = std::make_unique<VirtualClock>(),
                 .sound = std::make_unique<RecordingSink>(log)};
}

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_FAKE_DEVICES_H_
