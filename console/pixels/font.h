#ifndef QUARVEL_CONSOLE_PIXELS_FONT_H_
#define QUARVEL_CONSOLE_PIXELS_FONT_H_

#include <array>
#include <cstdint>

namespace quarvel::console {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// A glyph's 16 rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, kGlyphHeight>;

// The PC's 8 x 16 character set: one glyph for each of the 256 codes.
struct Font {
  std::array<Glyph, 256> glyphs{};
};

// The PC character set drawn with GNU Unifont's glyphs, compiled in: the build made the
// table from Debian's unifont package, so no display reads a font file at run time.
const Font& PcFont();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PIXELS_FONT_H_
