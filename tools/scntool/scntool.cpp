/*
 * Carries out the parsed command and turns the outcome into an exit status. RunScntool answers
 * wrong usage itself and hands every other command to Runner through std::visit. Runner reads the
 * input, converts it in memory and only then writes, with "-" routed to the context's streams.
 * Results go to the context's out and remarks to its err, so piped output holds no notes. Failures
 * travel as FileFailure or PlatformError exceptions up to RunScntool, which prints them as one
 * line.
 */
#include "tools/scntool/scntool.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <variant>

#include "console/console.h"
#include "console/dos/dos_names.h"
#include "console/dos/host_files.h"
#include "console/pc/memory.h"
#include "console/png/png_writer.h"
#include "console/terminal/terminal_frontend.h"
#include "tools/scntool/art/art_export.h"
#include "tools/scntool/art/art_import.h"
#include "tools/scntool/art/contact_sheet.h"
#include "tools/scntool/art/picture.h"
#include "tools/scntool/art/screen_file.h"
#include "tools/scntool/art/screen_names.h"
#include "tools/scntool/command_line.h"
#include "tools/scntool/files.h"
#include "viewreel/show_format/show_format.h"

namespace quarvel::scntool {
namespace {

namespace fs = std::filesystem;

// A failure that names its file.
struct FileFailure {
  // The name as shown to the user, which may be "standard input" instead of a path.
  std::string file;
  std::string reason;
};

bool IsStandardStream(const fs::path& file) { return file == kStandardStream; }

std::string Named(const fs::path& file, std::string_view stream_name) {
  return IsStandardStream(file) ? std::string(stream_name) : file.string();
}

// Runs `work`, naming `file` in what fails.
template <typename Work>
auto AboutFile(const std::string& file, Work work) -> decltype(work()) {
  // Only ArtError is translated, because it carries a reason but no file. A FileFailure or
  // PlatformError thrown inside `work` passes through unchanged.
  try {
    return work();
  } catch (const ArtError& error) {
    throw FileFailure{file, error.what()};
  }
}

std::string EncodePicture(const Picture& picture) {
  return console::EncodePng(picture.width, picture.height, picture.pixels);
}

// Keeps only the stem, so the picture lands in the current folder, not beside its input:
// "art/LOGO.SCN" gives "LOGO.png".
fs::path DefaultPictureName(const fs::path& input) { return input.stem().string() + ".png"; }

// NAME.SCN's pages as NAME01.SCN, NAME02.SCN, ...
fs::path PageName(const fs::path& output, int page) {
  // Unlike DefaultPictureName this keeps the folder and the extension: "out/LOGO.SCN", page 2,
  // gives "out/LOGO02.SCN".
  return output.parent_path() /
         (output.stem().string() + PageNumber(page) + output.extension().string());
}

// Visitor with one overload for each Command alternative; std::visit does not compile if one is
// missing. It holds a reference to the context, which must outlive it.
class Runner {
 public:
  explicit Runner(const ToolContext& context) : context_(context) {}

  int operator()(const ImportCommand& command) const;
  int operator()(const ExportCommand& command) const;
  int operator()(const PngCommand& command) const;
  int operator()(const ShowCommand& command) const;
  int operator()(const SheetCommand& command) const;
  int operator()(const HelpCommand&) const { return Say(HelpText()); }
  int operator()(const VersionCommand&) const { return Say(VersionText()); }
  // RunScntool returns before visiting a UsageError; the overload is here because std::visit needs
  // it.
  int operator()(const UsageError&) const { return kExitUsage; }

 private:
  // An absolute path replaces the folder when joined with '/', so only relative names are taken
  // from the context's folder. Messages show the name as typed, not the resolved one.
  fs::path Resolve(const fs::path& path) const { return context_.folder / path; }
  int Say(std::string_view text) const {
    context_.out << text;
    return kExitDone;
  }

  std::vector<uint8_t> Read(const fs::path& file) const {
    return AboutFile(Named(file, "standard input"), [&] {
      return IsStandardStream(file) ? ReadInputStream(context_.in) : ReadInputFile(Resolve(file));
    });
  }
  console::ScreenImage ReadScreen(const fs::path& file) const;
  void CheckFree(const fs::path& file, bool force) const {
    if (IsStandardStream(file)) return;
    AboutFile(file.string(), [&] { CheckOutputFree(Resolve(file), force); });
  }
  // `force` has no meaning for standard output, which is written without a check.
  void Write(const fs::path& file, std::string_view bytes, bool force) const {
    if (IsStandardStream(file)) {
      context_.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return;
    }
    CheckFree(file, force);
    AboutFile(file.string(), [&] { WriteOutputFile(Resolve(file), bytes); });
  }
  void Note(const std::string& file, const std::string& note) const {
    context_.err << "scntool: " << file << ": " << note << '\n';
  }

  fs::path ScreenOutput(const ImportCommand& command, int pages) const;
  void WriteScreens(const ImportCommand& command, const std::vector<console::ScreenImage>& screens,
                    const fs::path& output) const;

  const ToolContext& context_;
};

console::ScreenImage Runner::ReadScreen(const fs::path& file) const {
  const std::vector<uint8_t> bytes = Read(file);
  const std::string name = Named(file, "standard input");
  const ScreenFile screen_file = AboutFile(name, [&] { return ParseScreenFile(bytes); });
  // A short screen file is accepted with a note rather than refused; ToScreen supplies the rest.
  if (!screen_file.Complete()) {
    Note(name, "holds " + std::to_string(screen_file.image.size()) + " of a screen's " +
                   std::to_string(console::kTextPageBytes) + " bytes; the rest is blank");
  }
  return screen_file.ToScreen();
}

// The screen file named by -o, or after the art; an -o that the editor would not find as a
// screen, or that is the art itself, only with --force.
fs::path Runner::ScreenOutput(const ImportCommand& command, int pages) const {
  if (!command.output) {
    // `pages` is 1 unless the art is split, so the name can be chosen with the page numbers in
    // mind.
    const std::string name = ScreenNameFor(command.art, pages);
    if (name.empty()) {
      throw FileFailure{command.art,
                        std::string(kNoScreenNameReason) + " (-o names the screen file)"};
    }
    return name + ".SCN";
  }
  const fs::path output = *command.output;
  // --force skips both the extension check and the check against the art itself.
  if (IsStandardStream(output) || command.force) return output;
  if (LowerExtension(output) != ".scn") {
    throw FileFailure{output.string(),
                      "does not end in .SCN, so viewreel would not find it as a screen "
                      "(--force writes it all the same)"};
  }
  std::error_code error;
  // The normalized paths catch spellings such as "./A.SCN" and "A.SCN"; fs::equivalent catches
  // links to the same file. When equivalent fails, for instance because the output does not exist
  // yet, it returns false and the output counts as a different file.
  if (!IsStandardStream(command.art) &&
      (Resolve(output).lexically_normal() == Resolve(command.art).lexically_normal() ||
       fs::equivalent(Resolve(output), Resolve(command.art), error))) {
    throw FileFailure{output.string(), "is the art file itself (--force replaces it)"};
  }
  return output;
}

int Runner::operator()(const ImportCommand& command) const {
  const std::vector<uint8_t> bytes = Read(command.art);
  const std::string art_name = Named(command.art, "standard input");
  const std::string extension = IsStandardStream(command.art) ? "" : LowerExtension(command.art);
  const ImportRequest request{.extension = extension,
                              .format = command.format,
                              .top_row = command.top.value_or(1),
                              .every_page = command.split};
  const ImportedArt art = AboutFile(art_name, [&] { return ImportArt(bytes, request); });
  for (const std::string& note : art.notes) Note(art_name, note);
  if (!command.split) {
    // The max lets art of height 0 through with the default row 1. With 30 rows, --top 30 is
    // accepted and --top 31 is refused.
    if (request.top_row > std::max(1, art.height)) {
      throw FileFailure{art_name, "--top " + std::to_string(request.top_row) +
                                      ": the art has only " + std::to_string(art.height) + " rows"};
    }
    // Said only when the user did not choose a row, so that rows left out are not lost unnoticed.
    // An explicit --top 1 stays silent.
    if (!command.top && art.height > kScreenRows) {
      Note(art_name, "rows 1-25 of its " + std::to_string(art.height) +
                         " are taken (--top or --split for the others)");
    }
  }
  const int pages = static_cast<int>(art.screens.size());
  // ScreenOutput is evaluated before WriteScreens starts, so a refused name stops the import
  // before anything is written.
  WriteScreens(command, art.screens, ScreenOutput(command, command.split ? pages : 1));
  return kExitDone;
}

// Every page is checked and made ready beside its target before the first is replaced, so
// that a page that cannot be written leaves all of them as they were. The names written are
// said; a name the editor cannot take (from -o) is noted.
void Runner::WriteScreens(const ImportCommand& command,
                          const std::vector<console::ScreenImage>& screens,
                          const fs::path& output) const {
  // Only screens[0] is needed: the parser refuses --split with "-o -", so there is one screen
  // here.
  if (IsStandardStream(output)) return Write(output, ComposeScreenFile(screens[0]), true);
  const int pages = static_cast<int>(screens.size());
  std::vector<fs::path> files;
  for (int page = 1; page <= pages; ++page) {
    // Split art gets a page number even when it has a single page: NAME01.SCN.
    files.push_back(command.split ? PageName(output, page) : output);
    CheckFree(files.back(), command.force);
  }
  // A deque builds each element in place and never moves the earlier ones as it grows, so
  // PreparedReplacement need not be movable.
  std::deque<console::PreparedReplacement> prepared;
  for (int page = 1; page <= pages; ++page) {
    prepared.emplace_back(Resolve(files[page - 1]), ComposeScreenFile(screens[page - 1]));
    if (!prepared.back().failure().empty()) {
      throw FileFailure{files[page - 1].string(), prepared.back().failure()};
    }
  }
  for (int page = 1; page <= pages; ++page) {
    const fs::path& file = files[page - 1];
    if (std::optional<std::string> failure = prepared[page - 1].Replace()) {
      throw FileFailure{file.string(), *failure};
    }
    // Printed after each replacement, so if a later page fails, the names already printed are
    // those that were replaced.
    context_.out << file.string() << '\n';
    if (!viewreel::IsTypableScreenName(file.stem().string())) {
      Note(file.string(),
           "viewreel cannot take " + file.stem().string() +
               " as a screen name (at most 26 letters, digits and / : ; < = > ? @ [ \\); "
               "-o gives the screen file another name");
    }
  }
}

int Runner::operator()(const ExportCommand& command) const {
  const console::ScreenImage screen = ReadScreen(command.screen);
  // A failure while encoding is reported against the screen file, the input, not against the
  // output.
  const std::string art = AboutFile(Named(command.screen, "standard input"), [&] {
    return command.format == ArtFormat::kBin ? ExportBin(screen, context_.today)
                                             : ExportAnsi(screen, context_.today);
  });
  Write(command.output, art, command.force);
  return kExitDone;
}

int Runner::operator()(const PngCommand& command) const {
  const console::ScreenImage screen = ReadScreen(command.screen);
  const fs::path output =
      command.output ? fs::path(*command.output) : DefaultPictureName(command.screen);
  Write(output, EncodePicture(ScreenPicture(screen, command.blink_shown)), command.force);
  return kExitDone;
}

int Runner::operator()(const ShowCommand& command) const {
  context_.out << console::ScreenForStandardOutput(ReadScreen(command.screen));
  return kExitDone;
}

int Runner::operator()(const SheetCommand& command) const {
  const std::vector<uint8_t> bytes = Read(command.show);
  const std::string show_name = Named(command.show, "standard input");
  const viewreel::ShowTable table = viewreel::ParseShowFile(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // A table without entries is treated as a failed parse, so no empty sheet is drawn.
  if (table.count == 0) {
    throw FileFailure{show_name,
                      "not a show file with entries (one line of 30-character records and a "
                      "count check)"};
  }
  // Screens are looked up beside the show file; a show from standard input has no folder, so the
  // context's folder is used.
  const fs::path show_folder =
      IsStandardStream(command.show) ? context_.folder : Resolve(command.show).parent_path();
  // parent_path is empty for a bare name joined to an empty folder; "." then names the same place.
  const console::DosNames names(show_folder.empty() ? fs::path(".") : show_folder, {}, {});
  const std::vector<SheetTile> tiles = ShowTiles(table, names);
  const fs::path output =
      command.output ? fs::path(*command.output) : DefaultPictureName(command.show);
  // The sheet is written before the missing screens are reported, so the user gets the picture
  // even when the exit status is a failure.
  Write(output, EncodePicture(ContactSheet(tiles)), command.force);
  int status = kExitDone;
  for (const SheetTile& tile : tiles) {
    // A tile without a screen is one that could not be loaded; `trouble` says why. An entry with a
    // blank name is reported by its number alone.
    if (tile.screen) continue;
    const std::string screen = viewreel::Trimmed(tile.name);
    Note(show_name, "entry " + std::to_string(tile.entry) +
                        (screen.empty() ? "" : " (" + screen + ".SCN)") + ": " + tile.trouble);
    status = kExitFailed;
  }
  return status;
}

}  // namespace

int RunScntool(const std::vector<std::string>& arguments, const ToolContext& context) {
  const Command command = ParseCommandLine(arguments);
  if (const auto* usage = std::get_if<UsageError>(&command)) {
    context.err << "scntool: " << usage->message << '\n' << UsageText();
    return kExitUsage;
  }
  // Stays at failure when an exception cuts the visit short; only a completed visit replaces it.
  int status = kExitFailed;
  try {
    status = std::visit(Runner(context), command);
  } catch (const FileFailure& failure) {
    context.err << "scntool: " << failure.file << ": " << failure.reason << '\n';
  } catch (const console::PlatformError& error) {
    context.err << "scntool: " << error.message << '\n';
  }
  // Cleared so that a leftover value from earlier work is not reported as the reason. If the
  // stream had already failed, the flush may set no errno, and the general text is used.
  errno = 0;
  // Buffered output can fail as late as this flush, so a full disk or closed pipe turns a finished
  // command into a failure.
  if (!context.out.flush()) {
    const int error = errno;
    context.err << "scntool: standard output: "
                << (error != 0 ? std::strerror(error) : "cannot be written") << '\n';
    return kExitFailed;
  }
  return status;
}

}  // namespace quarvel::scntool
