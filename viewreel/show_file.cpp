#include "viewreel/show_file.h"

#include <algorithm>

namespace quarvel::viewreel {

void LoadShowFile(console::Console& console, std::string_view show_name, ShowTable& table) {
  console::TextFile file = console.OpenTextForReading(ShowFileName(show_name));
  // A file without any line is a sequence without entries, not a reason to stop.
  std::string line = file.AtEnd() ? std::string() : file.ReadLine();
  file.Close();
  // The line ends at its first CR, even where no LF follows it.
  line.resize(std::min(line.size(), line.find('\r')));
  table = ParseShowLine(line);
}

void SaveShowFile(console::Console& console, std::string_view show_name, const ShowTable& table,
                  char mode_digit) {
  console.SaveFile(ShowFileName(show_name), ComposeShowFile(table, mode_digit));
}

}  // namespace quarvel::viewreel
