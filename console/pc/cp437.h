#ifndef QUARVEL_CONSOLE_PC_CP437_H_
#define QUARVEL_CONSOLE_PC_CP437_H_

#include <cstdint>
#include <optional>
#include <string>

namespace quarvel::console {

// The PC character set (code page 437) as Unicode, glyphs of the control codes included
// (1 is a smiling face, 14 a double note). Code 0 is U+0000 and 255 a no-break space.
char32_t Cp437ToUnicode(uint8_t code);

// What a display draws for a code: the Unicode glyph, with codes 0 and 255 as blanks.
char32_t Cp437Glyph(uint8_t code);

// The code whose glyph is this character, for text typed on a Unicode keyboard; nullopt
// when the PC character set has no such character.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

// Appends the UTF-8 encoding of a Unicode scalar value.
void AppendUtf8(std::string& text, char32_t character);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_CP437_H_
