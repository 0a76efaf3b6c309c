// Draws the sample screens, writes them as screen files into the current folder, and writes
// the sample show SAMPLE that names them.
#include <cstdio>
#include <string>
#include <vector>

#include "viewreel/show_file.h"
#include "viewreel/windows/painter.h"

namespace quarvel::viewreel::windows {
namespace {

constexpr uint16_t kWriteWithHeader = 11;
constexpr uint16_t kScreenBytes = 4000;

void Band(Painter& p, int row, uint16_t attribute) { p.Repeat(row, 3, 76, '\xB2', attribute); }

void DrawWelcome(Painter& p) {
  p.Clear(0x17);
  p.Frame(kFullScreen, 0x1F, kDoubleFrame);
  Band(p, 3, 0x13);
  p.Centred(6, 1, 80, "Q   U   A   R   V   E   L", 0x1E);
  p.Centred(8, 1, 80, "A sample show", 0x1F);
  const std::vector<std::string> lines = {
      "This show has three screens. Each entry of a show names a screen file,",
      "a memory image of a whole text screen like this one, and carries a",
      "letter, a number and a colour.",
      "",
      "In the editor, move to the number column of an entry (Left from the",
      "screen name) and press Enter to see its screen; any key brings the",
      "list back.",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.Text(11 + static_cast<int>(i), 6, lines[i], 0x17);
  }
  Band(p, 22, 0x13);
}

void DrawKeys(Painter& p) {
  p.Clear(0x07);
  p.Frame(kFullScreen, 0x0B, kSingleFrame, " The editor's keys ");
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"Up, Down", "move from entry to entry"},
      {"Left, Right", "move from field to field"},
      {"PgUp, PgDn", "move a page of 16 entries"},
      {"Home, End", "go to the first or the last entry"},
      {"Enter", "edit the field, or preview the screen"},
      {"Ins", "insert a new entry at the cursor"},
      {"Del", "delete the entry at the cursor"},
      {"Esc", "the menu: save and leave, leave, or go on"},
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int row = 5 + 2 * static_cast<int>(i);
    p.Text(row, 12, keys[i].first, 0x0E);
    p.Text(row, 28, keys[i].second, 0x07);
  }
  p.Centred(23, 1, 80, "A new entry takes the letter, number and colour of the one before it.",
            0x03);
}

void DrawEnd(Painter& p) {
  p.Clear(0x4F);
  p.Frame({4, 15, 21, 66}, 0x4E, kDoubleFrame);
  p.Fill({5, 16, 20, 65}, ' ', 0x0F);
  p.Centred(9, 16, 65, "The end of the sample show", 0x0E);
  p.Centred(12, 16, 65, "Esc in the editor opens its menu:", 0x0F);
  p.Centred(13, 16, 65, "save and leave, leave without saving,", 0x0F);
  p.Centred(14, 16, 65, "or go back to the list.", 0x0F);
  p.Centred(17, 16, 65, "Quarvel", 0x0B);
}

struct SampleScreen {
  const char* name;
  void (*draw)(Painter&);
  const char* letter;
  const char* number;
  const char* colour;
};

bool BuildSamples() {
  const std::vector<SampleScreen> screens = {
      {"WELCOME", DrawWelcome, "A", "5", "1"},
      {"KEYS", DrawKeys, "B", "10", "3"},
      {"THEEND", DrawEnd, "C", "3", "4"},
  };
  Painter p;
  ShowTable show;
  for (const SampleScreen& screen : screens) {
    screen.draw(p);
    const std::string file_name = std::string(screen.name) + ".SCN";
    if (!p.WriteBlock(file_name, kWriteWithHeader, console::kColourVideoSegment, kScreenBytes)) {
      std::fprintf(stderr, "sample builder: %s could not be written\n", file_name.c_str());
      return false;
    }
    ShowEntry& entry = show.entries[++show.count];
    entry = {screen.name, screen.letter, screen.number, screen.colour, 4};
  }
  SaveShowFile(p.console(), "SAMPLE", show, '0');
  return true;
}

}  // namespace
}  // namespace quarvel::viewreel::windows

int main() { return quarvel::viewreel::windows::BuildSamples() ? 0 : 1; }
