#ifndef QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
#define QUARVEL_TUNEQUIZ_TUNEQUIZ_H_

#include <string_view>

#include "console/console.h"

namespace quarvel::tunequiz {

// The music quiz from its title screen until it hands over to HUBSTART.
void Run(console::Console& console);

// The title on its screens.
inline constexpr std::string_view kTitle = "Platterama";

inline const console::ProgramInfo kProgram{"tunequiz", {"tunequiz.i", "tunequiz.ii"}};

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
