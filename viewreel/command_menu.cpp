/*
 * Runs the editor's pop-up command menu and what it leads to: saving the show, leaving, or going
 * back to the list. CommandMenu passes a choice to SaveDialog or QuitEditor, and SaveDialog itself
 * quits after a successful save. Screen areas are kept in numbered window slots; the menu and save
 * dialog pictures are only restored here, so their slots must be filled beforehand.
 */
#include "viewreel/command_menu.h"

#include <string>
#include <string_view>

#include "console/runtime/keys.h"
#include "viewreel/menu_choice.h"
#include "viewreel/saving.h"

namespace quarvel::viewreel {
namespace {

constexpr uint16_t kMenuBarOn = 0xCA;
constexpr uint16_t kMenuBarOff = 10;
constexpr uint16_t kSaveBarOn = 0xF4;
constexpr uint16_t kSaveBarOff = 0x4E;
constexpr int kMenuChoices = 3;
constexpr int kFirstSaveLine = 5;

bool IsUpOrDown(const std::string& key) {
  return key == console::kKeyUp || key == console::kKeyDown;
}

// The menu's choice for a key of one character: 1 save, 2 leave, 3 back to the list; 0 for
// a key the menu does not take.
int MenuChoiceFor(const std::string& key, int highlighted) {
  // The letters repeat in threes, so the position modulo 3 gives the choice: "E" is at 4, 4 % 3 +
  // 1 = 2. Enter and Esc stand behind them and are handled before the sum.
  constexpr std::string_view kKeys = "123SEMsem\r\x1b";
  if (key.size() != 1) return 0;
  const auto found = kKeys.find(key[0]);
  if (found == std::string_view::npos) return 0;
  if (key == console::kKeyEnter) return highlighted;
  if (key == console::kKeyEsc) return kMenuChoices;
  return static_cast<int>(found % kMenuChoices) + 1;
}

void SetMenuBar(Viewreel& v, int choice, uint16_t attribute) {
  v.writer.FillAttribute(kMenuFirstRow + choice - 1, kMenuBarColumn, attribute, kMenuBarCells);
}

void SetSaveBar(Viewreel& v, int line, uint16_t attribute) {
  v.writer.FillAttribute(line + kSaveFirstRow - kFirstSaveLine, kSaveBarColumn, attribute,
                         kSaveBarCells);
}

// Reads the save dialog until it gives the mode digit: "0" for S, "1" for C.
char ChooseModeDigit(Viewreel& v) {
  constexpr std::string_view kKeys = "SsCc\r";
  int line = kFirstSaveLine;
  while (true) {
    SetSaveBar(v, line, kSaveBarOn);
    const std::string key = v.console.WaitKey();
    if (IsUpOrDown(key)) {
      SetSaveBar(v, line, kSaveBarOff);
      // With two lines, up and down both mean the other one.
      line = line == kFirstSaveLine ? kFirstSaveLine + 1 : kFirstSaveLine;
      continue;
    }
    const auto found = key.size() == 1 ? kKeys.find(key[0]) : std::string_view::npos;
    if (found == std::string_view::npos) continue;
    // Enter takes the highlighted line, 5 or 6, as 0 or 1. For letters, positions 0 and 1 (S, s)
    // give 0, and 2 and 3 (C, c) give 1.
    const int mode =
        key == console::kKeyEnter ? line - kFirstSaveLine : static_cast<int>((found + 1) / 3);
    return static_cast<char>('0' + mode);
  }
}

}  // namespace

void CommandMenu(Viewreel& v) {
  v.writer.WindowStore(kSaveWindow, kUnderPopUpSlot, kMenuRegion);
  v.writer.WindowStore(kRestoreWindow, kMenuSlot, kMenuRegion);
  int highlighted = 1;
  int choice = 0;
  while (choice == 0) {
    SetMenuBar(v, highlighted, kMenuBarOn);
    const std::string key = v.console.WaitKey();
    if (IsUpOrDown(key)) {
      SetMenuBar(v, highlighted, kMenuBarOff);
      highlighted = Wrapped(highlighted, key[1] == console::kScanUp ? -1 : 1, kMenuChoices);
    } else {
      choice = MenuChoiceFor(key, highlighted);
    }
  }
  // The menu is taken off before the choice is acted on, so the full-screen copy SaveDialog makes
  // shows the list without it.
  v.writer.WindowStore(kRestoreWindow, kUnderPopUpSlot, kMenuRegion);
  if (choice == 1) SaveDialog(v);
  if (choice == 2) QuitEditor(v);
}

void SaveDialog(Viewreel& v) {
  // The list comes back as it was when the show is not saved.
  v.writer.WindowStore(kSaveWindow, kWholeScreenSlot, kFullScreen);
  v.console.ClearScreen();
  // With nothing in the table there is nothing to save, so the editor ends without asking for a
  // mode.
  if (v.table.count == 0) QuitEditor(v);
  v.writer.WindowStore(kRestoreWindow, kSaveSlot, kSaveRegion);
  const char mode_digit = ChooseModeDigit(v);
  v.console.ClearScreen();
  if (SaveShow(v, mode_digit)) QuitEditor(v);
  v.writer.WindowStore(kRestoreWindow, kWholeScreenSlot, kFullScreen);
}

void QuitEditor(Viewreel& v) {
  v.console.SetColours(7, 0);
  v.console.ClearScreen();
  v.console.End();
}

}  // namespace quarvel::viewreel
