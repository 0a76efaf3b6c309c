/*
 * Shows the entry table as a scrolling list and turns keys into cursor moves, edits and the
 * command menu. The key loop highlights the current field, waits for a key that means something,
 * takes the highlight off and runs the action, which may move the cursor or change the table. The
 * current entry and its cursor line move together: their difference fixes which entry stands on
 * the top row, and the drawing routines rely on it. Moves are refused with a buzz where they would
 * pass an incomplete entry or an empty field.
 */
#include "viewreel/list_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/pc/ports.h"
#include "console/runtime/keys.h"
#include "viewreel/command_menu.h"
#include "viewreel/field_editors.h"

namespace quarvel::viewreel {
namespace {

constexpr int kListBlockWidth = 79;
// One row fewer than the list, because each scroll pushes one row out and frees one for the new
// entry.
constexpr int kScrollHeight = kListRows - 1;
constexpr uint16_t kMarkAttribute = 0x8E;
constexpr uint16_t kBarAttribute = 0xFE;

// Lives as long as the program, so Shown can return a reference to it.
const ShowEntry kNoEntry{};

// Entries past 99 are never shown.
const ShowEntry& Shown(const Viewreel& v, int entry) {
  // Only the upper end is checked; callers must not pass a negative entry.
  return entry <= kMaxEntries ? v.table.entries[entry] : kNoEntry;
}

int LastListRow() { return kFirstListRow + kListRows - 1; }

void WriteBlankRow(Viewreel& v, int row) { v.writer.PrintAt(BlankRow(), row, kBlankRowColumn, 7); }

void DrawFields(Viewreel& v, const ShowEntry& entry, int row) {
  std::string name = entry.name;
  // Pads a short name to the field's width and cuts a longer one.
  name.resize(kFieldWidths[1], ' ');
  v.writer.PrintAt(name, row, kFieldColumns[1], 7);
  v.writer.PrintAt(entry.letter, row, kFieldColumns[2], 7);
  v.writer.PrintPicture(Trimmed(entry.number), "##", row, kFieldColumns[3], 7);
  v.writer.PrintPicture(entry.colour, "#", row, kFieldColumns[4], ColourAttribute(entry.colour));
}

void DrawEntryNumber(Viewreel& v, int entry, int row) {
  v.writer.PrintPicture(console::Console::NumberText(entry), "##", row, kFieldColumns[0], 7);
}

// The bar reaches one cell past the field on both sides: a field of width 8 at column 10 would get
// 10 cells, columns 9 to 18.
int BarColumn(int field) { return kFieldColumns[field] - 1; }
int BarCells(int field) { return kFieldWidths[field] + 2; }

void MoveUp(Viewreel& v) {
  if (--v.current_entry < 1) {
    v.current_entry = 1;
    ErrorBuzz(v);
    return;
  }
  // Above the top row the cursor stays put and the list scrolls down instead. The line is set back
  // before ShowRow, which draws at the cursor's row.
  if (--v.cursor_line < 1) {
    v.cursor_line = 1;
    v.screen.ScrollBlock(0, kFirstListRow, kBlankRowColumn, kListBlockWidth, kScrollHeight,
                         screenlib::kScrollDown, 1, ' ', 7);
    ShowRow(v, v.current_entry);
  }
}

void MoveDown(Viewreel& v) {
  // An entry must be complete before the cursor may go below it, which keeps half-filled entries
  // from being left behind on the way down.
  if (v.current_entry == kMaxEntries || v.Current().filled < 4) {
    ErrorBuzz(v);
    return;
  }
  ++v.current_entry;
  if (++v.cursor_line > kListRows) {
    v.cursor_line = kListRows;
    v.screen.ScrollBlock(0, kFirstListRow + 1, kBlankRowColumn, kListBlockWidth, kScrollHeight,
                         screenlib::kScrollUp, 1, ' ', 7);
    ShowRow(v, v.current_entry);
  }
  // The number column is closed to an incomplete entry, so the cursor starts at its name.
  if (v.Current().filled < 4) v.current_field = kNameField;
}

void MoveLeft(Viewreel& v) {
  // Keeps an incomplete entry away from the number column, where Enter opens the preview.
  if (v.current_field == kNumberColumnField ||
      (v.current_field == kNameField && v.Current().filled < 4)) {
    ErrorBuzz(v);
    return;
  }
  v.current_field = static_cast<ListField>(v.current_field - 1);
}

void MoveRight(Viewreel& v) {
  if (v.current_field >= kNameField && v.Current().Field(v.current_field).empty()) {
    ErrorBuzz(v);
    return;
  }
  // Wraps from the colour to the number column: with five fields, (4 + 1) % 5 = 0.
  v.current_field = static_cast<ListField>((v.current_field + 1) % kListFieldCount);
}

void PageUp(Viewreel& v) {
  if (v.cursor_line == 1 && v.current_entry > 1) {
    // May fall below 1, as from entry 10 to -6; RedrawPage brings it back to 1.
    v.current_entry = static_cast<int16_t>(v.current_entry - kListRows);
    RedrawPage(v);
    return;
  }
  v.current_entry = static_cast<int16_t>(v.current_entry - v.cursor_line + 1);
  v.cursor_line = 1;
}

void PageDown(Viewreel& v) {
  // Aims a page ahead and steps back to an entry with something filled in. From entry 20 in a list
  // ending at 30 it starts at 36 and settles on 30.
  int entry = std::min(v.current_entry + kListRows, kMaxEntries);
  while (entry > 1 && v.table.entries[entry].filled == 0) --entry;
  PageToEntry(v, entry);
}

void GoHome(Viewreel& v) {
  v.current_entry = 1;
  v.cursor_line = 1;
  RedrawPage(v);
}

void GoEnd(Viewreel& v) {
  int first_empty = 1;
  while (first_empty <= kMaxEntries && v.table.entries[first_empty].filled != 0) ++first_empty;
  // The search ends at 100 when all 99 entries are in use, giving 99; an empty list gives 1.
  PageToEntry(v, std::max(first_empty - 1, 1));
}

// The extended keys of the list, by the scan code that is their second character.
Routine ListKeyAction(char scan_code) {
  switch (scan_code) {
    case console::kScanUp:
      return MoveUp;
    case console::kScanDown:
      return MoveDown;
    case console::kScanLeft:
      return MoveLeft;
    case console::kScanRight:
      return MoveRight;
    case console::kScanPgUp:
      return PageUp;
    case console::kScanPgDn:
      return PageDown;
    case console::kScanHome:
      return GoHome;
    case console::kScanEnd:
      return GoEnd;
    case console::kScanIns:
      return InsertEntry;
    case console::kScanDel:
      return DeleteEntry;
    default:
      // Tells HandleListKey to ignore the key and go on waiting.
      return nullptr;
  }
}

// Waits for a key that the list acts on and carries it out.
void HandleListKey(Viewreel& v) {
  while (true) {
    const std::string key = v.console.WaitKey();
    Routine action = nullptr;
    if (key == console::kKeyEsc) {
      action = CommandMenu;
    } else if (key == console::kKeyEnter) {
      action = FieldAction(v.current_field);
    } else if (key.size() == 2) {
      action = ListKeyAction(key[1]);
    }
    if (action != nullptr) {
      // Must come before the action, which may change the field and line that the highlight was
      // drawn for. It also frees the slot holding the area under the pop-up, which the field
      // editors use as well.
      UnhighlightField(v);
      action(v);
      return;
    }
  }
}

}  // namespace

void OpenListScreen(Viewreel& v) {
  v.writer.WindowStore(screenlib::kRestoreWindow, kListScreenSlot, kFullScreen);
  v.writer.PrintAt(" " + v.show_name + ".SHW ", 1, 4, 7);
  // Draws the first page only, without blanking rows, since the window has just been restored.
  for (int entry = 1; entry <= std::min<int>(v.table.count, kListRows); ++entry) {
    const int row = entry + kFirstListRow - 1;
    DrawEntryNumber(v, entry, row);
    DrawFields(v, v.table.entries[entry], row);
  }
  v.current_entry = 1;
  v.cursor_line = 1;
  v.current_field = kNameField;
}

// The row is blanked first, so that an entry with empty fields never shows what the row
// held before.
void ShowRow(Viewreel& v, int entry) {
  WriteBlankRow(v, v.ListRow());
  DrawEntryNumber(v, entry, v.ListRow());
  DrawFields(v, Shown(v, entry), v.ListRow());
}

// Draws a page with the current entry on top. ShowRow finds its row through cursor_line, so the
// loop moves it and leaves it at 1; a caller wanting another line sets it afterwards.
void RedrawPage(Viewreel& v) {
  if (v.current_entry < 1) v.current_entry = 1;
  for (int line = 1; line <= kListRows; ++line) {
    v.cursor_line = static_cast<int16_t>(line);
    const int entry = v.current_entry + line - 1;
    if (Shown(v, entry).filled == 0) {
      WriteBlankRow(v, v.ListRow());
    } else {
      ShowRow(v, entry);
    }
  }
  v.cursor_line = 1;
}

void RedrawFromLine(Viewreel& v) {
  // Rows above the cursor keep their entries after an insertion or deletion, so drawing starts at
  // the cursor's row.
  for (int row = v.ListRow(), entry = v.current_entry; row <= LastListRow(); ++row, ++entry) {
    const ShowEntry& shown = Shown(v, entry);
    WriteBlankRow(v, row);
    if (!shown.name.empty()) {
      DrawFields(v, shown, row);
      // An entry still without a colour shows its place in the empty colour's dark grey.
      if (shown.colour.empty()) v.writer.PrintAt("  ", row, kFieldColumns[4], ColourAttribute(""));
    }
    // The current entry gets its number even without a name, so a newly inserted line can be told
    // by it.
    if (!shown.name.empty() || entry == v.current_entry) DrawEntryNumber(v, entry, row);
  }
}

void PageToEntry(Viewreel& v, int entry) {
  v.cursor_line = 1;
  v.current_entry = static_cast<int16_t>(std::max(entry - (kListRows - 1), 1));
  RedrawPage(v);
  v.current_entry = static_cast<int16_t>(entry);
  v.cursor_line = static_cast<int16_t>(std::min(entry, kListRows));
}

void HighlightField(Viewreel& v) {
  const int field = v.current_field;
  // An entry with nothing filled in gets a mark in place of the bar.
  if (v.Current().filled == 0) {
    v.writer.PrintAt("_", v.ListRow(), kFieldColumns[field], kMarkAttribute);
    return;
  }
  if (field == kNumberColumnField) {
    // The covered area is saved before the window is drawn; UnhighlightField puts it back from the
    // same slot.
    v.writer.WindowStore(screenlib::kSaveWindow, kUnderPopUpSlot, v.PopUp());
    v.writer.WindowStore(screenlib::kRestoreWindow, kNumberColumnSlot, v.PopUp());
  }
  v.writer.FillAttribute(v.ListRow(), BarColumn(field), kBarAttribute, BarCells(field));
}

void UnhighlightField(Viewreel& v) {
  const int field = v.current_field;
  if (field == kNumberColumnField)
    v.writer.WindowStore(screenlib::kRestoreWindow, kUnderPopUpSlot, v.PopUp());
  if (field >= kNameField && v.Current().Field(field).empty()) {
    // Writing blanks, not just an attribute, also removes the "_" mark from an empty field.
    v.writer.PrintAt(std::string(BarCells(field), ' '), v.ListRow(), BarColumn(field),
                     v.writer.last_text_attribute());
    return;
  }
  const uint16_t attribute = field == kColourField ? ColourAttribute(v.Current().colour) : 7;
  v.writer.FillAttribute(v.ListRow(), BarColumn(field), attribute, BarCells(field));
}

void ErrorBuzz(Viewreel& v) {
  console::Console& c = v.console;
  c.OutPort(console::kTimerControlPort, console::kChannel2SquareWave);
  c.OutPort(console::kTimerChannel2Port, 0x33);  // divisor 0x3233: about 92.8 Hz
  c.OutPort(console::kTimerChannel2Port, 0x32);
  // The old port value is kept to end the tone: writing it back restores the speaker bits as they
  // were.
  const uint8_t kept = c.InPort(console::kSpeakerGatePort);
  c.OutPort(console::kSpeakerGatePort, static_cast<uint8_t>(kept | console::kSpeakerOnBits));
  c.Pause(console::Delay::kErrorBuzz);
  c.OutPort(console::kSpeakerGatePort, kept);
}

void RunKeyLoop(Viewreel& v) {
  // Unsaved work is found by comparing the table with this copy on every round, so the editors
  // need not report their changes.
  const ShowTable opened = v.table;
  while (true) {
    v.console.SetUnsavedWork(v.table != opened);
    // MoveDown draws nothing when it does not scroll, so a fresh line gets its number here.
    if (v.Current().name.empty() && v.current_field == kNameField) {
      DrawEntryNumber(v, v.current_entry, v.ListRow());
    }
    HighlightField(v);
    HandleListKey(v);
  }
}

}  // namespace quarvel::viewreel
