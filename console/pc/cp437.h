#ifndef QUARVEL_CONSOLE_PC_CP437_H_
#define QUARVEL_CONSOLE_PC_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Takes the first character off UTF-8 text (which must not be empty); a malformed sequence
// yields U+FFFD and one byte.
char32_t TakeUtf8Character(std::string_view& utf8);

// Text in the PC character set as UTF-8, every code as its Unicode character: what a DOS
// name is called on a Linux disk, or in a message to the user's terminal.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text (a command line in the user's locale, a name on disk) in the PC character set;
// each character that the set lacks, and each malformed byte, becomes "?", which DOS refuses
// in a file name.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_CP437_H_
