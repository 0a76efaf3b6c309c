/*
 * Turns what a program does to the timer and speaker gate into finished tones for a SoundSink. A
 * gate tone is reported only when it ends, by a new divisor, a closed gate or Silence, because its
 * length is not known sooner.
 */
#include "console/pc/speaker.h"

#include <algorithm>

#include "console/pc/ports.h"

namespace quarvel::console {

Nanoseconds Console::Speaker::NextStart(Nanoseconds now, Nanoseconds allowed_lateness) const {
  // With 50 ms allowed and a schedule ending at 100 ms, a call at 120 ms gives 100 and one at 160
  // ms gives 160.
  return now - schedule_end_ > allowed_lateness ? now : schedule_end_;
}

void Console::Speaker::ControlTimer(uint8_t control) {
  if ((control >> 6) == 2) high_byte_next_ = false;
}

void Console::Speaker::LoadDivisorByte(uint8_t byte, Nanoseconds now, SoundSink* sink) {
  if (!high_byte_next_) {
    low_byte_ = byte;
    high_byte_next_ = true;
    return;
  }
  high_byte_next_ = false;
  // A new pitch while sounding: the tone so far ends and the new one starts now.
  if (Sounding()) {
    // This must come before divisor_ changes, since EndGateTone takes the old pitch from it.
    EndGateTone(now, sink);
    gate_started_ = now;
  }
  divisor_ = static_cast<uint16_t>(low_byte_ | byte << 8);
}

void Console::Speaker::SetGate(uint8_t gate, Nanoseconds now, SoundSink* sink) {
  const bool was_sounding = Sounding();
  gate_ = gate;
  if (!was_sounding && Sounding()) gate_started_ = now;
  if (was_sounding && !Sounding()) EndGateTone(now, sink);
}

void Console::Speaker::Silence(Nanoseconds now, SoundSink* sink) {
  if (Sounding()) EndGateTone(now, sink);
  gate_ &= static_cast<uint8_t>(~kSpeakerOnBits);
}

void Console::Speaker::EndGateTone(Nanoseconds now, SoundSink* sink) {
  const double hertz = kTimerHertz / (divisor_ == 0 ? 65536 : divisor_);
  if (sink && now > gate_started_) sink->Tone(hertz, gate_started_, now - gate_started_);
  schedule_end_ = std::max(schedule_end_, now);
}

}  // namespace quarvel::console
