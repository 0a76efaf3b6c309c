// Draws a program's first screen as the window display shows it (640 x 400, blinking text
// shown): the program runs on a scripted console without keys until it waits for one, and
// the screen it waits on goes through the displays' renderer. The same build gives the same
// pictures, with no display and no timing.
// Usage: screenshot_builder OUTPUT.png PROGRAM DATA_FOLDER FOLDER [COMMAND_TEXT]
// (PROGRAM is HUBSTART, viewreel, tunequiz or letmix2; it runs in FOLDER)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc/screen_image.h"
#include "console/pixels/font.h"
#include "console/pixels/frame.h"
#include "console/png/png_writer.h"
#include "console/scripted/scripted_console.h"
#include "hub/hub.h"
#include "letmix2/letmix2.h"
#include "tunequiz/tunequiz.h"
#include "viewreel/viewreel.h"

namespace quarvel::packaging {
namespace {

struct Program {
  const console::ProgramInfo& info;
  std::function<void(console::Console&)> run;
};

const Program kPrograms[] = {
    {hub::kProgram, hub::Run},
    {viewreel::kProgram, viewreel::Run},
    {tunequiz::kProgram, tunequiz::Run},
    {letmix2::kProgram, letmix2::Run},
};

const Program* FindProgram(std::string_view name) {
  for (const Program& program : kPrograms) {
    if (program.info.name == name) return &program;
  }
  return nullptr;
}

// The screen the program shows once it has waited a while for a key that never comes.
console::ScreenImage FirstScreen(const Program& program, const std::filesystem::path& data_folder,
                                 const std::filesystem::path& folder, std::string command_text) {
  console::ScriptedConsole scripted({.program_name = program.info.name,
                                     .command_text = std::move(command_text),
                                     .data_folder = data_folder,
                                     .data_file_names = program.info.data_file_names,
                                     .current_folder = folder});
  try {
    program.run(scripted.console());
  } catch (const console::ScriptExhausted&) {
  }
  return console::ScreenImage::Take(scripted.console().memory(), scripted.console().video());
}

int Build(const std::vector<std::string>& arguments) {
  if (arguments.size() < 4 || arguments.size() > 5) {
    std::fprintf(stderr,
                 "usage: screenshot_builder OUTPUT.png PROGRAM DATA_FOLDER FOLDER "
                 "[COMMAND_TEXT]\n");
    return 2;
  }
  const Program* program = FindProgram(arguments[1]);
  if (program == nullptr) {
    std::fprintf(stderr, "screenshot_builder: %s: no such program\n", arguments[1].c_str());
    return 2;
  }
  const console::ScreenImage screen =
      FirstScreen(*program, arguments[2], arguments[3], arguments.size() == 5 ? arguments[4] : "");
  std::vector<uint32_t> pixels(console::kFrameWidth * console::kFrameHeight);
  console::RenderFrame(screen, console::PcFont(), true, console::FramePixels(pixels));
  std::ofstream out(arguments[0], std::ios::binary);
  out << console::EncodePng(console::kFrameWidth, console::kFrameHeight, pixels);
  out.close();
  if (!out) {
    std::fprintf(stderr, "screenshot_builder: %s: cannot be written\n", arguments[0].c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace quarvel::packaging

int main(int argc, char** argv) {
  try {
    return quarvel::packaging::Build({argv + 1, argv + argc});
  } catch (const quarvel::console::PlatformError& error) {
    std::fprintf(stderr, "screenshot_builder: %s\n", error.message.c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screenshot_builder: %s\n", error.what());
    return 1;
  }
}
