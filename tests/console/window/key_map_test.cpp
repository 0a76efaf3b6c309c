/*
 * Checks the two ways a key press in an SDL window becomes a key text. KeyForScancode answers for
 * keys that type no character and for Alt combinations, and gives an empty text for a plain
 * letter, whose character arrives as typed text instead. KeysForText turns that UTF-8 text into
 * code page 437 bytes, one key per character. The empty results matter as much as the others:
 * without them a typed letter could be read twice.
 */
#include "console/window/key_map.h"

#include <gtest/gtest.h>

#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

struct ScancodeCase {
  SDL_Scancode scancode;
  Uint16 modifiers;
  std::string key;
};

TEST(KeyForScancodeTest, KeysThatTypeNoCharacter) {
  // An extended key is two bytes, zero first, so these strings need an explicit length: without it
  // std::string would stop at the zero and be empty.
  const ScancodeCase cases[] = {
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
      {SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
      {SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r"},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
      {SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
      {SDL_SCANCODE_UP, KMOD_NONE, std::string("\0H", 2)},
      {SDL_SCANCODE_DOWN, KMOD_SHIFT, std::string("\0P", 2)},
      {SDL_SCANCODE_LEFT, KMOD_NONE, std::string("\0K", 2)},
      {SDL_SCANCODE_RIGHT, KMOD_NONE, std::string("\0M", 2)},
      {SDL_SCANCODE_PAGEUP, KMOD_NONE, std::string("\0I", 2)},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, std::string("\0Q", 2)},
      {SDL_SCANCODE_HOME, KMOD_NONE, std::string("\0G", 2)},
      {SDL_SCANCODE_END, KMOD_NONE, std::string("\0O", 2)},
      {SDL_SCANCODE_INSERT, KMOD_NONE, std::string("\0R", 2)},
      {SDL_SCANCODE_DELETE, KMOD_NONE, std::string("\0S", 2)},
      {SDL_SCANCODE_F1, KMOD_NONE, std::string("\0;", 2)},
      {SDL_SCANCODE_F10, KMOD_NONE, std::string("\0D", 2)},
      {SDL_SCANCODE_F11, KMOD_NONE, ""},
      {SDL_SCANCODE_KP_8, KMOD_NONE, kKeyUp},  // Num Lock off: cursor keys
      {SDL_SCANCODE_KP_3, KMOD_NONE, kKeyPgDn},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, kKeyDel},
      {SDL_SCANCODE_KP_8, KMOD_NUM, ""},  // Num Lock on: the digit comes as text
      {SDL_SCANCODE_A, KMOD_NONE, ""},
      {SDL_SCANCODE_SPACE, KMOD_NONE, ""},
      // Alt with a letter, digit, "-" or "=": the extended key of the key's place on the
      // keyboard; with other punctuation no key.
      {SDL_SCANCODE_Q, KMOD_LALT, std::string("\0\x10", 2)},
      {SDL_SCANCODE_MINUS, KMOD_LALT, std::string("\0\x82", 2)},
      {SDL_SCANCODE_EQUALS, KMOD_RALT, std::string("\0\x83", 2)},
      {SDL_SCANCODE_PERIOD, KMOD_LALT, ""},
      {SDL_SCANCODE_SLASH, KMOD_LALT, ""},
      {SDL_SCANCODE_MINUS, KMOD_NONE, ""},  // the character comes as text
      {SDL_SCANCODE_M, KMOD_RALT | KMOD_SHIFT, std::string("\0\x32", 2)},
      {SDL_SCANCODE_1, KMOD_LALT, std::string("\0\x78", 2)},
      {SDL_SCANCODE_0, KMOD_LALT, std::string("\0\x81", 2)},
      {SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE, ""},  // AltGr types the layout's character
      {SDL_SCANCODE_SPACE, KMOD_LALT, ""},
      {SDL_SCANCODE_UP, KMOD_LALT, std::string("\0H", 2)},
  };
  for (const ScancodeCase& c : cases) {
    EXPECT_EQ(KeyForScancode(c.scancode, c.modifiers), c.key)
        << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers;
  }
  // SDL numbers F1 to F10 in a row, so n = 10 reaches F10. Together with the table above, this
  // ties FunctionKey(1) to ';' (59) and FunctionKey(10) to 'D' (68).
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(KeyForScancode(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + n - 1), KMOD_NONE),
              FunctionKey(n));
  }
}

TEST(KeysForTextTest, TypedCharactersBecomeTheirPcCodes) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(KeysForText("aZ 1"), (Keys{"a", "Z", " ", "1"}));
  EXPECT_EQ(KeysForText("\xC3\xA9"), Keys{"\x82"});          // é
  EXPECT_EQ(KeysForText("\xC2\xA3x"), (Keys{"\x9C", "x"}));  // £
  EXPECT_EQ(KeysForText("\xE2\x96\x91"), Keys{"\xB0"});      // light shade
  // The literal is split because a hex escape takes in as many hex digits as follow it, and b is
  // one.
  EXPECT_EQ(KeysForText("\xE2\x82\xAC"
                        "b"),
            Keys{"b"});                                // the euro sign has no code
  EXPECT_EQ(KeysForText("\xF0\x9F\x98\x80"), Keys{});  // nor has an emoji
  // C3 announces a second byte, but c cannot be one, so C3 is dropped and c kept; FF occurs
  // nowhere in UTF-8.
  EXPECT_EQ(KeysForText("\xC3"
                        "c\xFF"
                        "d"),
            (Keys{"c", "d"}));  // broken UTF-8 is skipped
  // The first two bytes of a three-byte character, cut off by the end of the text, give no key.
  EXPECT_EQ(KeysForText("\xE2\x96"), Keys{});
}

}  // namespace
}  // namespace quarvel::console
