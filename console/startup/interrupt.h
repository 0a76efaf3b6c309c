#ifndef QUARVEL_CONSOLE_STARTUP_INTERRUPT_H_
#define QUARVEL_CONSOLE_STARTUP_INTERRUPT_H_

#include <termios.h>

#include <string_view>

namespace quarvel::console {

// Thrown by the places a program waits (key reads, sleeps) once a signal that ends the
// program has arrived; main() restores the display and exits with 128 + the signal's number,
// the status a shell gives a program that the signal ended.
struct Interrupted {
  int signal_number;
};

// Every signal whose default ends the process: those that come from outside (SIGINT, SIGTERM,
// SIGHUP, SIGUSR1, SIGALRM, SIGPWR, ...) only set a flag that the waits notice; the faults
// (SIGSEGV, SIGABRT, ...) give the terminal back at once and then take their course.
// SIGQUIT waits for InstallQuitHandler.
void InstallInterruptHandlers();
// SIGQUIT ends the program as the others do. Called once the display has the terminal, whose
// Ctrl-\ is then a plain key: until then SIGQUIT keeps what it inherited, which is "ignored"
// when another program of the suite handed over (see PrepareHandOver).
void InstallQuitHandler();
// Before this process is replaced by the next program: Ctrl-\ and Ctrl-Z are ignored, and
// stay so across the replacement, while the terminal is in its ordinary mode in between.
void PrepareHandOver();

// Records an interruption that did not come as a signal (the end of the keyboard input).
void RequestInterrupt(int signal_number);
void ThrowIfInterrupted();

// What a fault gives the terminal back: its modes from before the display took it, and the
// sequence that undoes the display's output modes (keypad, cursor, colours). Set by the
// terminal display; CancelTerminalRescue once it has restored the terminal itself.
void SetTerminalRescue(const termios& modes, std::string_view reset_sequence);
void CancelTerminalRescue();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_INTERRUPT_H_
