#ifndef QUARVEL_TESTS_HANG_GUARD_H_
#define QUARVEL_TESTS_HANG_GUARD_H_

#include <unistd.h>

namespace quarvel {

// Ends the test's process (SIGALRM) if the scope lasts longer than `seconds`, so that a test
// of something that must not wait fails at once instead of hanging the suite.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace quarvel

#endif  // QUARVEL_TESTS_HANG_GUARD_H_
