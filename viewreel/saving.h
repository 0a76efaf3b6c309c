#ifndef QUARVEL_VIEWREEL_SAVING_H_
#define QUARVEL_VIEWREEL_SAVING_H_

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// Saves the show with the mode digit so that nothing is lost: a show file that someone else
// changed (or made) since the editor read it is replaced only when the user says so, a
// damaged one is kept as NAME.BAK first, and a failure is the platform's report on screen
// until a key, not the end of the editor. True when the show was saved; false leaves the
// screen cleared for the caller to put the list back, with the table as it was.
bool SaveShow(Viewreel& v, char mode_digit);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SAVING_H_
