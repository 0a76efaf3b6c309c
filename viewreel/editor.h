#ifndef QUARVEL_VIEWREEL_EDITOR_H_
#define QUARVEL_VIEWREEL_EDITOR_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "viewreel/screenlib/screenlib.h"
#include "viewreel/show_file.h"
#include "viewreel/window_slots.h"

namespace quarvel::viewreel {

// The editor's program-wide state: the entry table, the list cursor, the show, and the
// screen library with the variables the editor passes to it.
struct Viewreel {
  explicit Viewreel(console::Console& console_in);

  ShowEntry& Current() { return table.entries[current_entry]; }
  int ListRow() const { return cursor_line + kFirstListRow - 1; }
  Region PopUp() const { return PopUpArea(cursor_line); }

  console::Console& console;
  screenlib::ScreenLib screen;
  ShowTable table;
  int16_t current_entry = 1;  // 1-99
  int16_t cursor_line = 1;    // 1-16, the list row of the current entry
  int16_t current_field = 1;  // 0 number column, 1 name, 2 letter, 3 number, 4 colour
  std::string show_name;
  uint16_t video_segment = console::kColourVideoSegment;
  uint16_t work_segment = 0;
  uint16_t text_attribute = 7;  // the attribute of the text written last
};

// Screen writes, all on page 0 through the screen library.
void PrintAt(Viewreel& v, std::string_view text, int row, int column, uint16_t attribute);
void PrintPicture(Viewreel& v, std::string_view number, std::string_view picture, int row,
                  int column, uint16_t attribute);
void FillAttribute(Viewreel& v, int row, int column, uint16_t attribute, int count);
void WindowStore(Viewreel& v, uint16_t function, Slot slot, const Region& region);
// A colour is shown in its own attribute; 0 and an empty colour in dark grey.
uint16_t ColourAttribute(std::string_view colour);
// The decimal value of a text's leading digits, 0 when there are none.
int NumericValue(std::string_view text);
std::string Trimmed(std::string_view text);
std::string EntryNumberText(int entry);
std::string WaitForKey(Viewreel& v);
bool IsExtended(const std::string& key, char scan_code);
// Steps a 1-based choice among places by delta, wrapping round at both ends.
int Wrapped(int value, int delta, int places);

// Start-up and the choice of the show: video segment, work buffer, window file, show name.
void StartUp(Viewreel& v);
uint16_t ProbeFile(Viewreel& v, std::string_view name, uint16_t mode);
void LoadWindowFile(Viewreel& v);
void ChooseShowFile(Viewreel& v);

// The list screen.
void OpenListScreen(Viewreel& v);
void ShowRow(Viewreel& v, int entry);
void RedrawPage(Viewreel& v);
void RedrawFromLine(Viewreel& v);
void PageToEntry(Viewreel& v, int entry);
void HighlightField(Viewreel& v);
void UnhighlightField(Viewreel& v);
void ErrorBuzz(Viewreel& v);
void RunKeyLoop(Viewreel& v);

// Field editors, insertion and deletion.
using Routine = void (*)(Viewreel&);
// What Enter does on a field: the preview on the number column, else the field's editor.
Routine FieldAction(int field);
void EditName(Viewreel& v);
void EditLetter(Viewreel& v);
void EditNumber(Viewreel& v);
void EditColour(Viewreel& v);
void CopyDefaults(Viewreel& v);
void RecountFields(Viewreel& v);
void InsertEntry(Viewreel& v);
void DeleteEntry(Viewreel& v);

// Preview, menu, saving and leaving.
void PreviewScreen(Viewreel& v);
void CommandMenu(Viewreel& v);
[[noreturn]] void SaveDialog(Viewreel& v);
[[noreturn]] void QuitEditor(Viewreel& v);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_EDITOR_H_
