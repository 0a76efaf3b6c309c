#include "console/terminal/fault_rescue.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace quarvel::console {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

struct Rescue {
  volatile std::sig_atomic_t armed = 0;
  termios modes{};
  std::array<char, 128> reset{};
  size_t reset_length = 0;
};
Rescue rescue;
std::array<struct sigaction, NSIG> before_faults{};
bool handlers_installed = false;

// Only what is safe in a signal handler: the terminal's modes and one write.
void RescueTerminal() {
  if (!rescue.armed) return;
  rescue.armed = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &rescue.modes);
  [[maybe_unused]] const ssize_t written =
      write(STDOUT_FILENO, rescue.reset.data(), rescue.reset_length);
}

// The handling from before follows: a fault happens again once this returns, a signal sent
// by kill or raise is sent again.
void OnFault(int signal_number, siginfo_t* info, void*) {
  RescueTerminal();
  sigaction(signal_number, &before_faults[signal_number], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void InstallFaultHandlers() {
  for (int signal_number : kFaultSignals) {
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(signal_number, &action, &before_faults[signal_number]);
  }
  handlers_installed = true;
}

}  // namespace

void ArmFaultRescue(const termios& modes, std::string_view reset_sequence) {
  rescue.armed = 0;
  rescue.modes = modes;
  rescue.reset_length = std::min(reset_sequence.size(), rescue.reset.size());
  std::memcpy(rescue.reset.data(), reset_sequence.data(), rescue.reset_length);
  if (!handlers_installed) InstallFaultHandlers();
  rescue.armed = 1;
}

void DisarmFaultRescue() { rescue.armed = 0; }

}  // namespace quarvel::console
