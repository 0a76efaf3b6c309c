#ifndef QUARVEL_CONSOLE_SDL_MODULE_SDL_MODULE_H_
#define QUARVEL_CONSOLE_SDL_MODULE_SDL_MODULE_H_

#include <filesystem>

#include "console/devices.h"
#include "console/png/png_writer.h"

// The window display and the audio device are built into a module of their own that a run
// loads only when it asks for one of them: a terminal run without sound never maps SDL and
// the many libraries it brings along. The loader finds the entries by these C names.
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
