#include "viewreel/saving.h"

#include <string>

#include "viewreel/notices.h"
#include "viewreel/show_file.h"

namespace quarvel::viewreel {
namespace {

bool ReplaceChangedShow(Viewreel& v) {
  const int row = ShowNotice(v, ShowFileName(v.show_name), "");
  return AskYesNo(v, "Changed on disk... Replace (Y/N)?", row, kNoticeMessageColumn);
}

void ReportFailure(Viewreel& v, const std::string& report) {
  ShowNotice(v, report, " Show not saved -- press any key to continue");
  v.console.WaitKey();
}

}  // namespace

bool SaveShow(Viewreel& v, char mode_digit) {
  const std::string file_name = ShowFileName(v.show_name);
  const console::FileStamp on_disk = v.console.StampOf(file_name);
  if (on_disk != v.show_stamp && !ReplaceChangedShow(v)) return false;
  try {
    if (v.show_damaged && on_disk.exists) KeepShowBackup(v.console, v.show_name);
    SaveShowFile(v.console, v.show_name, v.table, mode_digit);
    return true;
  } catch (const console::PlatformError& failure) {
    // What is on disk now is what the user chose to replace, or what this save left of it:
    // saving again asks nothing more.
    v.show_stamp = v.console.StampOf(file_name);
    ReportFailure(v, failure.message);
    return false;
  }
}

}  // namespace quarvel::viewreel
