#ifndef QUARVEL_TESTS_FILE_SIZE_LIMIT_H_
#define QUARVEL_TESTS_FILE_SIZE_LIMIT_H_

#include <sys/resource.h>

#include <csignal>

namespace quarvel {

// For its lifetime no file may grow past `bytes`, as on a full disk: a write beyond fails
// ("File too large") instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
  void (*previous_handler_)(int) = SIG_DFL;
};

}  // namespace quarvel

#endif  // QUARVEL_TESTS_FILE_SIZE_LIMIT_H_
