#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_

#include <string>

namespace quarvel::console {

// Why ncurses could not set up the terminal named `term`, in words for the error report:
// "no terminal description for foo" when the terminal database has no such entry.
std::string WhyTerminalUnusable(const char* term);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_
