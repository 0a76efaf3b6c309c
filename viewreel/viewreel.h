#ifndef QUARVEL_VIEWREEL_VIEWREEL_H_
#define QUARVEL_VIEWREEL_VIEWREEL_H_

#include "console/console.h"

namespace quarvel::viewreel {

// The show-sequence editor: start-up, the list and its editors, until saving or leaving
// ends the program.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{
    .name = "viewreel",
    .data_file_names = {"viewreel.wnd"},
    .about = "the Quarvel show-sequence editor",
    .command_line = "viewreel [SHOW]   SHOW.shw in the current folder, asked for if not given",
    .keys = "arrows, PgUp, PgDn, Home, End move; Enter edits; Ins; Del; Esc: menu",
    .settings = {"QUARVEL_DATA=FOLDER (viewreel.wnd when not in the current folder)"}};

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_VIEWREEL_H_
