/*
 * Drives the windows of X programs on a virtual display by two routes: focus goes through the
 * xdotool command in a shell, while closing opens a short-lived Xlib connection of its own.
 */
#include "tests/console/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace quarvel::console {

bool RunXdotool(const harness::VirtualDisplay& server, const std::string& arguments) {
  // A search for a window that has gone (a program that replaced itself) waits for ever.
  const std::string command = "DISPLAY=" + server.display() + " timeout 10 xdotool " + arguments;
  // When the ten seconds run out, timeout exits with 124, so a search that never ends comes back
  // as false.
  return std::system(command.c_str()) == 0;
}

// The title lands in an anchored regular expression inside single quotes, so it must hold no quote
// and no pattern characters.
bool FocusWindow(const harness::VirtualDisplay& server, const std::string& title) {
  return RunXdotool(server,
                    "search --sync --onlyvisible --name '^" + title + "$' windowfocus --sync");
}

bool RequestClose(const harness::VirtualDisplay& server, const std::string& title) {
  Display* display = XOpenDisplay(server.display().c_str());
  if (display == nullptr) return false;
  Window root = DefaultRootWindow(display);
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  bool sent = false;
  // Only direct children of the root are compared; a window inside a window manager's frame would
  // lie deeper.
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !sent; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name != nullptr) {
        if (title == name) {
          XEvent event{};
          event.xclient.type = ClientMessage;
          event.xclient.window = children[i];
          event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
          event.xclient.format = 32;
          // Xlib takes format 32 data as longs, even where a long has 64 bits.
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
  // Closing also flushes the event, which XSendEvent merely queued.
  XCloseDisplay(display);
  return sent;
}

}  // namespace quarvel::console
