/*
 * Translates between PC character codes, Unicode characters and UTF-8 bytes. Two tables hold the
 * codes outside printable ASCII. The way to Unicode indexes them directly, and the way back
 * searches them through the same function, so the two directions cannot disagree. The string
 * conversions chain the single-character steps: one looks up each byte and appends its encoding,
 * the other takes characters off a shrinking view and looks up a code for each. Nothing is kept
 * between calls.
 */
#include "console/pc/cp437.h"

#include <array>

namespace quarvel::console {
namespace {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Codes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// The index is the code less 127, so the 129 entries must stay in code order: 127 is entry 0 and
// 255 is entry 128.
constexpr std::array<char32_t, 129> kHighGlyphs = {
    0x2302,                                                          // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < kLowGlyphs.size()) return kLowGlyphs[code];
  if (code < 127) return code;
  return kHighGlyphs[code - 127];
}

char32_t Cp437Glyph(uint8_t code) { return code == 0 || code == 255 ? U' ' : Cp437ToUnicode(code); }

// Codes are tried from 1, so U+0000 has no code here. Nor has a control character such as a line
// feed: code 10 stands for its glyph U+25D9, not for U+000A.
std::optional<uint8_t> UnicodeToCp437(char32_t character) {
  if (character >= 32 && character < 127) return static_cast<uint8_t>(character);
  for (int code = 1; code < 256; ++code) {
    if (Cp437ToUnicode(static_cast<uint8_t>(code)) == character) {
      return static_cast<uint8_t>(code);
    }
  }
  return std::nullopt;
}

void AppendUtf8(std::string& text, char32_t character) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (character < 0x80) {
    text += byte(character);
  } else if (character < 0x800) {
    text += byte(0xC0 | character >> 6);
    text += byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // U+2026, for example, becomes E2 80 A6: its top 4 bits, then two groups of 6.
    text += byte(0xE0 | character >> 12);
    text += byte(0x80 | (character >> 6 & 0x3F));
    text += byte(0x80 | (character & 0x3F));
  } else {
    text += byte(0xF0 | character >> 18);
    text += byte(0x80 | (character >> 12 & 0x3F));
    text += byte(0x80 | (character >> 6 & 0x3F));
    text += byte(0x80 | (character & 0x3F));
  }
}

char32_t TakeUtf8Character(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  // The count of leading one bits gives the length. A continuation byte (80 to BF) or a lead of F8
  // and above gets 0.
  const int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
  if (length == 0 || static_cast<size_t>(length) > utf8.size()) {
    utf8.remove_prefix(1);
    return kReplacementCharacter;
  }
  // The mask keeps the lead's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. One byte
  // is taken whole, as the formula's 0x3F would cut a bit off its seven.
  char32_t character = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead goes, so the byte that broke the sequence is read again as a start: C3 41
      // gives U+FFFD and then "A".
      utf8.remove_prefix(1);
      return kReplacementCharacter;
    }
    character = character << 6 | (next & 0x3F);
  }
  utf8.remove_prefix(length);
  return character;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string utf8;
  for (char code : cp437) AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(code)));
  return utf8;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string cp437;
  while (!utf8.empty()) {
    // Each call takes at least one byte off the view, which ends the loop. U+FFFD is in neither
    // table, so malformed input also ends up as "?".
    const std::optional<uint8_t> code = UnicodeToCp437(TakeUtf8Character(utf8));
    cp437 += code ? static_cast<char>(*code) : '?';
  }
  return cp437;
}

}  // namespace quarvel::console
