#ifndef QUARVEL_VIEWREEL_MENU_CHOICE_H_
#define QUARVEL_VIEWREEL_MENU_CHOICE_H_

namespace quarvel::viewreel {

// Steps a 1-based choice among places by delta, wrapping round at both ends: the command
// menu's bar and the choosers' marks move this way.
constexpr int Wrapped(int value, int delta, int places) {
  return (value - 1 + delta + places) % places + 1;
}

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_MENU_CHOICE_H_
