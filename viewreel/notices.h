#ifndef QUARVEL_VIEWREEL_NOTICES_H_
#define QUARVEL_VIEWREEL_NOTICES_H_

#include <string_view>

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// The editor's notices over the cleared screen, as the preview shows a missing screen: the
// subject centred on row 12, the message from column 18 two rows below it, in yellow.
// Returns the message's row.
inline constexpr int kNoticeMessageColumn = 18;
int ShowNotice(Viewreel& v, std::string_view subject, std::string_view message);

// The editor's questions: the question in light red with its cursor two columns after it,
// then a wait for Y or N in either case. True for Y.
bool AskYesNo(Viewreel& v, std::string_view question, int row, int column);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_NOTICES_H_
