/*
 * Lets the user fill in the current entry through pop-up windows, and opens or closes gaps in the
 * entry table. An editor saves the area under its window, reads keys until Esc or an accepted
 * answer, and puts the area back before it stores the answer in the entry and on its list row. Esc
 * leaves the entry as it was. RecountFields then brings the entry's filled count up to date, which
 * the list screen consults before it lets the cursor move on. Insertion runs the same editors in
 * field order, so current_field has to match the editor being run.
 */
#include "viewreel/field_editors.h"

#include <array>
#include <string>

#include "console/runtime/keys.h"
#include "viewreel/list_screen.h"
#include "viewreel/menu_choice.h"
#include "viewreel/notices.h"
#include "viewreel/preview.h"
#include "viewreel/startup.h"

namespace quarvel::viewreel {
namespace {

constexpr uint16_t kInputAttribute = 10;
// The input's attribute with bit 7 set: 10 + 0x80 = 0x8A.
constexpr uint16_t kInputCursorAttribute = 0x8A;
// An on attribute must differ from its off attribute, because SwitchCells tells the two states
// apart by the screen alone.
constexpr uint16_t kChoiceOnAttribute = 0xFE;
constexpr uint16_t kLetterOffAttribute = 3;
constexpr uint16_t kCellOnAttribute = 0x8E;
constexpr uint16_t kCellOffAttribute = 14;
constexpr uint16_t kOpenForReading = 0;
constexpr std::size_t kMaxNumberDigits = 2;
// The number editor's cursor is followed by the same blanks whatever the input's length.
constexpr std::size_t kNumberCursorBlanks = 3;

// Every editor covers the pop-up area with its window and puts back what was under it.
void OpenEditorWindow(Viewreel& v, Slot slot) {
  // Saving comes first; after the restore the covered text would be gone from the screen. One slot
  // holds it, so a second pop-up may not open over the first.
  v.writer.WindowStore(kSaveWindow, kUnderPopUpSlot, v.PopUp());
  v.writer.WindowStore(kRestoreWindow, slot, v.PopUp());
}

// PopUp() follows cursor_line, so the line must not change between opening and closing, or the
// area would be put back in the wrong place.
void CloseEditorWindow(Viewreel& v) {
  v.writer.WindowStore(kRestoreWindow, kUnderPopUpSlot, v.PopUp());
}

int InputRow(const Viewreel& v) { return v.PopUp().top + kInputRowOffset; }

// The input, then its cursor followed by blanks.
void ShowInput(Viewreel& v, const std::string& input, int column, std::size_t blanks) {
  v.writer.PrintAt(input, InputRow(v), column, kInputAttribute);
  v.writer.PrintAt("_" + std::string(blanks, ' '), InputRow(v),
                   column + static_cast<int>(input.size()), kInputCursorAttribute);
}

// Only ever raises the count, so editing an entry in the middle of the list leaves it alone.
void RaiseEntryCount(Viewreel& v) {
  if (v.table.count < v.current_entry) v.table.count = v.current_entry;
}

// Asked when a typed screen name has no screen file: true keeps the name.
bool KeepMissingName(Viewreel& v) {
  return AskYesNo(v, "Not Found... Keep (Y/N)?", InputRow(v), kNameInputColumn);
}

// The name editor's keys: "a"-"z" become capitals; "/" to "\" are taken.
void TypeNameKey(std::string& input, const std::string& key) {
  // The capital is made before the test, so "q" (113) is checked and stored as "Q" (81). A
  // character beyond the field's width is dropped.
  int code = static_cast<uint8_t>(key[0]);
  if (code >= 96 && code <= 122) code -= 32;
  if (IsScreenNameCharacter(code) && static_cast<int>(input.size()) < kFieldWidths[1]) {
    input += static_cast<char>(code);
  }
}

// Reads the name up to Esc or an accepted Enter; returns the closing key.
std::string ReadName(Viewreel& v, std::string& input) {
  while (true) {
    // TypeNameKey keeps the input within the field's width, so this unsigned subtraction cannot
    // wrap. The blanks wipe characters removed by Backspace.
    ShowInput(v, input, kNameInputColumn, kFieldWidths[1] - input.size());
    const std::string key = v.console.WaitKey();
    if (key == console::kKeyEsc) return key;
    if (key == console::kKeyBackspace) {
      if (!input.empty()) input.pop_back();
    } else if (key != console::kKeyEnter) {
      TypeNameKey(input, key);
    } else if (input.empty()) {
      v.writer.WindowStore(kRestoreWindow, kNameSlot, v.PopUp());
      v.console.Bell();
    } else if (ProbeFile(v, input + ".scn", kOpenForReading) == 0 || KeepMissingName(v)) {
      return key;
    } else {
      // The question was written over the input, so a refusal draws the window afresh and starts
      // again with an empty name.
      input.clear();
      v.writer.WindowStore(kRestoreWindow, kNameSlot, v.PopUp());
    }
  }
}

// A chooser's mark is switched by reading the colour of its first cell.
void SwitchCells(Viewreel& v, int row, int column, int cells, uint16_t off_attribute,
                 uint16_t on_attribute) {
  // The screen holds the state, so a second call on the same cells undoes the first. A chooser
  // therefore switches its old place, moves, and switches the new one.
  const bool on = v.console.CellAttribute(row, column) == on_attribute;
  v.writer.FillAttribute(row, column, on ? off_attribute : on_attribute, cells);
}

void SwitchLetterBar(Viewreel& v, int grid_row, int grid_column) {
  SwitchCells(v, v.PopUp().top + grid_row, kLetterBarColumns[grid_column],
              kLetterBarCells[grid_column], kLetterOffAttribute, kChoiceOnAttribute);
}

void SwitchColourCell(Viewreel& v, int position) {
  SwitchCells(v, InputRow(v), ColourCellColumn(position), 1, kCellOffAttribute, kCellOnAttribute);
}

bool IsArrow(const std::string& key) {
  return key == console::kKeyUp || key == console::kKeyDown || key == console::kKeyLeft ||
         key == console::kKeyRight;
}

// Reads the letter chooser up to Esc or a letter "A" to "I", which it returns.
std::string ChooseLetter(Viewreel& v) {
  int grid_row = 1;
  int grid_column = 1;
  SwitchLetterBar(v, grid_row, grid_column);
  while (true) {
    std::string key = v.console.WaitKey();
    if (key == console::kKeyEnter) {
      // Letters run down the columns: column 1, row 1 gives 3 + 1 + 61 = 65, "A"; column 2, row 1
      // gives 68, "D"; column 3, row 3 gives 73, "I".
      key = std::string(1, static_cast<char>(3 * grid_column + grid_row + 61));
    } else if (IsArrow(key)) {
      SwitchLetterBar(v, grid_row, grid_column);
      if (key[1] == console::kScanUp || key[1] == console::kScanDown) {
        grid_row = Wrapped(grid_row, key[1] == console::kScanUp ? -1 : 1, 3);
      } else {
        grid_column = Wrapped(grid_column, key[1] == console::kScanLeft ? -1 : 1, 3);
      }
      SwitchLetterBar(v, grid_row, grid_column);
      continue;
    }
    // A typed letter is taken at once, without Enter, and passes the same test as the letter made
    // from the grid.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
    if ((key.size() == 1 && key[0] >= 'A' && key[0] <= 'I') || key == console::kKeyEsc) return key;
  }
}

// Reads the number editor up to Esc or Enter, which it returns.
std::string ReadNumber(Viewreel& v, std::string& input) {
  while (true) {
    ShowInput(v, input, kNumberInputColumn, kNumberCursorBlanks);
    const std::string key = v.console.WaitKey();
    if (key == console::kKeyEsc || key == console::kKeyEnter) return key;
    if (key == console::kKeyBackspace) {
      // Two digits become one; one digit or none becomes an empty input.
      input.resize(input.size() < kMaxNumberDigits ? 0 : 1);
    } else if (key >= "0" && key <= "9") {
      // With two digits in place a new one replaces the second: "12" and then "5" gives "15".
      if (input.size() == kMaxNumberDigits) input.pop_back();
      input += key;
    }
  }
}

// Reads the colour chooser up to Esc or a digit "0" to "7", which it returns.
std::string ChooseColour(Viewreel& v) {
  int position = 1;
  SwitchColourCell(v, position);
  while (true) {
    std::string key = v.console.WaitKey();
    if (key == console::kKeyEnter) {
      // Places count from 1 and colours from 0, so the first place gives "0".
      key = std::to_string(position - 1);
    } else if (key == console::kKeyLeft || key == console::kKeyRight) {
      SwitchColourCell(v, position);
      position = Wrapped(position, key[1] == console::kScanLeft ? -1 : 1, kColourPlaces);
      SwitchColourCell(v, position);
      continue;
    }
    if ((key.size() == 1 && key[0] >= '0' && key[0] <= '7') || key == console::kKeyEsc) return key;
  }
}

}  // namespace

// The window is closed before the Esc test, so both ways out restore the screen. The defaults are
// copied before the recount, so that the copied fields are counted too.
void EditName(Viewreel& v) {
  OpenEditorWindow(v, kNameSlot);
  std::string input;
  const std::string key = ReadName(v, input);
  CloseEditorWindow(v);
  if (key == console::kKeyEsc) return;
  // Blanks first, or the tail of a longer old name would stay behind the new one.
  v.writer.PrintAt(std::string(kFieldWidths[1], ' '), v.ListRow(), kFieldColumns[1], 7);
  v.writer.PrintAt(input, v.ListRow(), kFieldColumns[1], 7);
  v.Current().name = input;
  CopyDefaults(v);
  RecountFields(v);
  RaiseEntryCount(v);
}

void EditLetter(Viewreel& v) {
  OpenEditorWindow(v, kLetterSlot);
  const std::string key = ChooseLetter(v);
  CloseEditorWindow(v);
  if (key == console::kKeyEsc) return;
  v.Current().letter = key;
  v.writer.PrintAt(key, v.ListRow(), kFieldColumns[2], v.writer.last_text_attribute());
  RecountFields(v);
}

void EditNumber(Viewreel& v) {
  OpenEditorWindow(v, kNumberSlot);
  std::string input;
  const std::string key = ReadNumber(v, input);
  CloseEditorWindow(v);
  if (key == console::kKeyEsc) return;
  // Going through a number drops leading zeros, so "07" is stored as "7". Enter on an empty input
  // stores "0", which counts as a filled field.
  v.Current().number = std::to_string(NumericValue(input));
  v.writer.PrintPicture(v.Current().number, "##", v.ListRow(), kFieldColumns[3],
                        v.writer.last_text_attribute());
  RecountFields(v);
}

void EditColour(Viewreel& v) {
  OpenEditorWindow(v, kColourSlot);
  const std::string key = ChooseColour(v);
  CloseEditorWindow(v);
  if (key == console::kKeyEsc) return;
  v.Current().colour = key;
  // The digit does not get its own colour here; UnhighlightField gives it that when the bar leaves
  // the field.
  v.writer.PrintPicture(key, "#", v.ListRow(), kFieldColumns[4], v.writer.last_text_attribute());
  RecountFields(v);
  // Set after the recount, so a chosen colour marks the entry complete whatever was counted;
  // MoveDown demands 4.
  v.Current().filled = 4;
  RaiseEntryCount(v);
}

// The field indexes the table unchecked and must be 0 to 4.
Routine FieldAction(int field) {
  constexpr std::array<Routine, 5> kActions = {PreviewScreen, EditName, EditLetter, EditNumber,
                                               EditColour};
  return kActions[field];
}

// Fills only the fields that are still empty, from the entry above; entry 1 reads slot 0. A field
// that is empty there as well stays empty.
void CopyDefaults(Viewreel& v) {
  ShowEntry& entry = v.Current();
  const ShowEntry& before = v.table.entries[v.current_entry - 1];
  if (entry.letter.empty()) {
    entry.letter = before.letter;
    v.writer.PrintAt(entry.letter, v.ListRow(), kFieldColumns[2], 7);
  }
  if (entry.number.empty()) {
    entry.number = before.number;
    v.writer.PrintPicture(Trimmed(entry.number), "##", v.ListRow(), kFieldColumns[3], 7);
  }
  if (entry.colour.empty()) entry.colour = before.colour;
  v.writer.PrintPicture(entry.colour, "#", v.ListRow(), kFieldColumns[4],
                        ColourAttribute(entry.colour));
}

// Gives 0 to 4 and must run after a field changes, since the list decides by this count and not by
// the fields.
void RecountFields(Viewreel& v) {
  ShowEntry& entry = v.Current();
  int filled = 0;
  for (int field = 1; field <= 4; ++field) filled += entry.Field(field).empty() ? 0 : 1;
  entry.filled = static_cast<int16_t>(filled);
}

void InsertEntry(Viewreel& v) {
  if (v.current_field != 1 || v.table.count >= kMaxEntries) return;
  // Copies from the top down, so that no entry is overwritten before it has moved. Entry 99 goes
  // to slot 100, which the table must have.
  for (int k = kMaxEntries; k >= v.current_entry; --k) v.table.entries[k + 1] = v.table.entries[k];
  v.Current() = ShowEntry{};
  ++v.table.count;
  RedrawFromLine(v);
  RecountFields(v);
  for (int field = 1; field <= 4; ++field) {
    v.current_field = static_cast<int16_t>(field);
    // Esc on an empty field opens the same editor again, so an inserted entry cannot be left half
    // filled. Once EditName has copied defaults, Esc in a later editor keeps the copied value.
    do {
      if (v.Current().filled == 0) v.writer.PrintAt("_", v.ListRow(), kFieldColumns[field], 0x8E);
      FieldAction(field)(v);
      UnhighlightField(v);
    } while (v.Current().Field(field).empty());
  }
}

void DeleteEntry(Viewreel& v) {
  if (v.current_field != 1) return;
  // Copies upwards from the gap, the opposite order to insertion: deleting entry 2 moves 3 to 2,
  // then 4 to 3, and slot 100 into 99.
  for (int k = v.current_entry; k <= kMaxEntries; ++k) v.table.entries[k] = v.table.entries[k + 1];
  RedrawFromLine(v);
  RecountFields(v);
  // Saving writes entries 1 to the count, so the count follows the last entry with data.
  int16_t last = kMaxEntries;
  while (last > 0 && !v.table.entries[last].HoldsData()) --last;
  // Becomes 0 when no entry holds data.
  v.table.count = last;
}

}  // namespace quarvel::viewreel
