#include "console/runtime/keys.h"

#include <cstring>

namespace quarvel::console {
namespace {

// The PC keyboard's letter rows and top row, each with the scan code of its first key.
struct KeyRow {
  const char* keys;
  int first_scan_code;
};
constexpr KeyRow kAltKeyRows[] = {
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"1234567890-=", 120},
};

}  // namespace

std::optional<std::string> AltKey(char key_cap) {
  const char key =
      (key_cap >= 'A' && key_cap <= 'Z') ? static_cast<char>(key_cap - 'A' + 'a') : key_cap;
  if (key == '\0') return std::nullopt;
  for (const KeyRow& row : kAltKeyRows) {
    if (const char* at = std::strchr(row.keys, key)) {
      return ExtendedKey(static_cast<char>(row.first_scan_code + (at - row.keys)));
    }
  }
  return std::nullopt;
}

}  // namespace quarvel::console
