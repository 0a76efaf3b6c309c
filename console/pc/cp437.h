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

// Takes the first character off UTF-8 text (which must not be empty), as TakeUtf8 reads it;
// where that finds no valid sequence, U+FFFD and one byte.
char32_t TakeUtf8Character(std::string_view& utf8);

// Text in the PC character set as UTF-8, every code as its Unicode character: what a DOS
// name is called on a Linux disk, or in a message to the user's terminal.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text (a command line in the user's locale, a name on disk) in the PC character set;
// each character that the set lacks, and each malformed byte, becomes "?", which DOS refuses
// in a file name.
std::string Utf8ToCp437(std::string_view utf8);
// The next character of UTF-8 text, taken off its front. Where the text does not start with
// a valid sequence (cut short, overlong, a surrogate, beyond U+10FFFF): nullopt, nothing taken.
std::optional<char32_t> TakeUtf8(std::string_view& text);

// Every character of valid UTF-8 text; nullopt for any other bytes.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// A character of a text as its code.
constexpr uint8_t Cp437Code(char character) { return static_cast<uint8_t>(character); }

// Box-drawing, block and arrow characters of code page 437 by name, as the programs' texts
// hold them.
inline constexpr char kSingleTopLeft = '\xDA';                   // ┌
inline constexpr char kSingleTopRight = '\xBF';                  // ┐
inline constexpr char kSingleBottomLeft = '\xC0';                // └
inline constexpr char kSingleBottomRight = '\xD9';               // ┘
inline constexpr char kSingleHorizontal = '\xC4';                // ─
inline constexpr char kSingleVertical = '\xB3';                  // │
inline constexpr char kSingleCross = '\xC5';                     // ┼
inline constexpr char kDoubleTopLeft = '\xC9';                   // ╔
inline constexpr char kDoubleTopRight = '\xBB';                  // ╗
inline constexpr char kDoubleBottomLeft = '\xC8';                // ╚
inline constexpr char kDoubleBottomRight = '\xBC';               // ╝
inline constexpr char kDoubleHorizontal = '\xCD';                // ═
inline constexpr char kDoubleVertical = '\xBA';                  // ║
inline constexpr char kDoubleVerticalRight = '\xCC';             // ╠
inline constexpr char kDoubleVerticalLeft = '\xB9';              // ╣
inline constexpr char kDoubleHorizontalDown = '\xCB';            // ╦
inline constexpr char kDoubleHorizontalUp = '\xCA';              // ╩
inline constexpr char kDoubleVerticalSingleRight = '\xC7';       // ╟
inline constexpr char kDoubleVerticalSingleLeft = '\xB6';        // ╢
inline constexpr char kDoubleVerticalSingleHorizontal = '\xD7';  // ╫
inline constexpr char kDoubleHorizontalSingleDown = '\xD1';      // ╤
inline constexpr char kDoubleHorizontalSingleUp = '\xCF';        // ╧
inline constexpr char kFullBlock = '\xDB';                       // █
inline constexpr char kLeftHalfBlock = '\xDD';                   // ▌
inline constexpr char kRightHalfBlock = '\xDE';                  // ▐
inline constexpr char kArrowUp = '\x18';                         // ↑
inline constexpr char kArrowDown = '\x19';                       // ↓
inline constexpr char kArrowRight = '\x1A';                      // →
inline constexpr char kArrowLeft = '\x1B';                       // ←

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_CP437_H_
