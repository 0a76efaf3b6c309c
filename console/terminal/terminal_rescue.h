#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_RESCUE_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_RESCUE_H_

#include <termios.h>

#include <string_view>

namespace quarvel::console {

// What the display has done to the terminal, and how to undo and redo it.
struct TerminalTakeOver {
  termios shell_modes;     // the modes from before the display took the terminal
  termios program_modes;   // the display's own
  std::string_view leave;  // undoes the display's output modes: keypad, cursor, colours, screen
  std::string_view enter;  // sets them again
};

// The terminal given back where the display cannot do it itself, with only what is safe in a
// signal handler (the modes and one write). While armed:
// - a fault of the program (SIGSEGV, SIGABRT, ...) gives it back for good, and then the fault
//   takes its own course (the default, or a checker's report);
// - a stop (SIGTSTP) gives it back while the program is stopped; the continue (SIGCONT, after
//   any stop) takes it again and asks for the whole screen to be drawn again, since the shell
//   has written over it, waking a wait for input to do so.
// Armed again with the new sequences whenever they change; disarmed once the display has given
// the terminal back itself.
void ArmTerminalRescue(const TerminalTakeOver& take_over);
void DisarmTerminalRescue();

// Whether the terminal was taken back since the last call: then the whole screen is drawn again.
bool TakeRedrawRequest();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_RESCUE_H_
