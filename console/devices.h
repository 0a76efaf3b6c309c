#ifndef QUARVEL_CONSOLE_DEVICES_H_
#define QUARVEL_CONSOLE_DEVICES_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "console/pc/memory.h"

namespace quarvel::console {

using Nanoseconds = std::chrono::nanoseconds;

inline Nanoseconds FromSeconds(double seconds) {
  return std::chrono::duration_cast<Nanoseconds>(std::chrono::duration<double>(seconds));
}

// What a display needs to present the text screen; it holds no program state.
struct VideoState {
  uint16_t segment = kColourVideoSegment;  // page 0 of text video memory
  int columns = 80;                        // 40 or 80
  int rows = 25;
  int cursor_row = 1;  // 1-based
  int cursor_column = 1;
  bool cursor_visible = true;
};

// A display together with its keyboard: the terminal, the window, standard input or a key
// script.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Brings the shown screen up to date; sends only what changed since the last call.
  virtual void Present(const Memory& memory, const VideoState& video) = 0;
  // The next key as a key text, or "" when none arrives within `wait` (zero: do not wait).
  virtual std::string ReadKey(Nanoseconds wait) = 0;
  // Called again and again while the program is busy (a tone, a pause): takes in the keys
  // typed meanwhile, so that the device's own input never fills up and Ctrl-C gets through,
  // holding at most as many as the PC's keyboard did (see key_queue.h). A display whose
  // keys cannot pile up has nothing to do.
  virtual void TakeKeysTypedAhead() {}
  // The same over a stretch of `length`, for a display that can sleep on its input and take
  // the keys in as they come rather than be woken again and again: it returns once all of
  // `length` has passed. False when it cannot, and the console sleeps on its clock, calling
  // TakeKeysTypedAhead between.
  virtual bool SleepTakingKeysTypedAhead(Nanoseconds /*length*/) { return false; }
  // Leaves the display as the program's last screen and gives the device back.
  virtual void Close() = 0;
  // The program holds work not saved yet (or no longer): a display that can be closed
  // behind the program's back asks the user first.
  virtual void ShowUnsavedWork(bool /*unsaved*/) {}
};

// Monotonic time: real, or virtual in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Nanoseconds Now() = 0;
  virtual void SleepUntil(Nanoseconds when) = 0;
};

// Where the speaker's tones go: the audio device, a WAV file, a log, or nowhere.
// Tones arrive in order with their start on the console's schedule; a sink does not block.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // hertz 32767 (or any frequency no speaker makes audible) is a silent gap.
  virtual void Tone(double hertz, Nanoseconds start, Nanoseconds length) = 0;
  // Called once at the end: everything queued is played or written out.
  virtual void Finish() = 0;
};

struct Devices {
  std::unique_ptr<Frontend> frontend;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<SoundSink> sound;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DEVICES_H_
