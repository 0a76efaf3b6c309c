/*
 * Turns a show in a folder into two things: a zip of the show with the screens it names, and a
 * contact sheet with a line of text for each tile. Both paths read the show file whole, parse it
 * into a table and look its screens up through a DosNames built on the same folder. A screen that
 * can't be found doesn't stop the zip, but a file that fails to read ends the call with a
 * std::runtime_error.
 */
#include "web/show_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "console/dos/dos_names.h"
#include "console/dos/host_files.h"
#include "console/pc/cp437.h"
#include "tools/scntool/art/contact_sheet.h"
#include "viewreel/show_format/show_format.h"
#include "web/zip_archive.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;

// Far more than a show or a screen file holds.
constexpr std::size_t kLargestFile = 1 << 20;

struct FolderBytes {
  std::string bytes;
  std::time_t modified = 0;
};

FolderBytes ReadWhole(const fs::path& path) {
  std::vector<uint8_t> bytes;
  // Asking for one byte past the limit tells a file of exactly 1,048,576 bytes, which passes, from
  // a longer one, which is refused rather than packed cut short.
  std::optional<std::string> failure = console::ReadStartOfFile(path, kLargestFile + 1, bytes);
  if (!failure && bytes.size() > kLargestFile) failure = "too large for a show's file";
  if (failure) throw std::runtime_error(path.filename().string() + ": " + *failure);
  struct stat status {};
  ::stat(path.c_str(), &status);
  return {std::string(bytes.begin(), bytes.end()), status.st_mtime};
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& listed) { return console::SameDosName(listed, name); });
}

}  // namespace

ShowArchiveFile ShowArchive(const fs::path& folder, std::string_view show_file) {
  const console::DosNames names(folder, {}, {});
  const FolderBytes show = ReadWhole(folder / show_file);
  StoredZip zip;
  zip.Add(show_file, show.bytes, show.modified);
  const viewreel::ShowTable table = viewreel::ParseShowFile(show.bytes);
  std::vector<std::string> seen;  // the screens in the archive or missing so far
  ShowArchiveFile archive;
  // Entries are numbered from 1, so the last one is at table.count itself.
  for (int k = 1; k <= table.count; ++k) {
    const std::string& name = table.entries[k].name;
    if (name.empty() || name[0] == ' ') continue;
    const std::string screen = viewreel::ScreenFileOf(name);
    const console::MappedName file = names.ForReading(screen);
    // A found file goes by its name on disk, so entries that spell it differently still count as
    // one screen.
    const std::string listed = file.error == 0 ? file.path.filename().string() : screen;
    if (Listed(seen, listed)) continue;
    // Noted before the error check, so a missing screen named by several entries is also reported
    // once.
    seen.push_back(listed);
    if (file.error != 0) {
      archive.missing.push_back(screen);
      continue;
    }
    const FolderBytes bytes = ReadWhole(file.path);
    zip.Add(listed, bytes.bytes, bytes.modified);
  }
  if (!archive.missing.empty()) {
    std::string lines;
    for (const std::string& screen : archive.missing) lines += screen + "\r\n";
    zip.Add(kMissingList, lines, std::time(nullptr));
  }
  archive.zip = zip.Finish();
  return archive;
}

ShowSheet SheetOfShow(const fs::path& folder, std::string_view show_file) {
  const console::DosNames names(folder, {}, {});
  const viewreel::ShowTable table = viewreel::ParseShowFile(ReadWhole(folder / show_file).bytes);
  if (table.count == 0) throw std::runtime_error(std::string(show_file) + ": no entries to show");
  const std::vector<scntool::SheetTile> tiles = scntool::ShowTiles(table, names);
  ShowSheet sheet{scntool::ContactSheet(tiles), {}};
  for (const scntool::SheetTile& tile : tiles) {
    std::string words = "entry " + std::to_string(tile.entry);
    for (const std::string& field : {tile.name, tile.letter, tile.number, tile.colour}) {
      const std::string trimmed = viewreel::Trimmed(field);
      // Blank fields are skipped whole, so they leave no doubled spaces: "entry 3", then "A",
      // gives "entry 3 A".
      if (!trimmed.empty()) words += " " + trimmed;
    }
    if (!tile.screen) words += ": " + tile.trouble;
    // Converted once the line is complete, since the fields are still in code page 437 until here.
    sheet.tiles.push_back(console::Cp437ToUtf8(words));
  }
  return sheet;
}

}  // namespace quarvel::web
