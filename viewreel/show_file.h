#ifndef QUARVEL_VIEWREEL_SHOW_FILE_H_
#define QUARVEL_VIEWREEL_SHOW_FILE_H_

#include <string_view>

#include "console/console.h"
#include "viewreel/show_format/show_format.h"

namespace quarvel::viewreel {

// The show file is in the current folder.
void LoadShowFile(console::Console& console, std::string_view show_name, ShowTable& table);
// Replaces the show file (atomically where its folder allows, see Console::SaveFile); a
// failure is the platform's error report.
void SaveShowFile(console::Console& console, std::string_view show_name, const ShowTable& table,
                  char mode_digit);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SHOW_FILE_H_
