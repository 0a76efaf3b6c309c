#ifndef QUARVEL_CONSOLE_TERMINAL_KEY_TRANSLATION_H_
#define QUARVEL_CONSOLE_TERMINAL_KEY_TRANSLATION_H_

#include <optional>
#include <string>

namespace quarvel::console {

// What ncurses' get_wch delivered: a character, or a function key's code.
struct TerminalInput {
  bool function_key = false;  // get_wch answered KEY_CODE_YES
  unsigned value = 0;         // the character, or the KEY_ code
};

// The key text a PC keyboard would have given; nullopt for input that has no PC key.
std::optional<std::string> KeyTextFor(TerminalInput input);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_KEY_TRANSLATION_H_
