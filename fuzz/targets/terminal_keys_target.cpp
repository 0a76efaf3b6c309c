// Arbitrary terminal input read key by key, as the terminal display reads it: every read
// takes at least one piece, and what it gives is nothing, one character or an extended key.

#include <curses.h>

#include <string>
#include <vector>

#include "console/terminal/key_translation.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "tests/console/terminal/string_input.h"

namespace quarvel::fuzz {
namespace {

constexpr uint8_t kFunctionKeyMark = 0xFF;

// A byte is a typed character; 0xFF and the byte after it are one of ncurses' key codes.
std::vector<console::TerminalInput> Pieces(Input input) {
  std::vector<console::TerminalInput> pieces;
  ByteReader reader(input);
  while (!reader.empty()) {
    const uint8_t byte = reader.Byte();
    if (byte == kFunctionKeyMark) {
      pieces.push_back({true, static_cast<unsigned>(KEY_MIN + reader.Byte())});
    } else {
      pieces.push_back({false, byte});
    }
  }
  return pieces;
}

bool IsKeyText(const std::string& key) {
  return key.size() <= 1 || (key.size() == 2 && key[0] == '\0' && key[1] != '\0');
}

}  // namespace

void TerminalKeysInput(Input input) {
  const std::vector<console::TerminalInput> pieces = Pieces(input);
  console::StringInput terminal(pieces);
  std::size_t reads = 0;
  while (const std::optional<console::TerminalInput> first = terminal.Next()) {
    Require(++reads <= pieces.size(), "every read takes at least one piece");
    Require(IsKeyText(console::KeyFor(*first, terminal)), "a read gives a PC key text or nothing");
  }
}

}  // namespace quarvel::fuzz
