#include "viewreel/startup.h"

#include <string>

namespace quarvel::viewreel {
namespace {

constexpr uint16_t kOpenForReading = 0;
constexpr uint16_t kReadFunction = 0;

void ShowNamePrompt(Viewreel& v) {
  v.writer.PrintAt("Enter the name of the file to edit or to create as a new show", 1, 1, 10);
  v.writer.PrintAt("sequence (no extension please, an extension of .SHW will", 2, 4, 10);
  v.writer.PrintAt("automatically be added).", 3, 4, 10);
}

// True when the show name is settled: an existing show was loaded, or a new one can be
// created. A new name is tested without creating the file: creating it and deleting it again
// could delete a show that another editor saved under that name in between. A file that
// exists but cannot be read leaves the name unusable. The show file's stamp is taken before
// it is read, so that any change after the reading is noticed.
bool TryShowName(Viewreel& v) {
  const std::string file_name = ShowFileName(v.show_name);
  v.show_stamp = v.console.StampOf(file_name);
  if (ProbeFile(v, file_name, kOpenForReading) == 0) {
    LoadShowFile(v.console, v.show_name, v.table);
    // Every show that passes the checks has an entry.
    v.show_damaged = v.table.count == 0 && v.show_stamp.size > 0;
    return true;
  }
  return v.console.CanCreateFile(file_name);
}

}  // namespace

uint16_t ProbeFile(Viewreel& v, std::string_view name, uint16_t mode) {
  uint16_t handle = 0;
  uint16_t status = 0;
  v.screen.FileOpen(mode, std::string(name) + '\0', mode, 0, handle, status);
  if (status == 0) {
    uint16_t close_status = 0;
    v.screen.FileOpen(mode, "", 0, 0, handle, close_status);
  }
  return status;
}

void LoadWindowFile(Viewreel& v) {
  uint16_t handle = 0;
  uint16_t status = 0;
  v.screen.FileOpen(kOpenForReading, std::string("viewreel.wnd") + '\0', 0, 0, handle, status);
  if (status != 0) {
    v.writer.PrintAt("Viewreel.wnd file not found", 1, 10, 10);
    // The editor cannot work without its windows: a failure, not a normal end.
    v.console.Fail("viewreel.wnd", "file not found");
  }
  uint16_t count = kWindowFileBytes;
  v.screen.FileBlockIO(handle, kReadFunction, 0, v.writer.work_segment(), 0, count, status);
  v.screen.FileOpen(kOpenForReading, "", 0, 0, handle, status);
}

void StartUp(Viewreel& v) {
  const uint8_t equipment =
      v.console.memory().Read8(console::kBiosDataSegment, console::kEquipmentWordOffset);
  v.video_segment =
      (equipment & 0x30) == 0x30 ? console::kMonoVideoSegment : console::kColourVideoSegment;
  v.screen.SetVideoSegment(v.video_segment);
  uint16_t work_segment = 0;
  uint16_t size = 0;
  v.screen.GetWorkBuffer(work_segment, size);
  v.writer.set_work_segment(work_segment);
  LoadWindowFile(v);
  v.show_name = v.console.CommandText();
  ChooseShowFile(v);
}

void ChooseShowFile(Viewreel& v) {
  while (true) {
    v.console.ClearScreen();
    if (!v.show_name.empty()) {
      if (TryShowName(v)) return;
      v.writer.PrintAt("Filename error (" + v.show_name + "), please retry", 4, 1, 12);
    }
    ShowNamePrompt(v);
    v.console.SetColours(14);
    v.console.Locate(3, 30);
    v.show_name = v.console.LineInput();
  }
}

}  // namespace quarvel::viewreel
