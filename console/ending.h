#ifndef QUARVEL_CONSOLE_STARTUP_INTERRUPT_H_
#define QUARVEL_CONSOLE_STARTUP_INTERRUPT_H_

namespace quarvel::console {

// Thrown by the places a program waits (key reads, sleeps) once SIGINT, SIGTERM or SIGHUP
// has arrived; main() restores the display and exits with 128 + the signal's number.
struct Interrupted {
  int signal_number;
};

// The three signals only set a flag; the waits notice it.
void InstallInterruptHandlers();
// Records an interruption that did not come as a signal (the end of the keyboard input).
void RequestInterrupt(int signal_number);
void ThrowIfInterrupted();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_INTERRUPT_H_
