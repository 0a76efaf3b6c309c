#ifndef QUARVEL_VIEWREEL_PREVIEW_H_
#define QUARVEL_VIEWREEL_PREVIEW_H_

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// Shows the current entry's screen file (or that it is missing) until a key, then puts
// the list back.
void PreviewScreen(Viewreel& v);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_PREVIEW_H_
