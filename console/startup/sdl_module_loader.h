#ifndef QUARVEL_CONSOLE_STARTUP_SDL_MODULE_LOADER_H_
#define QUARVEL_CONSOLE_STARTUP_SDL_MODULE_LOADER_H_

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace quarvel::console {

// The window display from the SDL module, which lies at the same place relative to the
// program in the build tree and in an installation. A module that cannot be loaded, or a
// window that cannot be opened, is a PlatformError. The dump folder is MakeWindowFrontend's;
// with one, the PNG module is loaded from beside the SDL module to write the pictures.
std::unique_ptr<Frontend> LoadWindowFrontend(const std::filesystem::path& executable_folder,
                                             const std::filesystem::path& dump_folder);

// Why the window display cannot be loaded, from the loader's error, in one line; when it is
// for want of the SDL library (QUARVEL_SDL_LIBRARY), the package that holds it
// (QUARVEL_SDL_PACKAGE, where the build knew it).
std::string WindowModuleReport(std::string_view load_error);

// The audio device from the SDL module; without the module there is no device, and the
// speaker is silent.
std::unique_ptr<SoundSink> LoadAudioDeviceSink(const std::filesystem::path& executable_folder);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_SDL_MODULE_LOADER_H_
