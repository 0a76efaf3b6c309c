/*
 * Loads the optional modules at run time and calls the factories found in them by name. Module
 * does the opening, and each caller decides what a failure means. A window was asked for
 * explicitly, so its failure is a PlatformError; without the audio module the run goes on with a
 * silent sink.
 */
#include "console/startup/sdl_module_loader.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/png/png_module.h"
#include "console/sdl_module/sdl_module.h"
#include "console/sound/sound_sinks.h"

namespace quarvel::console {
namespace {

// The module `file`, or nullptr with `error` saying why. It stays loaded until the process
// ends: SDL keeps threads and handlers of its own.
void* Module(const std::filesystem::path& executable_folder, const char* file, std::string& error) {
  const std::filesystem::path path = executable_folder / QUARVEL_MODULE_DIR_FROM_BIN / file;
  // RTLD_NOW resolves the module's symbols here, so an unresolved one is a load error with a text
  // to report instead of a failure in the middle of a run.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // dlerror describes the latest failure and then clears it, so it is read before any other dl
  // call.
  if (module == nullptr) error = dlerror();
  return module;
}

// The PNG writer for a window that writes out its pictures.
EncodePngFunction LoadPngEncoder(const std::filesystem::path& executable_folder) {
  std::string error;
  void* module = Module(executable_folder, kPngModuleFile, error);
  void* entry = module ? dlsym(module, kEncodePngEntry) : nullptr;
  if (entry == nullptr) {
    throw PlatformError{"QUARVEL_WINDOW_DUMP: the PNG writer cannot be loaded: " + error};
  }
  // Nothing checks this cast: the function type must match the entry's definition in the module.
  return reinterpret_cast<EncodePngFunction>(entry);
}

}  // namespace

std::unique_ptr<Frontend> LoadWindowFrontend(const std::filesystem::path& executable_folder,
                                             const std::filesystem::path& dump_folder) {
  std::string error;
  void* module = Module(executable_folder, kSdlModuleFile, error);
  if (module == nullptr) throw PlatformError{WindowModuleReport(error)};
  void* entry = dlsym(module, kMakeWindowFrontendEntry);
  if (entry == nullptr) throw PlatformError{"QUARVEL_DISPLAY: the window display is not built"};
  // The encoder is loaded before the window is made, so a failure here throws before there is a
  // window to take down.
  const EncodePngFunction encode_png =
      dump_folder.empty() ? nullptr : LoadPngEncoder(executable_folder);
  return std::unique_ptr<Frontend>(
      reinterpret_cast<MakeWindowFrontendFunction>(entry)(dump_folder, encode_png));
}

std::string WindowModuleReport(std::string_view error) {
  constexpr std::string_view kSdlLibrary = QUARVEL_SDL_LIBRARY;
  constexpr std::string_view kSdlPackage = QUARVEL_SDL_PACKAGE;
  const std::string missing = std::string(kSdlLibrary) + ": cannot open shared object file";
  // With an empty library name the search text would be just ": cannot open shared object file"
  // and would match any absent file, hence the first test. If the module file itself is absent,
  // the error names that file and the general report is used.
  if (kSdlLibrary.empty() || error.find(missing) == std::string_view::npos) {
    return "window: the display cannot be loaded: " + std::string(error);
  }
  return "window: the display needs " +
         (kSdlPackage.empty()
              ? std::string(kSdlLibrary)
              : "the package " + std::string(kSdlPackage) + " (" + std::string(kSdlLibrary) + ")") +
         ", which is not installed";
}

std::unique_ptr<SoundSink> LoadAudioDeviceSink(const std::filesystem::path& executable_folder) {
  std::string error;
  void* module = Module(executable_folder, kSdlModuleFile, error);
  void* entry = module ? dlsym(module, kMakeAudioDeviceSinkEntry) : nullptr;
  // Only a failed load or lookup turns into silence; an exception from the factory itself passes
  // on to the caller.
  if (entry == nullptr) return MakeSilentSink();
  return std::unique_ptr<SoundSink>(reinterpret_cast<MakeAudioDeviceSinkFunction>(entry)());
}

}  // namespace quarvel::console
