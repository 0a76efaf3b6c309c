#ifndef QUARVEL_CONSOLE_WINDOW_KEY_MAP_H_
#define QUARVEL_CONSOLE_WINDOW_KEY_MAP_H_

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace quarvel::console {

// Alt is held as the PC's Alt, not as the key that picks a layout's third characters (AltGr).
// The text SDL sends for a key pressed with it is not typed: the PC gives Alt keys no
// character.
bool IsAltHeld(Uint16 modifiers);

// The key text of a key that types no character (Esc, Enter, Backspace, Tab, the cursor
// and page keys, Ins, Del, F1-F10, and the keypad's with Num Lock off) and of Alt with a
// letter, digit, "-" or "=" (an extended key, by the key's place on the keyboard); "" for any
// other key, whose character arrives as text input.
std::string KeyForScancode(SDL_Scancode scancode, Uint16 modifiers);

// The keys of typed UTF-8 text: one for each character that the PC character set has.
std::vector<std::string> KeysForText(std::string_view utf8);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WINDOW_KEY_MAP_H_
