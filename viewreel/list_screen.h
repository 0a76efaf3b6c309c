#ifndef QUARVEL_VIEWREEL_LIST_SCREEN_H_
#define QUARVEL_VIEWREEL_LIST_SCREEN_H_

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// The list screen: its rows, the field bar, and the key loop that runs until the command
// menu ends the program.
void OpenListScreen(Viewreel& v);
void ShowRow(Viewreel& v, int entry);
void RedrawPage(Viewreel& v);
void RedrawFromLine(Viewreel& v);
void PageToEntry(Viewreel& v, int entry);
void HighlightField(Viewreel& v);
void UnhighlightField(Viewreel& v);
void ErrorBuzz(Viewreel& v);
void RunKeyLoop(Viewreel& v);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_LIST_SCREEN_H_
