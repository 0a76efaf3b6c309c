#include "console/stdin/stdin_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <utility>

#include "console/runtime/ending.h"
#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr uint8_t kEscape = 27;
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
      if (InputWaiting(remaining)) return KeyFrom(NextByte());
      if (SteadyClock::now() >= deadline) return "";
    }
  }

 private:
  // Byte 0 and a scan code are an extended key; Esc with a letter or digit right behind it
  // (in the same burst of input) is Alt with that key, as a terminal sends it.
  std::string KeyFrom(uint8_t byte) {
    if (byte == 0) return ExtendedKey(static_cast<char>(NextByte()));
    if (byte != kEscape || !InputWaiting(Nanoseconds{0})) {
      return std::string(1, static_cast<char>(byte));
    }
    held_back_ = ReadByte();
    if (!held_back_) return kKeyEsc;
    if (std::optional<std::string> alt = AltKey(static_cast<char>(*held_back_))) {
      held_back_.reset();
      return *alt;
    }
    return kKeyEsc;
  }

  bool InputWaiting(Nanoseconds wait) const {
    if (held_back_ || ended_) return true;
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    const int milliseconds =
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    return poll(&input, 1, milliseconds) > 0;
  }

  // The end of the input (or a failed read) is a hang-up.
  uint8_t NextByte() {
    std::optional<uint8_t> byte = std::exchange(held_back_, std::nullopt);
    if (!byte) byte = ReadByte();
    if (!byte) {
      RequestInterrupt(SIGHUP);
      ThrowIfInterrupted();
    }
    return *byte;
  }

  // nullopt at the end of the input.
  std::optional<uint8_t> ReadByte() {
    if (ended_) return std::nullopt;
    uint8_t byte = 0;
    ssize_t count;
    while ((count = read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) ThrowIfInterrupted();
    ended_ = count != 1;
    if (ended_) return std::nullopt;
    return byte;
  }

  // A byte read after an Esc that was not part of an Alt key.
  std::optional<uint8_t> held_back_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<Frontend> MakeStdinFrontend() { return std::make_unique<StdinFrontend>(); }

}  // namespace quarvel::console
