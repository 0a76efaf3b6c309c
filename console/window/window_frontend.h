#ifndef QUARVEL_CONSOLE_WINDOW_WINDOW_FRONTEND_H_
#define QUARVEL_CONSOLE_WINDOW_WINDOW_FRONTEND_H_

#include <filesystem>
#include <memory>

#include "console/devices.h"
#include "console/png/png_writer.h"

namespace quarvel::console {

// The text screen in a window of its own, with the window's keyboard (SDL2 video).
// Fails with a PlatformError when the display cannot be had. Present and ReadKey throw
// Interrupted when a signal has arrived, or as SIGTERM when the user closes the window.
// With a dump folder, every picture shown is also written there as PNG by `encode_png`:
// frame.png (640 x 400) and window.png (the window's pixels), both with the comment
// "picture N" that numbers it.
std::unique_ptr<Frontend> MakeWindowFrontend(const std::filesystem::path& dump_folder = {},
                                             EncodePngFunction encode_png = nullptr);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WINDOW_WINDOW_FRONTEND_H_
