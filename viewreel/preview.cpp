#include "viewreel/preview.h"

#include <string>

#include "viewreel/notices.h"
#include "viewreel/screen_file.h"
#include "viewreel/show_format/show_format.h"
#include "viewreel/startup.h"

namespace quarvel::viewreel {
namespace {

// False when the screen cannot be read (no regular file, a read error) or is cut short of
// the page its header announces: the preview then has no screen to show.
bool ShowScreenFile(Viewreel& v, const std::string& file_name) {
  // DOS takes a name up to a character 0, so this is the file that the probe found.
  const std::string dos_name = file_name.substr(0, file_name.find('\0'));
  try {
    return v.console.LoadImage(dos_name, v.video_segment, 0, kVisiblePageBytes);
  } catch (const console::PlatformError&) {
    return false;
  }
}

}  // namespace

void PreviewScreen(Viewreel& v) {
  v.writer.WindowStore(screenlib::kSaveWindow, kWholeScreenSlot, kFullScreen);
  const std::string file_name = ScreenFileOf(v.Current().name);
  if (ProbeFile(v, file_name, 0) != 0 || !ShowScreenFile(v, file_name)) {
    ShowNotice(v, file_name, " File not found -- press any key to continue");
  }
  v.console.WaitKey();
  v.writer.WindowStore(screenlib::kRestoreWindow, kWholeScreenSlot, kFullScreen);
}

}  // namespace quarvel::viewreel
