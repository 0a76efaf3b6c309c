#ifndef QUARVEL_CONSOLE_WEB_BROWSER_KEYS_H_
#define QUARVEL_CONSOLE_WEB_BROWSER_KEYS_H_

#include <string>
#include <string_view>

namespace quarvel::console {

// A key pressed in the page, as the browser's keyboard event names it.
struct BrowserKey {
  std::string_view code;   // the key's place on the keyboard: "KeyA", "Digit1", "ArrowUp"
  std::string_view key;    // its name or what it types: "Enter", "ArrowUp", "F1", "a"
  char32_t character = 0;  // the one character it types; 0 for a named key
  bool alt = false;
  bool control = false;  // Ctrl or the command key: the browser's shortcuts
};

// The key text the programs read (see console/runtime/keys.h); "" for a key they never read,
// which the page then leaves to the browser.
std::string KeyForBrowserKey(const BrowserKey& pressed);

// A key text packed into an int for the page's key queue: its length in the low byte,
// then its bytes; -1 for "".
int PackKeyText(const std::string& key);
// "" for anything that PackKeyText did not make.
std::string UnpackKeyText(int packed);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WEB_BROWSER_KEYS_H_
