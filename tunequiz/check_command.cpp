#include "tunequiz/check_command.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/pc/cp437.h"
#include "console/scripted/scripted_console.h"
#include "tunequiz/question_check.h"
#include "tunequiz/tunequiz.h"

namespace quarvel::tunequiz {
namespace {

// The file's texts are PC characters; the terminal takes UTF-8.
std::string Utf8(const std::string& cp437) {
  std::string text;
  for (const char byte : cp437) {
    console::AppendUtf8(text, console::Cp437Glyph(static_cast<uint8_t>(byte)));
  }
  return text;
}

}  // namespace

int RunCheckCommand(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "%s: %s takes one question file\n", kProgram.name.c_str(), kCheckOption);
    return 2;
  }
  const std::string shown_name = argv[2];
  const std::filesystem::path file = std::filesystem::absolute(shown_name);
  // The file is looked up as the quiz looks up its own: by a DOS name in the current folder.
  console::HeadlessConsole headless(
      console::HeadlessSetup{.program_name = kProgram.name, .current_folder = file.parent_path()});
  const std::vector<Finding> findings =
      CheckQuestionFile(headless.console(), file.filename().string());
  for (const Finding& finding : findings) {
    const std::string place = finding.line > 0 ? ":" + std::to_string(finding.line) : "";
    std::printf("%s%s: %s\n", shown_name.c_str(), place.c_str(), Utf8(finding.text).c_str());
  }
  return findings.empty() ? 0 : 1;
}

}  // namespace quarvel::tunequiz
