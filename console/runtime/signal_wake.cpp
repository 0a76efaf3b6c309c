#include "console/runtime/signal_wake.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace quarvel::console {
namespace {

// Neither end blocks: a full pipe is awake already, and an empty one has nothing to take.
// Neither goes to a program started in this one's place.
bool KeepToItself(int descriptor) {
  return fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0 &&
         fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK) == 0;
}

int read_end = -1;
std::atomic<int> write_end = -1;  // read by the handlers: lock-free, so safe for them
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

int SignalWakeDescriptor() {
  if (read_end >= 0) return read_end;
  int ends[2];
  if (pipe(ends) != 0) return -1;
  if (!KeepToItself(ends[0]) || !KeepToItself(ends[1])) {
    close(ends[0]);
    close(ends[1]);
    return -1;
  }
  read_end = ends[0];
  write_end = ends[1];
  return ends[0];
}

void WakeFromSignal() {
  const int descriptor = write_end;
  if (descriptor < 0) return;
  const int saved_errno = errno;
  const char wake = 0;
  [[maybe_unused]] const ssize_t written = write(descriptor, &wake, 1);
  errno = saved_errno;
}

void TakeSignalWakes() {
  const int descriptor = read_end;
  if (descriptor < 0) return;
  char wakes[64];
  while (read(descriptor, wakes, sizeof wakes) > 0) {
  }
}

}  // namespace quarvel::console
