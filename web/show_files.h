#ifndef QUARVEL_WEB_SHOW_FILES_H_
#define QUARVEL_WEB_SHOW_FILES_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scntool/art/picture.h"

// What the files panel makes of a whole show in the programs' folder: one download of it
// and its contact sheet. The show's screens are found as the editor finds them.
namespace quarvel::web {

// The name of the list of missing screens inside a show's archive.
inline constexpr std::string_view kMissingList = "MISSING.TXT";

// A zip archive of the show file `show_file` (its name in `folder`) and each screen file its
// entries name, under their names in the folder, byte for byte; the screens named that are
// not there are listed in MISSING.TXT, one a line (CR LF). A std::runtime_error when a file
// cannot be read.
struct ShowArchiveFile {
  std::string zip;
  std::vector<std::string> missing;  // in the PC's characters, as MISSING.TXT lists them
};
ShowArchiveFile ShowArchive(const std::filesystem::path& folder, std::string_view show_file);

// `scntool sheet`'s picture of the show, and what each tile shows, in words (UTF-8). A
// std::runtime_error when the show cannot be read or has no entries.
struct ShowSheet {
  scntool::Picture picture;
  std::vector<std::string> tiles;
};
ShowSheet SheetOfShow(const std::filesystem::path& folder, std::string_view show_file);

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_SHOW_FILES_H_
