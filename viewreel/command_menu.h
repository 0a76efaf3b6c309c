#ifndef QUARVEL_VIEWREEL_COMMAND_MENU_H_
#define QUARVEL_VIEWREEL_COMMAND_MENU_H_

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// The command menu (save, leave, back to the list), the save dialog and leaving.
void CommandMenu(Viewreel& v);
// Ends the editor once the show is saved; returns to the list, as it was, when it is not.
void SaveDialog(Viewreel& v);
[[noreturn]] void QuitEditor(Viewreel& v);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_COMMAND_MENU_H_
