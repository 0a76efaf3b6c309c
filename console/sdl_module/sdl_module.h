#ifndef QUARVEL_CONSOLE_SDL_MODULE_SDL_MODULE_H_
#define QUARVEL_CONSOLE_SDL_MODULE_SDL_MODULE_H_

#include <filesystem>

#include "console/devices.h"
#include "console/png/png_writer.h"

// The window display and the audio device are built into a module of their own that a run
// loads only when it asks for one of them: a terminal run without sound never maps SDL and
// the 50-odd libraries it brings along (about 6 MiB and 25-40 ms to load, measured).
//
// The boundary, the one place it is explained:
// - The loader (console/startup/sdl_module_loader.cpp) dlopens the module from
//   <the program's folder>/QUARVEL_MODULE_DIR_FROM_BIN, RTLD_LOCAL, and finds its entries by
//   the C names below; it never unloads it (SDL keeps threads and handlers of its own).
// - The entries are extern "C" only so that their names are plain; what crosses them are C++
//   types (Frontend, SoundSink, std::filesystem::path, EncodePngFunction) and C++
//   exceptions. That holds because the module and the program are built together, by one
//   compiler against one libstdc++, from this tree: the module is no plug-in for others.
//   Each links its own private copy of that libstdc++ (quarvel_link_cxx_library_in): the
//   types are laid out alike, memory is the C library's malloc on both sides, and an
//   exception thrown on one side is caught on the other (one shared unwinder, libgcc_s; its
//   type matched by name). What is not shared is each copy's own state: the count that
//   std::uncaught_exceptions reports, iostream objects, the locale, the new and terminate
//   handlers; nothing here relies on them across the boundary.
// - The module is linked against the console's libraries but does not carry its own use of
//   their state: each program is linked with ENABLE_EXPORTS (cmake/Quarvel.cmake), so the
//   dynamic linker binds the module's references to the program's copy: there is one
//   interrupt flag, set by the program's signal handlers and read by the window's waits.
// - The PNG writer is a second module (png_module.h), loaded only for QUARVEL_WINDOW_DUMP:
//   it keeps libpng and zlib out of every other window run. Measured here: those two map
//   about 0.9 MiB (file-backed pages, shared with other processes) and take 0.3 ms to load,
//   against the SDL module's 6 MiB and 25-40 ms.
// - The tests load it from an installed tree (tests/packaging: the Debian package's programs
//   open their window from /usr/games) as well as from the build tree.
namespace quarvel::console {

inline constexpr const char* kSdlModuleFile = "quarvel-sdl.so";
inline constexpr const char* kMakeWindowFrontendEntry = "quarvel_make_window_frontend";
inline constexpr const char* kMakeAudioDeviceSinkEntry = "quarvel_make_audio_device_sink";

// Each returns a new object that the caller owns; they throw as the factories they wrap.
using MakeWindowFrontendFunction = Frontend* (*)(const std::filesystem::path& dump_folder,
                                                 EncodePngFunction encode_png);
using MakeAudioDeviceSinkFunction = SoundSink* (*)();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_SDL_MODULE_SDL_MODULE_H_
