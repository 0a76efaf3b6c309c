#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/dos/program_path.h"
#include "console/main.h"
#include "console/runtime/ending.h"
#include "console/sound/sound_sinks.h"
#include "console/startup/environment_settings.h"
#include "console/startup/real_clock.h"
#include "console/startup/sdl_module_loader.h"
#include "console/startup/signal_handlers.h"
#include "console/startup/usage.h"
#include "console/stdin/stdin_frontend.h"
#include "console/terminal/terminal_frontend.h"

namespace quarvel::console {
namespace {

// The folder of the running executable (through /proc/self/exe).
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
}

// Hands tones on to the sink that main() keeps, which finishes it itself once the display
// is restored, so that a failure to finish the file can still be reported.
class ForwardingSink : public SoundSink {
 public:
  explicit ForwardingSink(SoundSink& sink) : sink_(sink) {}
  void Tone(double hertz, Nanoseconds start, Nanoseconds length) override {
    sink_.Tone(hertz, start, length);
  }
  void Finish() override {}

 private:
  SoundSink& sink_;
};

std::unique_ptr<SoundSink> MakeSound(const StartupSettings& settings) {
  switch (settings.sound) {
    case SoundChoice::kAuto:
      return LoadAudioDeviceSink(settings.console.executable_folder);
    case SoundChoice::kOff:
      return MakeSilentSink();
    case SoundChoice::kWav:
      return MakeWavSink(settings.wav_path);
  }
  return MakeSilentSink();
}

std::unique_ptr<Frontend> MakeFrontend(const StartupSettings& settings) {
  switch (settings.display) {
    case DisplayChoice::kTerminal:
      return MakeTerminalFrontend(settings.terminal);
    case DisplayChoice::kWindow:
      return LoadWindowFrontend(settings.console.executable_folder, settings.window_dump_folder);
    case DisplayChoice::kStdinKeys:
      return MakeStdinFrontend();
  }
  return MakeStdinFrontend();
}

// Runs the program on a console of its own with the settings read into `settings`; the
// console (and with it the display) is gone before this returns, whichever way the program
// ended.
Outcome Execute(const std::vector<std::string>& arguments, const ProgramInfo& info,
                const std::filesystem::path& executable_folder,
                const std::function<void(Console&)>& run, StartupSettings& settings,
                std::unique_ptr<SoundSink>& sound) {
  return RunToOutcome([&] {
    settings = ReadStartupSettings(arguments, info, executable_folder, [](const char* name) {
      return static_cast<const char*>(std::getenv(name));
    });
    sound = MakeSound(settings);
    Devices devices{.frontend = MakeFrontend(settings),
                    .clock = std::make_unique<RealClock>(),
                    .sound = std::make_unique<ForwardingSink>(*sound)};
    InstallQuitHandler();
    Console console(std::move(devices), settings.console);
    run(console);
  });
}

// A sound file that cannot be completed is reported unless something else already was.
void FinishSound(SoundSink* sound, Outcome& outcome) {
  if (!sound) return;
  try {
    sound->Finish();
  } catch (const PlatformError& error) {
    if (outcome.kind != Outcome::Kind::kFailed) {
      outcome = {Outcome::Kind::kFailed, error.message};
    }
  }
}

int Report(const std::string& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
  return EXIT_FAILURE;
}

// Replaces this process by the named program; returns only to report why it could not.
int StartProgram(const std::string& program, const std::string& name,
                 const StartupSettings& settings) {
  const FoundProgram found =
      FindProgram(name, settings.console.executable_folder, settings.console.program_search_path);
  if (found.path.empty()) return Report(program, name + ": cannot start: " + found.problem);
  // A recording belongs to the program that made it: the next one must not write over it.
  if (settings.sound == SoundChoice::kWav) setenv("QUARVEL_SOUND", "off", 1);
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<char*> arguments = {const_cast<char*>(name.c_str()), nullptr};
  PrepareHandOver();
  execv(found.path.c_str(), arguments.data());
  return Report(program, name + ": cannot start: " + std::strerror(errno));
}

}  // namespace

int RunMain(int argc, char** argv, const ProgramInfo& info,
            const std::function<void(Console&)>& run) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (const std::optional<std::string> text = HelpOrVersion(arguments, info)) {
    std::fputs(text->c_str(), stdout);
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  InstallInterruptHandlers();
  const std::filesystem::path executable_folder = ExecutableFolder();
  StartupSettings settings;
  std::unique_ptr<SoundSink> sound;
  Outcome outcome = Execute(arguments, info, executable_folder, run, settings, sound);
  FinishSound(sound.get(), outcome);
  switch (outcome.kind) {
    case Outcome::Kind::kEnded:
      return EXIT_SUCCESS;
    case Outcome::Kind::kReplaced:
      return StartProgram(info.name, outcome.text, settings);
    case Outcome::Kind::kFailed:
      return Report(info.name, outcome.text);
    case Outcome::Kind::kInterrupted:
      return 128 + outcome.signal_number;
  }
  return EXIT_FAILURE;
}

}  // namespace quarvel::console
