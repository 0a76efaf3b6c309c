#ifndef QUARVEL_VIEWREEL_FIELD_EDITORS_H_
#define QUARVEL_VIEWREEL_FIELD_EDITORS_H_

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// The field editors in their pop-up windows, insertion and deletion.
using Routine = void (*)(Viewreel&);
// What Enter does on a field: the preview on the number column, else the field's editor.
Routine FieldAction(int field);
void EditName(Viewreel& v);
void EditLetter(Viewreel& v);
void EditNumber(Viewreel& v);
void EditColour(Viewreel& v);
void CopyDefaults(Viewreel& v);
void RecountFields(Viewreel& v);
void InsertEntry(Viewreel& v);
void DeleteEntry(Viewreel& v);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_FIELD_EDITORS_H_
