#ifndef QUARVEL_BENCH_VIRTUAL_DISPLAY_H_
#define QUARVEL_BENCH_VIRTUAL_DISPLAY_H_

#include <sys/types.h>

#include <string>

namespace quarvel::bench {

// An X server of its own (Debian's Xvfb) on a free display number, for the window display
// and the DOS emulator; not running when Xvfb is not installed.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool running() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_VIRTUAL_DISPLAY_H_
