/*
 * Starts child processes and drives the windows they show on an X server of its own. The server is
 * itself a child process that reports its display number through a pipe, and that number is what
 * the window helpers use to reach it. Every timed wait for a child to end goes through one polling
 * loop, and the wait status is kept once collected, because the system hands it out only once.
 */
#include "tests/console/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace quarvel::console {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& folder,
                           const std::vector<std::string>& environment) {
  pid_ = fork();
  if (pid_ != 0) return;
  // putenv keeps the pointer it is given, so each setting needs a copy that lives until the exec.
  for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
  // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
  // test process.
  if (chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

ChildProcess::~ChildProcess() {
  // Once the status is collected, the pid may belong to another process and must not be signalled.
  if (pid_ <= 0 || status_) return;
  kill(pid_, SIGTERM);
  if (!WaitForExit(std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    WaitForExit(std::chrono::seconds(5));
  }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  WaitFor(
      [this] {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, so the poll never blocks past its timeout.
        if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
      },
      timeout);
  return status_;
}

XvfbServer::XvfbServer(int width, int height) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_fds[1]),
                                           "-screen", "0", screen, "-nolisten", "tcp"},
                  std::filesystem::current_path(), std::vector<std::string>{});
  // With the parent's write end closed, a server that dies early gives end of file here instead of
  // a full wait.
  close(pipe_fds[1]);
  std::string number;
  pollfd ready{pipe_fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, 10'000) == 1 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_fds[0]);
  // "7" and a newline become ":7"; with no digits the display stays empty and running() is false.
  if (!number.empty()) display_ = ":" + number;
}

bool RunXdotool(const XvfbServer& server, const std::string& arguments) {
  // A search for a window that has gone (a program that replaced itself) waits for ever.
  const std::string command = "DISPLAY=" + server.display() + " timeout 10 xdotool " + arguments;
  return std::system(command.c_str()) == 0;
}

bool FocusWindow(const XvfbServer& server, const std::string& title) {
  // The anchors demand the whole title: "Quiz" does not match "Quiz 2".
  return RunXdotool(server,
                    "search --sync --onlyvisible --name '^" + title + "$' windowfocus --sync");
}

bool RequestClose(const XvfbServer& server, const std::string& title) {
  Display* display = XOpenDisplay(server.display().c_str());
  if (display == nullptr) return false;
  Window root = DefaultRootWindow(display);
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  bool sent = false;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    // Only direct children of the root are looked at, and the first one that takes the event ends
    // the search.
    for (unsigned int i = 0; i < count && !sent; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name != nullptr) {
        if (title == name) {
          XEvent event{};
          event.xclient.type = ClientMessage;
          event.xclient.window = children[i];
          event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
          event.xclient.format = 32;
          event.xclient.data.l[0] =
              static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
          event.xclient.data.l[1] = CurrentTime;
          sent = XSendEvent(display, children[i], False, NoEventMask, &event) != 0;
        }
        XFree(name);
      }
    }
    XFree(children);
  }
  // Closing the connection also flushes the queued event to the server.
  XCloseDisplay(display);
  return sent;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is tested before the clock, so even a zero timeout gives it one try.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace quarvel::console
