#ifndef QUARVEL_CONSOLE_RUNTIME_SIGNAL_WAKE_H_
#define QUARVEL_CONSOLE_RUNTIME_SIGNAL_WAKE_H_

namespace quarvel::console {

// How a signal handler wakes a wait that sleeps on input: the handler records what came (an
// interruption, a resize, a continue) and then calls WakeFromSignal, which leaves a byte in a
// pipe that the wait watches beside its input. A signal that lands between a wait's last look
// and its sleep so still cuts the sleep short, whichever thread it is delivered to, and no
// signal mask changes around the waits.

// The pipe's end to watch, opened at the first call: opened by a display before its first
// wait, so that no wake is lost. -1 where no pipe can be had.
int SignalWakeDescriptor();
// Safe in a signal handler; nothing happens before the pipe is open.
void WakeFromSignal();
// Empties the pipe: by the wait that woke, before it looks at what came.
void TakeSignalWakes();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_RUNTIME_SIGNAL_WAKE_H_
