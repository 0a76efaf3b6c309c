#include "console/startup/signal_handlers.h"

#include <csignal>
#include <initializer_list>

#include "console/ending.h"

namespace quarvel::console {

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = RequestInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal should cut a sleep or a wait for input short.
  action.sa_flags = 0;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace quarvel::console
