/*
 * Builds the 256-glyph font from text lines of code point and bitmap. Each usable line is looked
 * up in a map from character to PC codes, and its glyph is stored under every code found. Lines
 * that are malformed, too wide or not in the character set are skipped without an error.
 */
#include "console/pixels/unifont_hex.h"

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "console/console.h"
#include "console/pc/cp437.h"

namespace quarvel::console {
namespace {

constexpr size_t kNarrowDigits = kGlyphHeight * 2;

bool ParseHexByte(std::string_view digits, uint8_t& value) {
  // Checking `end` rejects input such as "4G", where from_chars succeeds after one digit. The
  // caller must pass at least two characters.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
  return error == std::errc{} && end == digits.data() + 2;
}

// Which codes show each character: a few characters serve more than one code.
std::unordered_multimap<char32_t, uint8_t> CodesByCharacter() {
  std::unordered_multimap<char32_t, uint8_t> codes;
  for (int code = 0; code < 256; ++code) {
    codes.emplace(Cp437Glyph(static_cast<uint8_t>(code)), static_cast<uint8_t>(code));
  }
  return codes;
}

}  // namespace

Font ReadUnifontHex(std::istream& hex) {
  const auto codes = CodesByCharacter();
  Font font;
  std::string line;
  while (std::getline(hex, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    uint32_t character = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + colon, character, 16);
    if (error != std::errc{} || end != line.data() + colon) continue;
    std::string_view bitmap = std::string_view(line).substr(colon + 1);
    // getline leaves the carriage return of a CRLF line ending, which would make the length 33 and
    // drop the glyph.
    if (!bitmap.empty() && bitmap.back() == '\r') bitmap.remove_suffix(1);
    if (bitmap.size() != kNarrowDigits) continue;
    auto [first, last] = codes.equal_range(static_cast<char32_t>(character));
    if (first == last) continue;
    // Rows are parsed into a local glyph, so a bad digit halfway leaves the font as it was.
    Glyph glyph{};
    bool valid = true;
    for (int row = 0; row < kGlyphHeight && valid; ++row) {
      valid = ParseHexByte(bitmap.substr(row * 2, 2), glyph[row]);
    }
    if (!valid) continue;
    // When a character appears on several valid lines, the last one stays.
    for (auto it = first; it != last; ++it) font.glyphs[it->second] = glyph;
  }
  return font;
}

Font LoadUnifont(const std::filesystem::path& path) {
  std::ifstream hex(path);
  if (!hex) {
    throw PlatformError{path.string() +
                        ": cannot read the font (install the Debian package unifont)"};
  }
  return ReadUnifontHex(hex);
}

}  // namespace quarvel::console
