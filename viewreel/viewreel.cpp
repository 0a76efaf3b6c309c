/*
 * Builds one editor state and runs start-up, list screen and key loop on it.
 */
#include "viewreel/viewreel.h"

#include "viewreel/editor_state.h"
#include "viewreel/list_screen.h"
#include "viewreel/startup.h"

namespace quarvel::viewreel {

void Run(console::Console& console) {
  Viewreel v(console);
  StartUp(v);
  OpenListScreen(v);
  RunKeyLoop(v);
}

}  // namespace quarvel::viewreel
