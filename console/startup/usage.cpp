/*
 * Answers a command line that holds one option, --help or --version, with finished text made from
 * the program's ProgramInfo; any other yields nullopt. Nothing is printed here: the caller gets
 * the text.
 */
#include "console/startup/usage.h"

namespace quarvel::console {
namespace {

std::string Version(const ProgramInfo& info) {
  return info.name + " (Quarvel) " + QUARVEL_VERSION + "\n";
}

std::string Help(const ProgramInfo& info) {
  std::string text = info.name + " " + QUARVEL_VERSION + ": " + info.about + "\n";
  text += "Usage: " + (info.command_line.empty() ? info.name : info.command_line) + "\n";
  text += "       " + info.name + " --help | --version\n";
  text += "Keys: " + info.keys + "\n";
  text +=
      "Settings: QUARVEL_DISPLAY=terminal|window|headless (a terminal needs 80 x 25)\n"
      "          QUARVEL_SOUND=auto|off|wav:PATH\n";
  for (const std::string& setting : info.settings) text += "          " + setting + "\n";
  text += "Manual: man 6 " + info.name + "\n";
  return text;
}

}  // namespace

std::optional<std::string> HelpOrVersion(const std::vector<std::string>& arguments,
                                         const ProgramInfo& info) {
  // arguments[0] is the program's own name, so size 2 means one option exactly; "--help more" has
  // size 3 and is left to the program.
  if (arguments.size() != 2) return std::nullopt;
  if (arguments[1] == "--help") return Help(info);
  if (arguments[1] == "--version") return Version(info);
  return std::nullopt;
}

}  // namespace quarvel::console
