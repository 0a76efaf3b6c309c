#include "console/pc/speaker.h"

#include <algorithm>

#include "console/pc/ports.h"

namespace quarvel::console {
namespace {

// Bit 0 (display enable) and bit 3 (vertical retrace) change on every status read, so a
// loop waiting for either edge always ends.
constexpr uint8_t kCrtStatusToggle = 0x09;

}  // namespace

Nanoseconds Console::Speaker::NextStart(Nanoseconds now, Nanoseconds allowed_lateness) const {
  return now - schedule_end_ > allowed_lateness ? now : schedule_end_;
}

void Console::Speaker::Out(uint16_t port, uint8_t value, Nanoseconds now, SoundSink* sink) {
  if (port == kTimerControlPort && (value >> 6) == 2) {
    high_byte_next_ = false;
  } else if (port == kTimerChannel2Port && !high_byte_next_) {
    low_byte_ = value;
    high_byte_next_ = true;
  } else if (port == kTimerChannel2Port) {
    high_byte_next_ = false;
    // A new pitch while sounding: the tone so far ends and the new one starts now.
    if (Sounding()) {
      EndGateTone(now, sink);
      gate_started_ = now;
    }
    divisor_ = static_cast<uint16_t>(low_byte_ | value << 8);
  } else if (port == kSpeakerGatePort) {
    const bool was_sounding = Sounding();
    gate_ = value;
    if (!was_sounding && Sounding()) gate_started_ = now;
    if (was_sounding && !Sounding()) EndGateTone(now, sink);
  }
}

uint8_t Console::Speaker::In(uint16_t port) {
  if (port == kSpeakerGatePort) return gate_;
  if (port == kColourCrtStatusPort || port == kMonoCrtStatusPort) {
    crt_status_ ^= kCrtStatusToggle;
    return crt_status_;
  }
  return 0xFF;  // nothing answers on other ports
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

void Console::OutPort(uint16_t port, uint8_t value) {
  speaker_->Out(port, value, devices_.clock->Now(), devices_.sound.get());
  ++activity_;
}

uint8_t Console::InPort(uint16_t port) { return speaker_->In(port); }

}  // namespace quarvel::console
