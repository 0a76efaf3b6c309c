#ifndef QUARVEL_TESTS_TUNEQUIZ_HEADLESS_PLAY_H_
#define QUARVEL_TESTS_TUNEQUIZ_HEADLESS_PLAY_H_

#include <cstdint>
#include <string>
#include <vector>

#include "console/scripted/scripted_console.h"

namespace quarvel::tunequiz {

// Keys come well apart, so that none is typed ahead of the screen that reads it (the quiz
// throws away keys typed ahead of a question).
inline constexpr double kKeyGap = 3;

inline console::HeadlessSetup KeysApart(const std::vector<std::string>& keys, uint32_t seed = 1) {
  console::HeadlessSetup setup{.seed = seed};
  for (const std::string& key : keys) setup.script.push_back({key, kKeyGap});
  return setup;
}

inline std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text between the frame's sides.
inline std::string Inside(const console::HeadlessConsole& headless, int row) {
  return Trimmed(headless.RowText(row).substr(1, 38));
}

// The colours of a row's text: those of its first character after the frame's side.
inline uint8_t TextAttribute(const console::HeadlessConsole& headless, int row) {
  const int column = static_cast<int>(headless.RowText(row).find_first_not_of(' ', 1)) + 1;
  return headless.Attribute(row, column);
}

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TESTS_TUNEQUIZ_HEADLESS_PLAY_H_
