#include "console/terminal/key_translation.h"

#include <curses.h>

#include "console/cp437.h"
#include "console/keys.h"

namespace quarvel::console {
namespace {

constexpr unsigned kDelete = 127;
constexpr unsigned kLineFeed = 10;

std::optional<std::string> FunctionKeyText(unsigned code) {
  if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10))) {
    return FunctionKey(static_cast<int>(code - KEY_F(1)) + 1);
  }
  switch (code) {
    case KEY_UP:
      return kKeyUp;
    case KEY_DOWN:
      return kKeyDown;
    case KEY_LEFT:
      return kKeyLeft;
    case KEY_RIGHT:
      return kKeyRight;
    case KEY_HOME:
    case KEY_A1:
      return kKeyHome;
    case KEY_END:
    case KEY_C1:
      return kKeyEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return kKeyPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return kKeyPgDn;
    case KEY_IC:
      return kKeyIns;
    case KEY_DC:
      return kKeyDel;
    case KEY_ENTER:
      return kKeyEnter;
    case KEY_BACKSPACE:
      return kKeyBackspace;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> KeyTextFor(TerminalInput input) {
  if (input.function_key) return FunctionKeyText(input.value);
  const unsigned character = input.value;
  if (character == 0) return std::nullopt;  // would read as the start of an extended key
  if (character == kLineFeed) return kKeyEnter;
  if (character == kDelete) return kKeyBackspace;
  if (character < 128) return std::string(1, static_cast<char>(character));
  const std::optional<uint8_t> code = UnicodeToCp437(static_cast<char32_t>(character));
  if (!code) return std::nullopt;
  return std::string(1, static_cast<char>(*code));
}

}  // namespace quarvel::console
