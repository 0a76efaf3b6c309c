#ifndef QUARVEL_CONSOLE_STARTUP_SIGNAL_HANDLERS_H_
#define QUARVEL_CONSOLE_STARTUP_SIGNAL_HANDLERS_H_

namespace quarvel::console {

// SIGINT, SIGTERM and SIGHUP only request an interruption (console/ending.h), which the
// waits notice; SIGPIPE is ignored, so that a closed output is a failed write.
void InstallInterruptHandlers();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_SIGNAL_HANDLERS_H_
