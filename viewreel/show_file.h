#ifndef QUARVEL_VIEWREEL_SHOW_FILE_H_
#define QUARVEL_VIEWREEL_SHOW_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "viewreel/show_format/show_format.h"

namespace quarvel::viewreel {

// The show file is in the current folder.
void LoadShowFile(console::Console& console, std::string_view show_name, ShowTable& table);
// Replaces the show file (atomically where its folder allows, see Console::SaveFile); a
// failure is the platform's error report.
void SaveShowFile(console::Console& console, std::string_view show_name, const ShowTable& table,
                  char mode_digit);

// A damaged show file is kept as NAME.BAK, as DOS editors keep the file a save replaces; a
// file larger than this is no show file and is not copied.
inline constexpr std::size_t kLargestBackupBytes = std::size_t{1} << 20;
std::string BackupFileName(std::string_view show_name);
// Copies the show file's bytes, as they are on disk, into NAME.BAK beside it; a failure (or
// a larger file) is the platform's error report.
void KeepShowBackup(console::Console& console, std::string_view show_name);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SHOW_FILE_H_
