#include "viewreel/preview.h"

#include <cmath>
#include <string>

#include "viewreel/screen_file.h"
#include "viewreel/startup.h"

namespace quarvel::viewreel {
namespace {

// A name from a show file is padded with spaces; the file is named by what comes before.
std::string ScreenFileName(const std::string& screen_name) {
  return screen_name.substr(0, screen_name.find(' ')) + ".SCN";
}

void ShowScreenFile(Viewreel& v, const std::string& file_name) {
  // DOS takes a name up to a character 0, so this is the file that the probe found.
  const std::string dos_name = file_name.substr(0, file_name.find('\0'));
  v.console.LoadImage(dos_name, v.video_segment, 0, kVisiblePageBytes);
}

void ShowNotFound(Viewreel& v, const std::string& file_name) {
  v.console.ClearScreen();
  const int half =
      static_cast<int>(std::lrint(static_cast<double>(file_name.size()) / 2.0));  // halves to even
  v.writer.PrintAt(file_name, 12, 40 - half, 14);
  v.writer.PrintAt(" File not found -- press any key to continue", 14, 18, 14);
}

}  // namespace

void PreviewScreen(Viewreel& v) {
  v.writer.WindowStore(screenlib::kSaveWindow, kPreviewSlot, kFullScreen);
  const std::string file_name = ScreenFileName(v.Current().name);
  if (ProbeFile(v, file_name, 0) == 0) {
    ShowScreenFile(v, file_name);
  } else {
    ShowNotFound(v, file_name);
  }
  v.console.WaitKey();
  v.writer.WindowStore(screenlib::kRestoreWindow, kPreviewSlot, kFullScreen);
}

}  // namespace quarvel::viewreel
