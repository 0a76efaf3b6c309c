#include "console/startup/sdl_module_loader.h"

#include <dlfcn.h>

#include <string>

#include "console/console.h"
#include "console/sdl_module/sdl_module.h"
#include "console/sound/sound_sinks.h"

namespace quarvel::console {
namespace {

// The module's entry of that name, or nullptr with `error` saying why. The module stays
// loaded until the process ends: SDL keeps threads and handlers of its own.
void* ModuleEntry(const std::filesystem::path& executable_folder, const char* name,
                  std::string& error) {
  static void* module = nullptr;
  if (module == nullptr) {
    const std::filesystem::path path =
        executable_folder / QUARVEL_MODULE_DIR_FROM_BIN / kSdlModuleFile;
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      error = dlerror();
      return nullptr;
    }
  }
  void* entry = dlsym(module, name);
  if (entry == nullptr) error = dlerror();
  return entry;
}

}  // namespace

std::unique_ptr<Frontend> LoadWindowFrontend(const std::filesystem::path& executable_folder) {
  std::string error;
  void* entry = ModuleEntry(executable_folder, kMakeWindowFrontendEntry, error);
  if (entry == nullptr) throw PlatformError{"window: the display cannot be loaded: " + error};
  return std::unique_ptr<Frontend>(reinterpret_cast<MakeWindowFrontendFunction>(entry)());
}

std::unique_ptr<SoundSink> LoadAudioDeviceSink(const std::filesystem::path& executable_folder) {
  std::string error;
  void* entry = ModuleEntry(executable_folder, kMakeAudioDeviceSinkEntry, error);
  if (entry == nullptr) return MakeSilentSink();
  return std::unique_ptr<SoundSink>(reinterpret_cast<MakeAudioDeviceSinkFunction>(entry)());
}

}  // namespace quarvel::console
