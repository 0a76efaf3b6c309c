#ifndef QUARVEL_CONSOLE_PC_PORTS_H_
#define QUARVEL_CONSOLE_PC_PORTS_H_

#include <cstdint>

namespace quarvel::console {

// The PC's I/O ports that the programs drive directly (Console::OutPort and InPort).
inline constexpr uint16_t kTimerChannel2Port = 0x42;  // the speaker's tone divisor
inline constexpr uint16_t kTimerControlPort = 0x43;
inline constexpr uint16_t kSpeakerGatePort = 0x61;  // bits 0 and 1 both set: the speaker sounds
inline constexpr uint16_t kColourCrtStatusPort = 0x3DA;
inline constexpr uint16_t kMonoCrtStatusPort = 0x3BA;

// Timer control word: channel 2, divisor low byte then high byte, square wave.
inline constexpr uint8_t kChannel2SquareWave = 0xB6;
inline constexpr uint8_t kSpeakerOnBits = 0x03;
// The timer's input clock; a tone's frequency is this over the divisor.
inline constexpr double kTimerHertz = 1193182.0;

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_PORTS_H_
