// Build-time generator: writes the PC character set from unifont.hex as C++ source, so that
// the displays carry the glyphs compiled in.
//
// Usage: glyph_table <unifont.hex> <output.cpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "console/console.h"
#include "console/pixels/unifont_hex.h"

namespace quarvel::console {
namespace {

// Builds the whole source text in memory. The three opening braces are for the Font, its
// std::array and the array inside that; each glyph then adds a pair of its own.
std::string GlyphTableSource(const Font& font) {
  std::ostringstream source;
  source << "// Made by the build from the unifont package; not to be edited.\n"
            "#include \"console/pixels/font.h\"\n\n"
            "namespace quarvel::console {\n\n"
            "const Font& PcFont() {\n"
            "  static constexpr Font kFont{{{\n";
  for (int code = 0; code < 256; ++code) {
    source << "      {";
    for (int row = 0; row < kGlyphHeight; ++row) {
      char byte[8];
      // "0x%02X" writes four characters and the ending null, which fits the eight bytes; the
      // padding keeps every entry equally wide.
      std::snprintf(byte, sizeof byte, "0x%02X", font.glyphs[code][row]);
      source << (row ? ", " : "") << byte;
    }
    source << "},  // " << code << '\n';
  }
  source << "  }}};\n"
            "  return kFont;\n"
            "}\n\n"
            "}  // namespace quarvel::console\n";
  return source.str();
}

}  // namespace
}  // namespace quarvel::console

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyph_table <unifont.hex> <output.cpp>\n";
    return 2;
  }
  try {
    // The font is read before the output is opened, so a font that fails to load leaves an
    // existing output file untouched.
    const std::string source =
        quarvel::console::GlyphTableSource(quarvel::console::LoadUnifont(argv[1]));
    std::ofstream out(argv[2], std::ios::binary);
    out << source;
    // One test covers a failed open, a failed write and a failed flush, since the stream keeps its
    // error state. Buffered text reaches the file here, while an error can still change the exit
    // code.
    if (!out.flush()) {
      std::cerr << "glyph_table: " << argv[2] << ": cannot write\n";
      return 1;
    }
  } catch (const quarvel::console::PlatformError& error) {
    std::cerr << "glyph_table: " << error.message << '\n';
    return 1;
  }
  return 0;
}
