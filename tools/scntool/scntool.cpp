#include "tools/scntool/scntool.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <variant>

#include "console/console.h"
#include "console/dos/dos_names.h"
#include "console/terminal/terminal_description.h"
#include "tools/scntool/art_export.h"
#include "tools/scntool/art_import.h"
#include "tools/scntool/command_line.h"
#include "tools/scntool/contact_sheet.h"
#include "tools/scntool/files.h"
#include "tools/scntool/picture.h"
#include "tools/scntool/terminal_show.h"
#include "viewreel/show_file.h"

namespace quarvel::scntool {
namespace {

namespace fs = std::filesystem;

// A failure that names its file.
struct FileFailure {
  std::string file;
  std::string reason;
};

// Runs `work`, naming `file` in what fails.
template <typename Work>
auto AboutFile(const fs::path& file, Work work) -> decltype(work()) {
  try {
    return work();
  } catch (const ArtError& error) {
    throw FileFailure{file.string(), error.what()};
  }
}

class Runner {
 public:
  explicit Runner(const ToolContext& context) : context_(context) {}

  void operator()(const ImportCommand& command) const;
  void operator()(const ExportCommand& command) const;
  void operator()(const PngCommand& command) const;
  void operator()(const ShowCommand& command) const;
  void operator()(const SheetCommand& command) const;
  void operator()(const HelpCommand&) const { context_.out << HelpText(); }
  void operator()(const UsageError&) const {}

 private:
  fs::path Resolve(const fs::path& path) const { return context_.folder / path; }

  std::vector<uint8_t> Read(const fs::path& file) const {
    return AboutFile(file, [&] { return ReadInputFile(Resolve(file)); });
  }
  Screen ReadScreen(const fs::path& file) const {
    const std::vector<uint8_t> bytes = Read(file);
    const ScreenFile screen_file = AboutFile(file, [&] { return ParseScreenFile(bytes); });
    if (!screen_file.Complete()) {
      Note(file, "holds " + std::to_string(screen_file.image.size()) + " of a screen's " +
                     std::to_string(kScreenBytes) + " bytes; the rest is blank");
    }
    return screen_file.ToScreen();
  }
  void CheckFree(const fs::path& file, bool force) const {
    AboutFile(file, [&] { CheckOutputFree(Resolve(file), force); });
  }
  void Write(const fs::path& file, std::string_view bytes, bool force) const {
    CheckFree(file, force);
    AboutFile(file, [&] { WriteOutputFile(Resolve(file), bytes); });
  }
  void Note(const fs::path& file, const std::string& note) const {
    context_.err << "scntool: " << file.string() << ": " << note << '\n';
  }

  void WritePages(const ImportCommand& command, const Canvas& canvas, const fs::path& output) const;
  void WriteScreen(const fs::path& file, const Screen& screen, bool force) const;

  const ToolContext& context_;
};

// The art's name in capitals, as the editor's screen names are.
fs::path DefaultScreenName(const fs::path& art) {
  std::string stem = art.stem().string();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return stem + ".SCN";
}

fs::path DefaultPictureName(const fs::path& input) { return input.stem().string() + ".png"; }

// NAME.SCN's pages as NAME01.SCN, NAME02.SCN, ...
fs::path PageName(const fs::path& output, int page) {
  const std::string number = (page < 10 ? "0" : "") + std::to_string(page);
  return output.parent_path() / (output.stem().string() + number + output.extension().string());
}

void Runner::operator()(const ImportCommand& command) const {
  const std::vector<uint8_t> bytes = Read(command.art);
  const ImportedArt art = AboutFile(
      command.art, [&] { return ImportArt(bytes, LowerExtension(command.art), command.format); });
  for (const std::string& note : art.notes) Note(command.art, note);
  const fs::path output =
      command.output ? fs::path(*command.output) : DefaultScreenName(command.art);
  if (command.split) return WritePages(command, art.canvas, output);
  const int height = art.canvas.height();
  const int top = command.top.value_or(1);
  if (top > std::max(1, height)) {
    throw FileFailure{command.art, "--top " + std::to_string(top) + ": the art has only " +
                                       std::to_string(height) + " rows"};
  }
  if (!command.top && height > kScreenRows) {
    Note(command.art, "rows 1-25 of its " + std::to_string(height) +
                          " are taken (--top or --split for the others)");
  }
  WriteScreen(output, art.canvas.Page(top - 1), command.force);
}

// A screen file is written for a show; the editor only takes some names.
void Runner::WriteScreen(const fs::path& file, const Screen& screen, bool force) const {
  Write(file, ComposeScreenFile(screen), force);
  if (!viewreel::IsTypableScreenName(file.stem().string())) {
    Note(file, "viewreel cannot take " + file.stem().string() +
                   " as a screen name (at most 26 letters, digits and / : ; < = > ? @ [ \\); "
                   "-o gives the screen file another name");
  }
}

// Every page is checked before any is written, so that a refusal leaves none behind.
void Runner::WritePages(const ImportCommand& command, const Canvas& canvas,
                        const fs::path& output) const {
  const int pages = canvas.PageCount();
  for (int page = 1; page <= pages; ++page) CheckFree(PageName(output, page), command.force);
  for (int page = 1; page <= pages; ++page) {
    const fs::path name = PageName(output, page);
    WriteScreen(name, canvas.Page((page - 1) * kScreenRows), command.force);
    context_.out << name.string() << '\n';
  }
}

void Runner::operator()(const ExportCommand& command) const {
  const Screen screen = ReadScreen(command.screen);
  const std::string art =
      LowerExtension(command.output) == ".bin"
          ? ExportBin(screen)
          : AboutFile(command.screen, [&] { return ExportAnsi(screen, context_.today); });
  Write(command.output, art, command.force);
}

void Runner::operator()(const PngCommand& command) const {
  const Screen screen = ReadScreen(command.screen);
  const fs::path output =
      command.output ? fs::path(*command.output) : DefaultPictureName(command.screen);
  Write(output, EncodePicture(ScreenPicture(screen, command.blink_shown)), command.force);
}

void Runner::operator()(const ShowCommand& command) const {
  const console::ColourDepth depth = console::DescribeTerminalForOutput();
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
      size.ws_col > 0 && size.ws_col < kScreenColumns) {
    throw console::UnusableTerminal("is " + std::to_string(size.ws_col) +
                                    " columns wide; a screen needs " +
                                    std::to_string(kScreenColumns));
  }
  context_.out << ScreenForTerminal(ReadScreen(command.screen), depth);
}

// The screen of an entry: its name up to the first space, ".SCN", found beside the show as
// the editor finds it (letter case aside).
SheetTile TileFor(const viewreel::ShowEntry& entry, int number, const console::DosNames& names) {
  SheetTile tile{number, entry.name, entry.letter, entry.number, entry.colour, std::nullopt, ""};
  const std::string name = entry.name.substr(0, entry.name.find(' '));
  if (name.empty()) {
    tile.trouble = "no screen name";
    return tile;
  }
  const console::MappedName file = names.ForReading(name + ".SCN");
  if (file.error != 0) {
    tile.trouble = "not found";
    return tile;
  }
  try {
    const ScreenFile screen_file = ParseScreenFile(ReadInputFile(file.path));
    if (screen_file.Complete()) {
      tile.screen = screen_file.ToScreen();
    } else {
      tile.trouble = "short: " + std::to_string(screen_file.image.size()) + " of " +
                     std::to_string(kScreenBytes) + " bytes";
    }
  } catch (const ArtError& error) {
    tile.trouble = error.what();
  }
  return tile;
}

void Runner::operator()(const SheetCommand& command) const {
  const std::vector<uint8_t> bytes = Read(command.show);
  std::string line(bytes.begin(), bytes.end());
  line.resize(std::min(line.size(), line.find_first_of("\r\n")));
  const viewreel::ShowTable table = viewreel::ParseShowLine(line);
  if (table.count == 0) {
    throw FileFailure{command.show,
                      "not a show file with entries (one line of 30-character records and a "
                      "count check)"};
  }
  const fs::path show_folder = Resolve(command.show).parent_path();
  const console::DosNames names(show_folder.empty() ? fs::path(".") : show_folder, {}, {});
  std::vector<SheetTile> tiles;
  for (int k = 1; k <= table.count; ++k) tiles.push_back(TileFor(table.entries[k], k, names));
  const fs::path output =
      command.output ? fs::path(*command.output) : DefaultPictureName(command.show);
  Write(output, EncodePicture(ContactSheet(tiles)), command.force);
}

}  // namespace

int RunScntool(const std::vector<std::string>& arguments, const ToolContext& context) {
  const Command command = ParseCommandLine(arguments);
  if (const auto* usage = std::get_if<UsageError>(&command)) {
    context.err << "scntool: " << usage->message << '\n' << UsageText();
    return kExitUsage;
  }
  try {
    std::visit(Runner(context), command);
    return kExitDone;
  } catch (const FileFailure& failure) {
    context.err << "scntool: " << failure.file << ": " << failure.reason << '\n';
  } catch (const console::PlatformError& error) {
    context.err << "scntool: " << error.message << '\n';
  }
  return kExitFailed;
}

}  // namespace quarvel::scntool
