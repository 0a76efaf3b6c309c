#include "console/web/browser_keys.h"

#include <array>
#include <optional>

#include "console/pc/cp437.h"
#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

struct NamedKey {
  std::string_view name;
  const std::string& key;
};

// The keys that type no character, by the names browsers give them. With Num Lock off
// the keypad's digits arrive under these names too, as on the PC.
const std::array<NamedKey, 15> kNamedKeys = {{
    {"Escape", kKeyEsc},
    {"Enter", kKeyEnter},
    {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
    {"ArrowUp", kKeyUp},
    {"ArrowDown", kKeyDown},
    {"ArrowLeft", kKeyLeft},
    {"ArrowRight", kKeyRight},
    {"PageUp", kKeyPgUp},
    {"PageDown", kKeyPgDn},
    {"Home", kKeyHome},
    {"End", kKeyEnd},
    {"Insert", kKeyIns},
    {"Delete", kKeyDel},
    {"Esc", kKeyEsc},  // older browsers' name
}};

std::optional<std::string> FunctionKeyNamed(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  int number = 0;
  for (char digit : name.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number < 1 || number > 10) return std::nullopt;
  return FunctionKey(number);
}

// Alt goes by the key's place ("KeyQ", "Digit1", "Minus"), as the PC's scan codes do,
// whatever the keyboard's layout types there.
std::optional<std::string> AltKeyAt(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key")) return AltKey(code[3]);
  if (code.size() == 6 && code.starts_with("Digit")) return AltKey(code[5]);
  if (code == "Minus") return AltKey('-');
  if (code == "Equal") return AltKey('=');
  return std::nullopt;
}

}  // namespace

std::string KeyForBrowserKey(const BrowserKey& pressed) {
  if (pressed.control) return "";
  if (pressed.alt) {
    if (auto key = AltKeyAt(pressed.code)) return *key;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (pressed.key == named.name) return named.key;
  }
  if (auto key = FunctionKeyNamed(pressed.key)) return *key;
  if (pressed.alt || pressed.character == 0) return "";
  const std::optional<uint8_t> code = UnicodeToCp437(pressed.character);
  return code ? std::string(1, static_cast<char>(*code)) : "";
}

int PackKeyText(const std::string& key) {
  if (key.empty() || key.size() > 2) return -1;
  int packed = static_cast<int>(key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    packed |= static_cast<uint8_t>(key[i]) << (8 * (i + 1));
  }
  return packed;
}

std::string UnpackKeyText(int packed) {
  const int length = packed > 0 ? packed & 0xFF : 0;
  if (length > 2) return "";
  std::string key;
  for (int i = 1; i <= length; ++i) key += static_cast<char>((packed >> (8 * i)) & 0xFF);
  return key;
}

}  // namespace quarvel::console
