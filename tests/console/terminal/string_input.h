#ifndef QUARVEL_TESTS_CONSOLE_TERMINAL_STRING_INPUT_H_
#define QUARVEL_TESTS_CONSOLE_TERMINAL_STRING_INPUT_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "console/terminal/key_translation.h"

namespace quarvel::console {

// Typed characters as the terminal delivers them, one piece each.
inline std::vector<TerminalInput> Characters(std::u32string_view text) {
  std::vector<TerminalInput> pieces;
  for (char32_t c : text) pieces.push_back({false, static_cast<unsigned>(c)});
  return pieces;
}

// Terminal input that has all arrived already: pieces given up front, read in order.
class StringInput : public TerminalInputSource {
 public:
  explicit StringInput(std::vector<TerminalInput> pieces) : pieces_(std::move(pieces)) {}

  std::optional<TerminalInput> Next() override {
    if (next_ == pieces_.size()) return std::nullopt;
    return pieces_[next_++];
  }
  void PutBack(TerminalInput) override { --next_; }

 private:
  std::vector<TerminalInput> pieces_;
  std::size_t next_ = 0;
};

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_TERMINAL_STRING_INPUT_H_
