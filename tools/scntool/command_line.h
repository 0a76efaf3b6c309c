#ifndef QUARVEL_TOOLS_SCNTOOL_COMMAND_LINE_H_
#define QUARVEL_TOOLS_SCNTOOL_COMMAND_LINE_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/scntool/art/art_import.h"

namespace quarvel::scntool {

struct ImportCommand {
  std::string art;
  std::optional<std::string> output;
  std::optional<int> top;  // 1-based
  bool split = false;
  std::optional<ArtFormat> format;
  bool force = false;
};

struct ExportCommand {
  std::string screen;
  std::string output;
  ArtFormat format = ArtFormat::kAnsi;  // kAnsi or kBin
  bool force = false;
};

struct PngCommand {
  std::string screen;
  std::optional<std::string> output;
  bool blink_shown = true;
  bool force = false;
};

struct ShowCommand {
  std::string screen;
};

struct SheetCommand {
  std::string show;
  std::optional<std::string> output;
  bool force = false;
};

struct HelpCommand {};
struct VersionCommand {};

// Wrong usage: what was wrong, for the line above the short usage text.
struct UsageError {
  std::string message;
};

using Command = std::variant<ImportCommand, ExportCommand, PngCommand, ShowCommand, SheetCommand,
                             HelpCommand, VersionCommand, UsageError>;

// "-" names standard input or output where a file is read or written.
inline constexpr std::string_view kStandardStream = "-";

// The arguments after the program's name.
Command ParseCommandLine(const std::vector<std::string>& arguments);

// The short usage text for wrong usage, the whole help text for --help, the line for
// --version.
std::string_view UsageText();
std::string_view HelpText();
std::string VersionText();

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_COMMAND_LINE_H_
