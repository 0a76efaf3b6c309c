// Every program's screens as the terminal display draws them, read back through a terminal
// emulator model: after every update the terminal shows exactly the PC's screen (each cell's
// glyph, its colours, bold, blink and reverse as the terminal's colours allow, the cursor),
// centred in the same black, through resizes and a terminal too small for it, on each kind of
// terminal the suite meets.
#include "console/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/pc/cp437.h"
#include "console/runtime/keys.h"
#include "console/scripted/scripted_console.h"
#include "console/terminal/palette.h"
#include "console/terminal/screen_text.h"
#include "hub/hub.h"
#include "letmix2/letmix2.h"
#include "tests/console/terminal/painter_for.h"
#include "tests/temp_folder.h"
#include "tests/vt_screen.h"
#include "tunequiz/tunequiz.h"
#include "viewreel/show_file.h"
#include "viewreel/viewreel.h"

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

// The programs read their data here, but the samples are copied out, so that no run has the
// build's own folder as its current one.
const fs::path kData = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";

// One program run: what to start, its command text, and the keys to play to it in order. An entry
// of keys may hold several characters, as "AB" does.
struct ProgramScript {
  const char* name;
  std::function<void(Console&)> run;
  std::string command_text;
  std::vector<std::string> keys;
};

// A show long enough for the list to scroll.
void WriteLongShow(const TempFolder& folder) {
  // Entries are filled from index 1, so the count is also the last index in use. Their fields vary
  // with k to make neighbouring rows differ: entry 10 gets "SCREEN10", "B", "10" and "2".
  viewreel::ShowTable table;
  for (int k = 1; k <= 30; ++k) {
    table.entries[k] = {"SCREEN" + std::to_string(k),
                        std::string(1, static_cast<char>('A' + k % 9)), std::to_string(k),
                        std::to_string(k % 8), 4};
  }
  table.count = 30;
  folder.Write("LONG.shw", viewreel::ComposeShowFile(table, '1'));
}

std::vector<ProgramScript> Programs() {
  // Twenty Down keys walk into the list before the paging and editing keys. The literals below are
  // wrapped in std::string because the loop can deduce its list only from elements of one type.
  const std::vector<std::string> downs(20, kKeyDown);
  std::vector<std::string> long_show = downs;
  for (const std::string& key :
       {kKeyPgDn, kKeyPgUp, kKeyUp, kKeyUp, kKeyEnd, kKeyHome, kKeyEnter, std::string("AB"),
        kKeyBackspace, kKeyEnter, std::string("Y"), kKeyIns, kKeyDel, kKeyEsc}) {
    long_show.push_back(key);
  }
  return {
      {"viewreel SAMPLE",
       viewreel::Run,
       "SAMPLE",
       {kKeyLeft, kKeyEnter, "x", kKeyRight, kKeyDown, kKeyLeft, kKeyEnter, "x", kKeyEsc}},
      {"viewreel LONG", viewreel::Run, "LONG", long_show},
      {"tunequiz", tunequiz::Run, "", {" ", " ", " ", " ", " ", "x", "a", " ", " ", "1", "2"}},
      {"letmix2",
       letmix2::Run,
       "",
       {"9", "1", kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeyLeft, kKeyUp, kKeyUp, kKeyEsc, "2",
        kKeyDown, kKeyEsc}},
      {"HUBSTART", hub::Run, "", {"x", "1", "2", "3"}},
  };
}

// The screens the program showed, one for each update that changed something.
std::vector<ScreenImage> ScreensOf(const ProgramScript& program) {
  // Each run gets a fresh folder, so nothing one program writes there reaches the next. LONG.shw
  // must be in it before the run that names LONG.
  TempFolder folder;
  for (const auto& sample : fs::directory_iterator(kData / "samples")) {
    fs::copy_file(sample.path(), folder.path() / sample.path().filename());
  }
  WriteLongShow(folder);
  HeadlessSetup setup{.command_text = program.command_text,
                      .data_folder = kData,
                      .data_file_names = {"viewreel.wnd", "tunequiz.i", "tunequiz.ii"},
                      .current_folder = folder.path()};
  for (const std::string& key : program.keys) setup.script.push_back({key, 1.5});
  HeadlessConsole headless(std::move(setup));
  // Running out of keys, ending and handing over to another program are all normal ends of a run,
  // and the screens shown until then still count. Any other exception goes on to fail the test.
  try {
    program.run(headless.console());
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded&) {
  } catch (const ProgramReplaced&) {
  }
  return headless.PresentedScreens();
}

// The colours come from StyleFor at the terminal's own depth, so a comparison asks whether the
// right style reached the right cell; the palette has its own tests.
VtScreen::Cell CellIn(uint8_t character, uint8_t attribute, ColourDepth depth) {
  const TerminalStyle style = StyleFor(attribute, depth);
  return {.character = Cp437Glyph(character),
          .foreground = style.foreground,
          .background = style.background,
          .bold = style.bold,
          .blink = style.blink,
          .reverse = style.reverse};
}

// What the terminal should show at (row, column), both from 0.
VtScreen::Cell Expected(const ScreenImage& screen, TerminalSize size, ColourDepth depth, int row,
                        int column) {
  // Integer division leaves an odd row or column below or to the right. With a 25 x 80 screen, 31
  // rows by 100 columns give top 3 and left 10, while 26 by 81 give 0 and 0.
  const int top = (size.rows - kTerminalRows) / 2;
  const int left = (size.columns - kTerminalColumns) / 2;
  const int width = CellWidth(screen);
  if (row < top || row >= top + kTerminalRows || column < left ||
      column >= left + kTerminalColumns) {
    return CellIn(' ', 0x07, depth);
  }
  // PC rows and columns count from 1. With 40 columns and left 10, terminal column 13 is 3 / 2 + 1
  // = PC column 2, and the odd remainder makes it the right half.
  const int pc_row = row - top + 1;
  const int pc_column = (column - left) / width + 1;
  const uint8_t character = screen.Character(pc_row, pc_column);
  const uint8_t attribute = screen.Attribute(pc_row, pc_column);
  if (width == 1) return CellIn(character, attribute, depth);
  const DoubledCell halves = DoubleWidth(character);
  return CellIn((column - left) % 2 == 0 ? halves.left : halves.right, attribute, depth);
}

std::string Describe(const VtScreen::Cell& cell) {
  std::ostringstream out;
  out << "U+" << std::hex << static_cast<int>(cell.character) << std::dec << " fg "
      << cell.foreground << " bg " << cell.background << (cell.bold ? " bold" : "")
      << (cell.blink ? " blink" : "") << (cell.reverse ? " reverse" : "");
  return out.str();
}

// "" when the terminal shows the screen exactly, else the first difference.
std::string Difference(const VtScreen& terminal, const ScreenImage& screen, TerminalSize size,
                       ColourDepth depth, bool hides_cursor) {
  for (int row = 0; row < size.rows; ++row) {
    for (int column = 0; column < size.columns; ++column) {
      const VtScreen::Cell expected = Expected(screen, size, depth, row, column);
      const VtScreen::Cell& shown = terminal.CellAt(row, column);
      if (shown != expected) {
        return "at " + std::to_string(row) + "," + std::to_string(column) + ": " + Describe(shown) +
               " instead of " + Describe(expected);
      }
    }
  }
  // A terminal that cannot hide its cursor is not held to the visibility, but where the PC's
  // cursor is visible its place is checked on every terminal. A hidden cursor may stand anywhere.
  if (hides_cursor && terminal.cursor_visible() != screen.cursor_visible) return "cursor shown";
  if (!screen.cursor_visible) return "";
  // The cursor belongs on the left half of a doubled cell: PC row 1, column 5 of 40 on a terminal
  // of 31 by 100 is row 3, column 10 + 4 * 2 = 18.
  const int row = (size.rows - kTerminalRows) / 2 + screen.cursor_row - 1;
  const int column =
      (size.columns - kTerminalColumns) / 2 + (screen.cursor_column - 1) * CellWidth(screen);
  if (terminal.cursor_row() != row || terminal.cursor_column() != column) {
    return "cursor at " + std::to_string(terminal.cursor_row()) + "," +
           std::to_string(terminal.cursor_column());
  }
  return "";
}

struct TerminalType {
  const char* name;
  bool hides_cursor;  // vt100 cannot
};

// Each name needs an entry in the terminal database; PainterFor reports a failure for one that has
// none.
constexpr TerminalType kTerminalTypes[] = {
    {"xterm-256color", true}, {"tmux-256color", true}, {"rxvt-unicode-256color", true},
    {"xterm", true},          {"screen", true},        {"linux", true},
    {"vt100", false},
};

// The terminal's size while the screens are shown: a quarter at 80 x 25, then larger (the
// screen centred), smaller (the notice), and larger again.
TerminalSize SizeFor(size_t index, size_t count) {
  constexpr TerminalSize kSizes[] = {{25, 80}, {31, 100}, {20, 70}, {26, 81}};
  // With 10 screens, 0 to 2 get the first size, 3 and 4 the second, 5 to 7 the third, 8 and 9 the
  // last. The max keeps a count of 0 from dividing by zero.
  return kSizes[std::min<size_t>(index * 4 / std::max<size_t>(count, 1), 3)];
}

TEST(TerminalScreen, EveryProgramsScreensAreShownExactlyOnEveryTerminal) {
  for (const ProgramScript& program : Programs()) {
    const std::vector<ScreenImage> screens = ScreensOf(program);
    // A program that stopped early would leave few screens and pass with little compared, so more
    // than half as many screens as keys are required.
    ASSERT_GT(screens.size(), program.keys.size() / 2) << program.name;
    for (const TerminalType& type : kTerminalTypes) {
      TerminalScreen terminal_screen(PainterFor(type.name), false);
      const ColourDepth depth = terminal_screen.painter().depth();
      TerminalSize size = SizeFor(0, screens.size());
      // The emulator takes columns first, while TerminalSize holds rows first. It lives through
      // all screens of the run, so what an update leaves out must already be standing there.
      VtScreen terminal(size.columns, size.rows);
      for (size_t index = 0; index < screens.size(); ++index) {
        const TerminalSize now = SizeFor(index, screens.size());
        // The emulator changes size before the redraw's bytes reach it, as a real terminal has its
        // new size before the program answers.
        if (now.rows != size.rows || now.columns != size.columns) {
          size = now;
          terminal.Resize(size.columns, size.rows);
          terminal_screen.Redraw(size);
        }
        terminal_screen.Show(screens[index], size);
        terminal.Feed(terminal_screen.painter().output());
        // Output gathers in the painter until cleared; without this the next round would feed the
        // old bytes again.
        terminal_screen.painter().ClearOutput();
        const std::string where = std::string(program.name) + " on " + type.name + ", screen " +
                                  std::to_string(index) + " at " + std::to_string(size.columns) +
                                  " x " + std::to_string(size.rows);
        // Only the 20 by 70 size is too small for the PC's screen, so the text can be fixed. It
        // names columns first, and there are no PC cells to compare under it.
        if (terminal_screen.notice_shown()) {
          ASSERT_EQ(terminal.RowText(1).substr(0, 24), "The terminal is 70 x 20;") << where;
          continue;
        }
        const std::string difference =
            Difference(terminal, screens[index], size, depth, type.hides_cursor);
        // The first difference ends the whole test, since later updates build on what the terminal
        // already shows.
        ASSERT_EQ(difference, "") << where;
      }
    }
  }
}

}  // namespace
}  // namespace quarvel::console
