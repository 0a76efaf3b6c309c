#ifndef QUARVEL_CONSOLE_PC_SPEAKER_H_
#define QUARVEL_CONSOLE_PC_SPEAKER_H_

#include <cstdint>

#include "console/console.h"
#include "console/pc/ports.h"

namespace quarvel::console {

// The speaker's state behind the console: the running schedule of tones, the timer's
// channel 2 and the speaker gate as programs drive them through the ports (PortBus).
class Console::Speaker {
 public:
  // When a tone asked for at `now` starts: right after the previous one, unless the program
  // has fallen behind the schedule by more than `allowed_lateness`, which then starts again
  // from now.
  Nanoseconds NextStart(Nanoseconds now, Nanoseconds allowed_lateness) const;
  void ScheduleUntil(Nanoseconds end) { schedule_end_ = end; }

  // The timer's control word; one for channel 2 starts its divisor again at the low byte.
  void ControlTimer(uint8_t control);
  // The divisor's low byte, then its high byte, with which it takes effect.
  void LoadDivisorByte(uint8_t byte, Nanoseconds now, SoundSink* sink);
  void SetGate(uint8_t gate, Nanoseconds now, SoundSink* sink);
  uint8_t gate() const { return gate_; }
  // Ends a tone that the gate is still sounding.
  void Silence(Nanoseconds now, SoundSink* sink);

 private:
  bool Sounding() const { return (gate_ & kSpeakerOnBits) == kSpeakerOnBits; }
  void EndGateTone(Nanoseconds now, SoundSink* sink);

  Nanoseconds schedule_end_{0};
  uint8_t gate_ = 0x30;   // port 0x61
  uint16_t divisor_ = 0;  // channel 2; 0 stands for 65536
  bool high_byte_next_ = false;
  uint8_t low_byte_ = 0;
  Nanoseconds gate_started_{0};
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_SPEAKER_H_
