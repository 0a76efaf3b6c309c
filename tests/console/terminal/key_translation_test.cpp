/*
 * Tables pair terminal input with the PC key text expected from it, at three levels. KeyTextFor
 * takes a single piece of input; AltKeyAfterEscape and ReadEscapeSequence judge what stands behind
 * an Esc; KeyFor joins these, drawing the pieces behind the Esc from a StringInput. Where a result
 * is optional, an empty text and no value are different answers, and the tables keep them apart.
 */
#include "console/terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/runtime/keys.h"
#include "tests/console/terminal/string_input.h"

namespace quarvel::console {
namespace {

// The input's first member is true for a curses key code and false for a typed character, so the
// same number can mean two different things.
struct KeyCase {
  TerminalInput input;
  std::optional<std::string> key;
};

TEST(KeyTranslation, GivesThePcKeyTexts) {
  // Extended keys are two characters, a NUL and a code: F1 is 0 and 59, F10 is 0 and 68.
  // Characters outside ASCII come back as their code page 437 byte, so é is 0x82.
  const KeyCase cases[] = {
      {{true, KEY_UP}, kKeyUp},
      {{true, KEY_DOWN}, kKeyDown},
      {{true, KEY_LEFT}, kKeyLeft},
      {{true, KEY_RIGHT}, kKeyRight},
      {{true, KEY_PPAGE}, kKeyPgUp},
      {{true, KEY_NPAGE}, kKeyPgDn},
      {{true, KEY_HOME}, kKeyHome},
      {{true, KEY_END}, kKeyEnd},
      {{true, KEY_IC}, kKeyIns},
      {{true, KEY_DC}, kKeyDel},
      {{true, static_cast<unsigned>(KEY_F(1))}, std::string{'\0', 59}},
      {{true, static_cast<unsigned>(KEY_F(10))}, std::string{'\0', 68}},
      {{true, KEY_ENTER}, kKeyEnter},
      {{true, KEY_BACKSPACE}, kKeyBackspace},
      {{false, '\r'}, kKeyEnter},
      {{false, '\n'}, kKeyEnter},
      {{false, 127}, kKeyBackspace},
      {{false, 8}, kKeyBackspace},
      {{false, 27}, kKeyEsc},
      {{false, '\t'}, kKeyTab},
      {{false, 'h'}, "h"},
      {{false, 'H'}, "H"},
      {{false, U'é'}, "\x82"},
      {{false, U'░'}, "\xB0"},
      {{false, U'☺'}, "\x01"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyTextFor(c.input), c.key) << "input " << c.input.value;
  }
}

TEST(KeyTranslation, IgnoresInputWithoutAPcKey) {
  const TerminalInput cases[] = {
      {true, static_cast<unsigned>(KEY_F(11))},
      {true, KEY_MOUSE},
      {false, U'中'},
      {false, 0},  // would read as the first half of an extended key
  };
  for (const TerminalInput& input : cases) {
    EXPECT_EQ(KeyTextFor(input), std::nullopt) << "input " << input.value;
  }
}

// A terminal sends Alt+X as Esc and "x".
TEST(KeyTranslation, EscRightBeforeAKeyIsAlt) {
  // The texts with \x78 to \x83 need their length of 2, since a literal that starts with a NUL
  // would otherwise give an empty string. An empty text means the character is used up without a
  // key; no value means it does not belong to the Esc at all.
  const std::pair<char32_t, std::optional<std::string>> cases[] = {
      {U'x', std::string{'\0', 45}},
      {U'X', std::string{'\0', 45}},
      {U'1', std::string("\0\x78", 2)},
      {U'0', std::string("\0\x81", 2)},
      {U'-', std::string("\0\x82", 2)},
      {U'=', std::string("\0\x83", 2)},
      // Alt with other punctuation gives no key on the PC.
      {U'.', ""},
      {U';', ""},
      {U'~', ""},
      {U'+', ""},
      {U' ', std::nullopt},
      {U'\x1b', std::nullopt},
      {U'é', std::nullopt},
  };
  for (const auto& [character, key] : cases) {
    EXPECT_EQ(AltKeyAfterEscape(character), key) << static_cast<unsigned>(character);
  }
}

TEST(KeyTranslation, TellsUnknownKeySequencesFromKeysTypedAfterEsc) {
  // Only [ or O opens a sequence. Digits and semicolons keep it open, a letter or ~ ends it, and a
  // second [ asks for one more character.
  const std::pair<std::u32string_view, EscapeSequence> cases[] = {
      {U"", EscapeSequence::kNone},           {U"x", EscapeSequence::kNone},
      {U"1", EscapeSequence::kNone},          {U"[", EscapeSequence::kIncomplete},
      {U"[1;5", EscapeSequence::kIncomplete}, {U"[1;5A", EscapeSequence::kComplete},
      {U"[24~", EscapeSequence::kComplete},   {U"O", EscapeSequence::kIncomplete},
      {U"O2R", EscapeSequence::kComplete},    {U"OP", EscapeSequence::kComplete},
      {U"[[", EscapeSequence::kIncomplete},   {U"[[A", EscapeSequence::kComplete},
  };
  for (const auto& [after_escape, expected] : cases) {
    EXPECT_EQ(ReadEscapeSequence(after_escape), expected)
        << std::string(after_escape.begin(), after_escape.end());
  }
}

// What an Esc and the input right behind it read as, and what stays for the next read.
TEST(KeyTranslation, EscAndWhatFollowsItAtOnce) {
  constexpr TerminalInput kEsc{false, 27};
  constexpr TerminalInput kUpKey{true, KEY_UP};
  struct Case {
    const char* what;
    std::vector<TerminalInput> after_escape;
    std::string key;
    std::size_t left;  // pieces still to read
  };
  // The Esc itself is already read, so it is not among the pieces. In "[1;5Ax" the sequence ends
  // at A and x is left; in " a" the blank does not join the Esc, so both pieces are left.
  const Case cases[] = {
      {"Esc alone", {}, kKeyEsc, 0},
      {"Alt and a letter", Characters(U"x"), *AltKey('x'), 0},
      {"Alt and =", Characters(U"=x"), *AltKey('='), 1},
      {"Alt and other punctuation, no key", Characters(U"/x"), "", 1},
      {"Esc, then a blank typed after it", Characters(U" a"), kKeyEsc, 2},
      {"Esc, then a key ncurses knew", {kUpKey}, kKeyEsc, 1},
      {"an unknown sequence, dropped whole", Characters(U"[1;5Ax"), "", 1},
      {"the Linux console's F1", Characters(U"[[A"), "", 0},
      {"a sequence cut off", Characters(U"[1;"), "", 0},
      {"Alt+Shift+O", Characters(U"O"), *AltKey('O'), 0},
      {"an SS3 sequence", Characters(U"O2R"), "", 0},
  };
  for (const Case& c : cases) {
    StringInput rest(c.after_escape);
    EXPECT_EQ(KeyFor(kEsc, rest), c.key) << c.what;
    // Draining the source counts pieces that were put back as well as those never read.
    std::size_t left = 0;
    while (rest.Next()) ++left;
    EXPECT_EQ(left, c.left) << c.what;
  }
  StringInput nothing({});
  EXPECT_EQ(KeyFor({false, 'a'}, nothing), "a");
  EXPECT_EQ(KeyFor({true, KEY_HOME}, nothing), kKeyHome);
  EXPECT_EQ(KeyFor({true, KEY_RESIZE}, nothing), "");
}

}  // namespace
}  // namespace quarvel::console
