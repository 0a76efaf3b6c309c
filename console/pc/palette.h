#ifndef QUARVEL_CONSOLE_PC_PALETTE_H_
#define QUARVEL_CONSOLE_PC_PALETTE_H_

#include <array>
#include <cstdint>

namespace quarvel::console {

// The sixteen PC text colours as the colour adapter shows them, 0xRRGGBB: the one table
// every display draws with.
inline constexpr std::array<uint32_t, 16> kCgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The ANSI colour number of each of the eight PC colours: the PC orders them blue, green, red,
// ANSI red, green, blue. The order is its own inverse, so it also gives the PC colour of an
// ANSI one.
inline constexpr std::array<int, 8> kAnsiForPc = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_PALETTE_H_
