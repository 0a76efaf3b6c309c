// The page's one program: runs the suite's programs one after another inside the page, as
// the PC runs one after another, with the page's devices and the folder in the browser's
// storage.

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "console/console.h"
#include "console/web/page_bridge.h"
#include "console/web/web_devices.h"
#include "hub/hub.h"
#include "letmix2/letmix2.h"
#include "tunequiz/tunequiz.h"
#include "viewreel/viewreel.h"
#include "web/file_checks.h"
#include "web/program_bridge.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;
using console::Console;
using console::MakeWebDevices;
using console::PlatformError;
using console::ProgramEnded;
using console::ProgramInfo;
using console::ProgramReplaced;
using console::Settings;

// The page's folders: the programs' folder lives in the browser's storage (mounted by the
// page); the data, with the sample show in its samples folder, is built into the module.
const fs::path kProgramFolder = "/home/quarvel";
const fs::path kDataFolder = "/quarvel/data";
const fs::path kSampleFolder = kDataFolder / "samples";
// Where the menu looks for the programs it starts: one file for each program the page holds.
const fs::path kProgramsFolder = "/quarvel/bin";
// Where a file the user brings is read by the programs' readers before it joins the folder.
const fs::path kCheckFolder = "/quarvel/check";

struct WebProgram {
  ProgramInfo info;
  std::function<void(Console&)> run;
};

const std::array<WebProgram, 4> kPrograms = {{
    {hub::kProgram, hub::Run},
    {viewreel::kProgram, viewreel::Run},
    {tunequiz::kProgram, tunequiz::Run},
    {letmix2::kProgram, letmix2::Run},
}};

const WebProgram* FindWebProgram(std::string_view name) {
  for (const WebProgram& program : kPrograms) {
    if (program.info.name == name) return &program;
  }
  return nullptr;
}

// The programs' folder comes out of the browser's storage; one seen for the first time
// starts with the sample show and its screens.
void PrepareFolders() {
  std::error_code error;
  fs::create_directories(kProgramFolder, error);
  quarvel_js_mount_folder(kProgramFolder.c_str(), kSampleFolder.c_str());
  fs::create_directories(kProgramsFolder, error);
  for (const WebProgram& program : kPrograms) {
    const fs::path file = kProgramsFolder / program.info.name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0755);
    if (fd >= 0) ::close(fd);
  }
}

std::string QuestionFileNames() {
  std::string names;
  for (const std::string& name : tunequiz::kProgram.data_file_names) names += name + " ";
  return names;
}

// How one program's run ended: the next program to start, or the end with its report.
struct Ending {
  std::string next_program;
  std::string report;
};

Ending Run(const WebProgram& program, std::string command_text) {
  quarvel_js_program_started(program.info.name.c_str());
  try {
    Settings settings{.program_name = program.info.name,
                      .command_text = std::move(command_text),
                      .data_folder = kDataFolder,
                      .executable_folder = kProgramsFolder,
                      .data_file_names = program.info.data_file_names,
                      .current_folder = kProgramFolder};
    Console console(MakeWebDevices(), std::move(settings));
    program.run(console);
    return {};
  } catch (const ProgramEnded&) {
    return {};
  } catch (const ProgramReplaced& replaced) {
    return {.next_program = replaced.name};
  } catch (const PlatformError& error) {
    return {.report = program.info.name + ": " + error.message};
  } catch (const std::exception& error) {
    return {.report = program.info.name + ": " + error.what()};
  }
}

std::string PageText(void (*get)(char*, int)) {
  std::array<char, 256> text{};
  get(text.data(), static_cast<int>(text.size()));
  return text.data();
}

[[noreturn]] void RunPrograms() {
  const WebProgram* first = FindWebProgram(PageText(quarvel_js_start_program));
  if (first == nullptr) first = &kPrograms[0];
  const std::string first_command = PageText(quarvel_js_start_command);
  for (;;) {
    const WebProgram* program = first;
    std::string command = first_command;
    Ending ending;
    while (program != nullptr) {
      ending = Run(*program, std::exchange(command, ""));
      if (ending.next_program.empty()) break;
      program = FindWebProgram(ending.next_program);
      if (program == nullptr) ending.report = ending.next_program + ": cannot start: not found";
    }
    quarvel_js_program_ended(ending.report.c_str());
  }
}

}  // namespace
}  // namespace quarvel::web

// Why the programs could not use `bytes` as the file `name` of their folder, or "": the
// page's files panel asks before a file joins the folder.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_check_file(const char* name, const char* bytes,
                                                               size_t size) {
  static std::string problem;
  problem =
      quarvel::web::FileProblem(name, std::string_view(bytes, size), quarvel::web::kCheckFolder);
  return problem.c_str();
}

// The question files' names, each followed by a space, for the page's files panel.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_question_files() {
  static const std::string names = quarvel::web::QuestionFileNames();
  return names.c_str();
}

int main() {
  quarvel::web::PrepareFolders();
  quarvel::web::RunPrograms();
}
