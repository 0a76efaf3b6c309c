#include "console/stdin/stdin_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

#include "console/ending.h"
#include "console/keys.h"

namespace quarvel::console {
namespace {

using SteadyClock = std::chrono::steady_clock;

class StdinFrontend : public Frontend {
 public:
  void Present(const Memory&, const VideoState&) override {}
  void Close() override {}

  std::string ReadKey(Nanoseconds wait) override {
    const SteadyClock::time_point deadline = SteadyClock::now() + wait;
    for (;;) {
      ThrowIfInterrupted();
      const Nanoseconds remaining = std::clamp<Nanoseconds>(
          deadline - SteadyClock::now(), Nanoseconds{0}, kInterruptCheckInterval);
      if (InputWaiting(remaining)) {
        const uint8_t byte = ReadByte();
        if (byte != 0) return std::string(1, static_cast<char>(byte));
        return ExtendedKey(static_cast<char>(ReadByte()));
      }
      if (SteadyClock::now() >= deadline) return "";
    }
  }

 private:
  static bool InputWaiting(Nanoseconds wait) {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    const int milliseconds =
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    return poll(&input, 1, milliseconds) > 0;
  }

  // The next byte; the end of the input (or a failed read) is a hang-up.
  static uint8_t ReadByte() {
    uint8_t byte = 0;
    ssize_t count;
    while ((count = read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) ThrowIfInterrupted();
    if (count != 1) {
      RequestInterrupt(SIGHUP);
      ThrowIfInterrupted();
    }
    return byte;
  }
};

}  // namespace

std::unique_ptr<Frontend> MakeStdinFrontend() { return std::make_unique<StdinFrontend>(); }

}  // namespace quarvel::console
