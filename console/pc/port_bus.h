#ifndef QUARVEL_CONSOLE_PC_PORT_BUS_H_
#define QUARVEL_CONSOLE_PC_PORT_BUS_H_

#include <cstdint>

#include "console/console.h"

namespace quarvel::console {

// The I/O ports behind Console::OutPort and InPort: the timer's channel 2 and the speaker gate
// go to the speaker; the CRT status port answers here, as no other part of the emulated PC
// holds its state.
class Console::PortBus {
 public:
  explicit PortBus(Speaker& speaker) : speaker_(speaker) {}

  void Out(uint16_t port, uint8_t value, Nanoseconds now, SoundSink* sink);
  // 0xFF from a port that nothing answers.
  uint8_t In(uint16_t port);

 private:
  Speaker& speaker_;
  uint8_t crt_status_ = 0;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_PORT_BUS_H_
