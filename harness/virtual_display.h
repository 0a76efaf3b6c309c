#ifndef QUARVEL_HARNESS_VIRTUAL_DISPLAY_H_
#define QUARVEL_HARNESS_VIRTUAL_DISPLAY_H_

#include <optional>
#include <string>

#include "harness/child_process.h"

namespace quarvel::harness {

// An X server of its own (Debian's Xvfb) on a display number it picks itself; not running
// when Xvfb is missing or does not come up.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);

  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":7"

 private:
  std::optional<ChildProcess> server_;
  std::string display_;
};

}  // namespace quarvel::harness

#endif  // QUARVEL_HARNESS_VIRTUAL_DISPLAY_H_
