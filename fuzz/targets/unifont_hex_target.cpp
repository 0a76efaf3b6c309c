// Arbitrary text through the reader of the font file that the glyph table is built from:
// whatever comes before it, a well-formed line still gives its character's glyph, and a
// code without one stays blank.

#include <sstream>
#include <string>

#include "console/pixels/unifont_hex.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"

namespace quarvel::fuzz {
namespace {

// "A" with a bitmap of its own, last in the file, so that it wins over any earlier "A".
constexpr std::string_view kLastLine = "0041:00112233445566778899AABBCCDDEEFF";
constexpr console::Glyph kLastGlyph = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                       0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

}  // namespace

void UnifontHexInput(Input input) {
  const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  std::istringstream alone(text);
  const console::Font font = console::ReadUnifontHex(alone);
  std::istringstream followed(text + "\n" + std::string(kLastLine) + "\n");
  const console::Font with_last_line = console::ReadUnifontHex(followed);
  Require(with_last_line.glyphs['A'] == kLastGlyph, "a well-formed last line gives its glyph");
  for (int code = 0; code < 256; ++code) {
    if (code == 'A') continue;
    Require(with_last_line.glyphs[code] == font.glyphs[code],
            "a line for one character leaves every other glyph as it was");
  }
}

}  // namespace quarvel::fuzz
