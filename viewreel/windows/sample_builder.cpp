// Writes the sample show SAMPLE into the current folder. Its screens are drawn as art in
// samples/ and made into screen files by scntool (see CMakeLists.txt).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/dos/host_files.h"
#include "viewreel/show_file.h"

namespace quarvel::viewreel::windows {
namespace {

struct SampleEntry {
  const char* name;
  const char* letter;
  const char* number;
  const char* colour;
};

bool BuildSampleShow() {
  const std::vector<SampleEntry> entries = {
      {"WELCOME", "A", "5", "1"}, {"KEYS", "B", "10", "3"},  {"HOWTO01", "C", "7", "2"},
      {"HOWTO02", "C", "8", "2"}, {"THEEND", "D", "3", "4"},
  };
  ShowTable show;
  for (const SampleEntry& entry : entries) {
    show.entries[++show.count] = {entry.name, entry.letter, entry.number, entry.colour, 4};
  }
  const std::string file = ShowFileName("SAMPLE");
  if (std::optional<std::string> failure =
          console::ReplaceFileContent(file, ComposeShowFile(show, '0'))) {
    std::fprintf(stderr, "sample builder: %s: %s\n", file.c_str(), failure->c_str());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace quarvel::viewreel::windows

int main() { return quarvel::viewreel::windows::BuildSampleShow() ? 0 : 1; }
