/*
 * Turns the exceptions that end a program into one Outcome value, and carries a signal's number
 * from its handler to the code that waits. The handler's side stores the number and wakes the
 * sleeper; the throw happens later, when a wait calls ThrowIfInterrupted, and RunToOutcome catches
 * it on the way out.
 */
#include "console/runtime/ending.h"

#include <csignal>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "console/runtime/signal_wake.h"

namespace quarvel::console {
namespace {

// Zero means no signal. Nothing here sets it back, so after a signal each further check throws
// again.
volatile std::sig_atomic_t pending_signal = 0;

std::string ExceptionReport(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "out of memory";
  // Tested before system_error, its base class, which would otherwise match first and lose the
  // path.
  if (const auto* file_error = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
    return file_error->path1().string() + ": " + file_error->code().message();
  }
  if (const auto* system_error = dynamic_cast<const std::system_error*>(&error)) {
    return system_error->code().message();
  }
  return "internal error";
}

}  // namespace

Outcome RunToOutcome(const std::function<void()>& run) {
  try {
    run();
    return {};
  } catch (const ProgramEnded&) {
    return {};
  } catch (const ProgramReplaced& replaced) {
    return {.kind = Outcome::Kind::kReplaced, .text = replaced.name};
  } catch (const PlatformError& error) {
    return {.kind = Outcome::Kind::kFailed, .text = error.message};
  } catch (const Interrupted& interrupted) {
    return {.kind = Outcome::Kind::kInterrupted, .signal_number = interrupted.signal_number};
  } catch (const std::exception& error) {
    return {.kind = Outcome::Kind::kFailed, .text = ExceptionReport(error)};
  }
}

void RequestInterrupt(int signal_number) {
  // Stored before the wake, so that the wait it rouses finds the number.
  pending_signal = signal_number;
  WakeFromSignal();
}

void ThrowIfInterrupted() {
  if (pending_signal != 0) throw Interrupted{pending_signal};
}

}  // namespace quarvel::console
