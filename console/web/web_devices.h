#ifndef QUARVEL_CONSOLE_WEB_WEB_DEVICES_H_
#define QUARVEL_CONSOLE_WEB_WEB_DEVICES_H_

#include "console/devices.h"

namespace quarvel::console {

// The page's devices: the canvas with the page's keyboard, the speaker on Web Audio, and the
// page's clock, whose waits let the page go on.
Devices MakeWebDevices();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WEB_WEB_DEVICES_H_
