#include "console/pc/port_bus.h"

#include "console/pc/ports.h"
#include "console/pc/speaker.h"

namespace quarvel::console {
namespace {

// Bit 0 (display enable) and bit 3 (vertical retrace) change on every status read, so a
// loop waiting for either edge always ends.
constexpr uint8_t kCrtStatusToggle = 0x09;
constexpr uint8_t kNothingAnswers = 0xFF;

}  // namespace

void Console::PortBus::Out(uint16_t port, uint8_t value, Nanoseconds now, SoundSink* sink) {
  switch (port) {
    case kTimerControlPort:
      speaker_.ControlTimer(value);
      break;
    case kTimerChannel2Port:
      speaker_.LoadDivisorByte(value, now, sink);
      break;
    case kSpeakerGatePort:
      speaker_.SetGate(value, now, sink);
      break;
    default:
      break;
  }
}

uint8_t Console::PortBus::In(uint16_t port) {
  switch (port) {
    case kSpeakerGatePort:
      return speaker_.gate();
    case kColourCrtStatusPort:
    case kMonoCrtStatusPort:
      crt_status_ ^= kCrtStatusToggle;
      return crt_status_;
    default:
      return kNothingAnswers;
  }
}

void Console::OutPort(uint16_t port, uint8_t value) {
  ports_->Out(port, value, devices_.clock->Now(), devices_.sound.get());
  ++activity_;
}

uint8_t Console::InPort(uint16_t port) { return ports_->In(port); }

}  // namespace quarvel::console
