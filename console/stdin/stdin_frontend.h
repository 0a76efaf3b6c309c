#ifndef QUARVEL_CONSOLE_STDIN_FRONTEND_H_
#define QUARVEL_CONSOLE_STDIN_FRONTEND_H_

#include <memory>

#include "console/devices.h"

namespace quarvel::console {

// No display; keys are read from standard input as raw bytes, an extended key as byte 0
// followed by its scan code, Alt with a letter or digit also as Esc directly followed by
// the key. The end of the input ends the program as a hang-up does.
std::unique_ptr<Frontend> MakeStdinFrontend();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STDIN_FRONTEND_H_
