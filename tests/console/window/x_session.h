#ifndef QUARVEL_TESTS_CONSOLE_WINDOW_X_SESSION_H_
#define QUARVEL_TESTS_CONSOLE_WINDOW_X_SESSION_H_

#include <string>

#include "harness/virtual_display.h"

namespace quarvel::console {

// Runs xdotool on the server's display; true when it succeeded.
bool RunXdotool(const harness::VirtualDisplay& server, const std::string& arguments);

// Gives the keyboard to the shown window whose title is `title`, once it is shown. Keys
// then typed with RunXdotool(server, "key ...") go there as from a keyboard.
bool FocusWindow(const harness::VirtualDisplay& server, const std::string& title);

// Asks the window whose title is `title` to close, as a window manager does.
bool RequestClose(const harness::VirtualDisplay& server, const std::string& title);

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_WINDOW_X_SESSION_H_
