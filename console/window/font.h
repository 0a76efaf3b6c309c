#ifndef QUARVEL_CONSOLE_WINDOW_FONT_H_
#define QUARVEL_CONSOLE_WINDOW_FONT_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>

namespace quarvel::console {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// A glyph's 16 rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, kGlyphHeight>;

// The PC's 8 x 16 character set: one glyph for each of the 256 codes.
struct Font {
  std::array<Glyph, 256> glyphs{};
};

// Where Debian's unifont package puts the font in its plain hex format.
inline constexpr const char* kUnifontHexPath = "/usr/share/unifont/unifont.hex";

// Builds the PC character set from lines "XXXX:<hex digits>" (code point, then its bitmap).
// Only 8 x 16 glyphs (32 digits) fit a cell; a code without one stays blank.
Font ReadUnifontHex(std::istream& hex);

// The font from unifont.hex; a PlatformError naming the package when it is missing.
Font LoadUnifont(const std::filesystem::path& path = kUnifontHexPath);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WINDOW_FONT_H_
