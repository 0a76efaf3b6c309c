/*
 * Turns SDL's two kinds of keyboard input into the key texts that programs read. KeyForScancode
 * tries Alt with a key cap, then the function keys, then the tables, and its empty answer leaves a
 * key to text input. KeysForText splits such text into one-character keys. Neither remembers
 * anything between calls, so dropping the text that may follow an Alt key is up to the caller.
 */
#include "console/window/key_map.h"

#include <optional>
#include <span>

#include "console/pc/cp437.h"
#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  // A reference: the string it is bound to must outlive the tables. Lookup hands out a copy.
  const std::string& key;
};

const ScancodeKey kEditingKeys[] = {
    {SDL_SCANCODE_ESCAPE, kKeyEsc},     {SDL_SCANCODE_RETURN, kKeyEnter},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter}, {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
    {SDL_SCANCODE_TAB, kKeyTab},        {SDL_SCANCODE_UP, kKeyUp},
    {SDL_SCANCODE_DOWN, kKeyDown},      {SDL_SCANCODE_LEFT, kKeyLeft},
    {SDL_SCANCODE_RIGHT, kKeyRight},    {SDL_SCANCODE_PAGEUP, kKeyPgUp},
    {SDL_SCANCODE_PAGEDOWN, kKeyPgDn},  {SDL_SCANCODE_HOME, kKeyHome},
    {SDL_SCANCODE_END, kKeyEnd},        {SDL_SCANCODE_INSERT, kKeyIns},
    {SDL_SCANCODE_DELETE, kKeyDel},
};

// With Num Lock off the keypad's digits are the cursor and page keys, as on the PC.
const ScancodeKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_8, kKeyUp},       {SDL_SCANCODE_KP_2, kKeyDown}, {SDL_SCANCODE_KP_4, kKeyLeft},
    {SDL_SCANCODE_KP_6, kKeyRight},    {SDL_SCANCODE_KP_9, kKeyPgUp}, {SDL_SCANCODE_KP_3, kKeyPgDn},
    {SDL_SCANCODE_KP_7, kKeyHome},     {SDL_SCANCODE_KP_1, kKeyEnd},  {SDL_SCANCODE_KP_0, kKeyIns},
    {SDL_SCANCODE_KP_PERIOD, kKeyDel},
};

std::optional<std::string> Lookup(std::span<const ScancodeKey> table, SDL_Scancode scancode) {
  for (const ScancodeKey& entry : table) {
    if (entry.scancode == scancode) return entry.key;
  }
  return std::nullopt;
}

// The letter, digit, "-" or "=" printed on the key at that place of a PC keyboard; '\0' for
// others.
char KeyCap(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  }
  // SDL numbers the 0 key after 9, so 0 can't join this run and has its own case below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_MINUS:
      return '-';
    case SDL_SCANCODE_EQUALS:
      return '=';
    default:
      return '\0';
  }
}

}  // namespace

bool IsAltHeld(Uint16 modifiers) { return (modifiers & KMOD_ALT) && !(modifiers & KMOD_MODE); }

std::string KeyForScancode(SDL_Scancode scancode, Uint16 modifiers) {
  if (IsAltHeld(modifiers)) {
    // If AltKey has no text for the cap, the key goes on below as if Alt were up.
    if (std::optional<std::string> alt = AltKey(KeyCap(scancode))) return *alt;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return FunctionKey(scancode - SDL_SCANCODE_F1 + 1);
  }
  if (auto key = Lookup(kEditingKeys, scancode)) return *key;
  // Keypad Enter is in the first table, so Num Lock doesn't affect it.
  if (!(modifiers & KMOD_NUM)) {
    if (auto key = Lookup(kKeypadKeys, scancode)) return *key;
  }
  return "";
}

std::vector<std::string> KeysForText(std::string_view utf8) {
  std::vector<std::string> keys;
  while (!utf8.empty()) {
    // TakeUtf8Character must shorten the view, or the loop would not end; a character without a
    // code adds no key.
    if (auto code = UnicodeToCp437(TakeUtf8Character(utf8))) {
      keys.emplace_back(1, static_cast<char>(*code));
    }
  }
  return keys;
}

}  // namespace quarvel::console
