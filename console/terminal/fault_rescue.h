#ifndef QUARVEL_CONSOLE_TERMINAL_FAULT_RESCUE_H_
#define QUARVEL_CONSOLE_TERMINAL_FAULT_RESCUE_H_

#include <termios.h>

#include <string_view>

namespace quarvel::console {

// A fault of the program (SIGSEGV, SIGABRT, ...) never reaches a wait that would restore the
// terminal: while armed, the fault's signal gives the terminal its modes from before the
// display took it and undoes the display's output modes (keypad, cursor, colours) with
// `reset_sequence`, and then the fault takes its own course (the default, or a checker's
// report). Disarmed once the display has restored the terminal itself.
void ArmFaultRescue(const termios& modes, std::string_view reset_sequence);
void DisarmFaultRescue();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_FAULT_RESCUE_H_
