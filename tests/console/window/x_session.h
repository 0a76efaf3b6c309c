#ifndef QUARVEL_TESTS_CONSOLE_WINDOW_X_SESSION_H_
#define QUARVEL_TESTS_CONSOLE_WINDOW_X_SESSION_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarvel::console {

// A process started for a test; ended (SIGTERM, then SIGKILL) with the object.
class ChildProcess {
 public:
  // Runs `argv` in `folder` with `environment` ("NAME=value") added to the test's own.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
               const std::vector<std::string>& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The wait status once it has ended within `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// An X server of its own: Xvfb on a display number it picks itself.
class XvfbServer {
 public:
  XvfbServer(int width, int height);
  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":7"

 private:
  std::optional<ChildProcess> server_;
  std::string display_;
};

// Runs xdotool on the server's display; true when it succeeded.
bool RunXdotool(const XvfbServer& server, const std::string& arguments);

// Gives the keyboard to the shown window whose title is `title`, once it is shown. Keys
// then typed with RunXdotool(server, "key ...") go there as from a keyboard.
bool FocusWindow(const XvfbServer& server, const std::string& title);

// Asks the window whose title is `title` to close, as a window manager does.
bool RequestClose(const XvfbServer& server, const std::string& title);

// Polls `condition` every 20 ms until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_WINDOW_X_SESSION_H_
