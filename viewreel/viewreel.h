#ifndef QUARVEL_VIEWREEL_VIEWREEL_H_
#define QUARVEL_VIEWREEL_VIEWREEL_H_

#include <string>
#include <string_view>

#include "console/console.h"

namespace quarvel::viewreel {

// The show-sequence editor: start-up, the list and its editors, until saving or leaving
// ends the program.
void Run(console::Console& console);

// The window file, found in the current folder or the data folder.
inline constexpr std::string_view kWindowFileName = "viewreel.wnd";

inline const console::ProgramInfo kProgram{"viewreel", {std::string(kWindowFileName)}};

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_VIEWREEL_H_
