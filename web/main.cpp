// The page's one program: runs the suite's programs one after another inside the page, as
// the PC runs one after another, with the page's devices and the folder in the browser's
// storage.

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "console/console.h"
#include "console/pc/cp437.h"
#include "console/runtime/ending.h"
#include "console/web/page_bridge.h"
#include "console/web/web_devices.h"
#include "hub/hub.h"
#include "letmix2/letmix2.h"
#include "tunequiz/tunequiz.h"
#include "viewreel/viewreel.h"
#include "web/art_extensions.h"
#include "web/file_checks.h"
#include "web/program_bridge.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;
using console::Console;
using console::MakeWebDevices;
using console::Outcome;
using console::ProgramInfo;
using console::RunToOutcome;
using console::Settings;
using console::Utf8ToCp437;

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

// The menu, where the page opens unless told otherwise and where a user may go at the end.
const WebProgram& kMenu = kPrograms[0];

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

Outcome Run(const WebProgram& program, std::string command_text) {
  quarvel_js_program_started(program.info.name.c_str());
  return RunToOutcome([&] {
    Settings settings{.program_name = program.info.name,
                      .command_text = std::move(command_text),
                      .data_folder = kDataFolder,
                      .executable_folder = kProgramsFolder,
                      .data_file_names = program.info.data_file_names,
                      .current_folder = kProgramFolder};
    Console console(MakeWebDevices(), std::move(settings));
    program.run(console);
  });
}

std::string PageText(void (*get)(char*, int)) {
  std::array<char, 256> text{};
  get(text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Runs `program` and those it hands over to, until one ends for good: its error report as
// the native programs give it, or "".
std::string RunUntilEnd(const WebProgram* program, std::string command) {
  for (;;) {
    const Outcome outcome = Run(*program, std::exchange(command, ""));
    const std::string& name = program->info.name;
    switch (outcome.kind) {
      case Outcome::Kind::kEnded:
        return "";
      case Outcome::Kind::kFailed:
        return name + ": " + outcome.text;
      case Outcome::Kind::kInterrupted:  // the page sends no signals
        return name + ": interrupted";
      case Outcome::Kind::kReplaced:
        program = FindWebProgram(outcome.text);
        if (program == nullptr) return name + ": " + outcome.text + ": cannot start: not found";
    }
  }
}

[[noreturn]] void RunPrograms() {
  const WebProgram* first = FindWebProgram(PageText(quarvel_js_start_program));
  if (first == nullptr) first = &kMenu;
  // The page's address holds the show name in UTF-8; the programs read the PC's characters.
  const std::string first_command = Utf8ToCp437(PageText(quarvel_js_start_command));
  const WebProgram* program = first;
  std::string command = first_command;
  for (;;) {
    const std::string report = RunUntilEnd(program, command);
    const bool to_menu = quarvel_js_program_ended(report.c_str()) == kToMenu;
    program = to_menu ? &kMenu : first;
    command = to_menu ? "" : first_command;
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

// The art the files panel makes screens of, for its words: ".ANS, .ASC, ...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_art_extensions() {
  static const std::string list = quarvel::web::ArtExtensionList();
  return list.c_str();
}

// The name the menu runs under.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_menu_program() {
  return quarvel::web::kMenu.info.name.c_str();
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
