#ifndef QUARVEL_CONSOLE_PIXELS_UNIFONT_HEX_H_
#define QUARVEL_CONSOLE_PIXELS_UNIFONT_HEX_H_

#include <filesystem>
#include <istream>

#include "console/pixels/font.h"

namespace quarvel::console {

// Where Debian's unifont package puts the font in its plain hex format.
inline constexpr const char* kUnifontHexPath = "/usr/share/unifont/unifont.hex";

// Builds the PC character set from lines "XXXX:<hex digits>" (code point, then its bitmap).
// Only 8 x 16 glyphs (32 digits) fit a cell; a code without one stays blank.
Font ReadUnifontHex(std::istream& hex);

// The font from unifont.hex; a PlatformError naming the package when it is missing.
Font LoadUnifont(const std::filesystem::path& path = kUnifontHexPath);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PIXELS_UNIFONT_HEX_H_
