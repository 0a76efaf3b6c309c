#ifndef QUARVEL_CONSOLE_RUNTIME_ENDING_H_
#define QUARVEL_CONSOLE_RUNTIME_ENDING_H_

#include <functional>
#include <string>

#include "console/devices.h"

namespace quarvel::console {

// The ways a program ends. Each unwinds by exception to main() (RunMain), which restores
// the display first.

// End: the program is done.
struct ProgramEnded {};

// RunProgram: the process is replaced by the named program.
struct ProgramReplaced {
  std::string name;
};

// Fail, the platform's error report: one line on stderr, exit status 1.
struct PlatformError {
  std::string message;  // "subject: reason"
};

// Thrown by the places a program waits (key reads, sleeps) once a signal that ends the
// program has arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, ...); main() restores the
// display and exits with 128 + the signal's number, the status a shell gives for it.
struct Interrupted {
  int signal_number;
};

// How a run ended, read the same way by every main(): the native programs' and the page's.
struct Outcome {
  enum class Kind { kEnded, kReplaced, kFailed, kInterrupted } kind = Kind::kEnded;
  std::string text = {};  // the program to start, or the error report's reason
  int signal_number = 0;
};

// Runs `run` and says how it ended. A failure of the standard library is put in words, never
// the name of an exception type nor its text of many lines.
Outcome RunToOutcome(const std::function<void()>& run);

// The longest a waiting place sleeps before it looks for an interruption again, so that a
// signal landing between the look and the sleep is still noticed promptly.
inline constexpr Nanoseconds kInterruptCheckInterval = std::chrono::milliseconds(50);

// Records an interruption for the next wait to notice, and wakes a wait that sleeps on input
// (console/runtime/signal_wake.h); safe to call from a signal handler.
void RequestInterrupt(int signal_number);
void ThrowIfInterrupted();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_RUNTIME_ENDING_H_
