/*
 * Checks how a key press in the browser turns into the key text a PC program reads, and how such a
 * text travels as one int. A table of presses goes through KeyForBrowserKey, one test per row,
 * where an empty text stands for a press that gives no key. A second test packs key texts with
 * PackKeyText and expects UnpackKeyText to return them unchanged.
 */
#include "console/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

// A row names only the BrowserKey fields it needs; the fields left out take their defaults.
struct KeyCase {
  BrowserKey pressed;
  std::string key;
};

class BrowserKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeysTest, ReadsAsThePcKey) {
  EXPECT_EQ(KeyForBrowserKey(GetParam().pressed), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeysTest,
    ::testing::Values(
        KeyCase{{.code = "ArrowUp", .key = "ArrowUp"}, kKeyUp},
        KeyCase{{.code = "Numpad3", .key = "PageDown"}, kKeyPgDn},  // keypad, Num Lock off
        KeyCase{{.code = "Delete", .key = "Delete"}, kKeyDel},
        KeyCase{{.code = "F10", .key = "F10"}, FunctionKey(10)},
        KeyCase{{.code = "F11", .key = "F11"}, ""},  // the browser's full screen
        KeyCase{{.code = "Escape", .key = "Escape"}, kKeyEsc},
        KeyCase{{.code = "Enter", .key = "Enter"}, kKeyEnter},
        KeyCase{{.code = "Backspace", .key = "Backspace"}, kKeyBackspace},
        KeyCase{{.code = "KeyA", .key = "a", .character = 'a'}, "a"},
        KeyCase{{.code = "Digit3", .key = "#", .character = '#'}, "#"},
        KeyCase{{.code = "KeyE", .key = "é", .character = U'é'}, "\x82"},  // code page 437
        KeyCase{{.code = "KeyE", .key = "€", .character = U'€'}, ""},      // not in it
        KeyCase{{.code = "KeyQ", .key = "q", .character = 'q', .alt = true}, ExtendedKey(16)},
        // Alt goes by the key's place, whatever the layout types there.
        KeyCase{{.code = "KeyZ", .key = "y", .character = 'y', .alt = true}, ExtendedKey(44)},
        KeyCase{{.code = "Digit0", .key = "0", .character = '0', .alt = true},
                ExtendedKey(static_cast<char>(129))},
        KeyCase{{.code = "Minus", .key = "-", .character = '-', .alt = true},
                ExtendedKey(static_cast<char>(130))},
        KeyCase{{.code = "Equal", .key = "=", .character = '=', .alt = true},
                ExtendedKey(static_cast<char>(131))},
        // Alt with other punctuation is no key: the browser keeps it.
        KeyCase{{.code = "Period", .key = ".", .character = '.', .alt = true}, ""},
        KeyCase{{.code = "Semicolon", .key = ";", .character = ';', .alt = true}, ""},
        KeyCase{{.code = "Minus", .key = "-", .character = '-'}, "-"},
        KeyCase{{.code = "ArrowLeft", .key = "ArrowLeft", .alt = true}, kKeyLeft},
        KeyCase{{.code = "KeyW", .key = "w", .character = 'w', .control = true}, ""},
        KeyCase{{.code = "ShiftLeft", .key = "Shift"}, ""}));

TEST(PackedKeyTextTest, CarriesEveryKeyTextThroughAnInt) {
  // The awkward texts are here on purpose: "\x82" and 129 have the top bit set, which a signed
  // char would carry into an int as a negative number, and a lone zero byte must be told apart
  // from no key. That one is built by count, because std::string("\0") would be empty.
  for (const std::string& key : {std::string("a"), std::string("\x82"), kKeyUp,
                                 ExtendedKey(static_cast<char>(129)), std::string(1, '\0')}) {
    const int packed = PackKeyText(key);
    // Above zero even for the lone zero byte, so -1 stays free to mean no key.
    EXPECT_GT(packed, 0);
    EXPECT_EQ(UnpackKeyText(packed), key);
  }
  EXPECT_EQ(PackKeyText(""), -1);
  EXPECT_EQ(UnpackKeyText(-1), "");
  EXPECT_EQ(UnpackKeyText(3), "");  // no key is three bytes
}

}  // namespace
}  // namespace quarvel::console
