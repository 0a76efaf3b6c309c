#include "viewreel/show_file.h"

#include <algorithm>
#include <vector>

namespace quarvel::viewreel {

void LoadShowFile(console::Console& console, std::string_view show_name, ShowTable& table) {
  console::TextFile file = console.OpenTextForReading(ShowFileName(show_name));
  // A file without any line is a sequence without entries, not a reason to stop.
  std::string line = file.AtEnd() ? std::string() : file.ReadLine();
  file.Close();
  // The line ends at its first CR, even where no LF follows it.
  line.resize(std::min(line.size(), line.find('\r')));
  // Replaces the whole table, even when the line is refused.
  table = ParseShowLine(line);
}

void SaveShowFile(console::Console& console, std::string_view show_name, const ShowTable& table,
                  char mode_digit) {
  console.SaveFile(ShowFileName(show_name), ComposeShowFile(table, mode_digit));
}

std::string BackupFileName(std::string_view show_name) { return std::string(show_name) + ".BAK"; }

void KeepShowBackup(console::Console& console, std::string_view show_name) {
  const std::string file_name = ShowFileName(show_name);
  const std::vector<uint8_t> bytes = console.ReadFileStart(file_name, kLargestBackupBytes + 1);
  if (bytes.size() > kLargestBackupBytes) {
    console.Fail(file_name, "too large to keep as " + BackupFileName(show_name));
  }
  console.SaveFile(BackupFileName(show_name),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace quarvel::viewreel
