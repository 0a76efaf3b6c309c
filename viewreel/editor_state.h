#ifndef QUARVEL_VIEWREEL_EDITOR_STATE_H_
#define QUARVEL_VIEWREEL_EDITOR_STATE_H_

#include <cstdint>
#include <string>

#include "console/console.h"
#include "viewreel/screen_writes.h"
#include "viewreel/screenlib/screenlib.h"
#include "viewreel/show_file.h"
#include "viewreel/window_slots.h"

namespace quarvel::viewreel {

// The editor's program-wide state: the entry table, the list cursor, the show, and the
// screen library with the editor's writer over it.
struct Viewreel {
  explicit Viewreel(console::Console& console_in)
      : console(console_in), screen(console_in), writer(screen) {}
  // The writer works on this state's own screen library.
  Viewreel(const Viewreel&) = delete;
  Viewreel& operator=(const Viewreel&) = delete;

  ShowEntry& Current() { return table.entries[current_entry]; }
  int ListRow() const { return cursor_line + kFirstListRow - 1; }
  Region PopUp() const { return PopUpArea(cursor_line); }

  console::Console& console;
  screenlib::ScreenLib screen;
  ScreenWriter writer;
  ShowTable table;
  int16_t current_entry = 1;  // 1-99
  int16_t cursor_line = 1;    // 1-16, the list row of the current entry
  int16_t current_field = 1;  // 0 number column, 1 name, 2 letter, 3 number, 4 colour
  std::string show_name;
  // The show file as the editor last saw it on disk (missing, for a new show), so that a save
  // notices another writer.
  console::FileStamp show_stamp;
  // The show file held bytes that failed the checks: a save keeps them as NAME.BAK first.
  bool show_damaged = false;
  uint16_t video_segment = console::kColourVideoSegment;
};

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_EDITOR_STATE_H_
