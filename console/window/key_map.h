#ifndef QUARVEL_CONSOLE_WINDOW_KEY_MAP_H_
#define QUARVEL_CONSOLE_WINDOW_KEY_MAP_H_

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace quarvel::console {

// The key text of a key that types no character (Esc, Enter, Backspace, Tab, the cursor
// and page keys, Ins, Del, F1-F10, and the keypad's with Num Lock off) and of Alt with a
// letter or digit (an extended key, by the key's place on the keyboard); "" for any other
// key, whose character arrives as text input.
std::string KeyForScancode(SDL_Scancode scancode, Uint16 modifiers);

// The keys of typed UTF-8 text: one for each character that the PC character set has.
std::vector<std::string> KeysForText(std::string_view utf8);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WINDOW_KEY_MAP_H_
