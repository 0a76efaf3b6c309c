#ifndef QUARVEL_CONSOLE_STARTUP_SIGNAL_HANDLERS_H_
#define QUARVEL_CONSOLE_STARTUP_SIGNAL_HANDLERS_H_

namespace quarvel::console {

// Every signal from outside whose default ends the process (SIGINT, SIGTERM, SIGHUP, SIGUSR1,
// SIGALRM, SIGPWR, ...) only requests an interruption (console/runtime/ending.h), which the waits
// notice, so that the display is restored; SIGPIPE is ignored, so that a closed output is a
// failed write, and so is the SIGXFSZ that the program's own write past its file-size limit
// brings. SIGQUIT waits for InstallQuitHandler.
void InstallInterruptHandlers();
// SIGQUIT ends the program as the others do. Called once the display has the terminal, whose
// Ctrl-\ is then a plain key: until then SIGQUIT keeps what it inherited, which is "ignored"
// when another program of the suite handed over (see PrepareHandOver).
void InstallQuitHandler();
// Before this process is replaced by the next program: Ctrl-\ and Ctrl-Z are ignored, and
// stay so across the replacement, while the terminal is in its ordinary mode in between.
void PrepareHandOver();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_SIGNAL_HANDLERS_H_
