#ifndef QUARVEL_VIEWREEL_STARTUP_H_
#define QUARVEL_VIEWREEL_STARTUP_H_

#include <cstdint>
#include <string_view>

#include "viewreel/editor_state.h"

namespace quarvel::viewreel {

// Start-up and the choice of the show: video segment, work buffer, window file, show name.
void StartUp(Viewreel& v);
// Opens and closes a file through the screen library; the status is 0 when it opened.
uint16_t ProbeFile(Viewreel& v, std::string_view name, uint16_t mode);
void LoadWindowFile(Viewreel& v);
void ChooseShowFile(Viewreel& v);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_STARTUP_H_
