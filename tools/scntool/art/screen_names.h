#ifndef QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_NAMES_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "viewreel/show_format/show_format.h"

namespace quarvel::scntool {

// A screen name the editor takes, made of the name of the art's file: its letters and digits
// in capitals, without folder or extension ("cl!-al05.ans" gives "CLAL05"), short enough for
// its `pages` to be numbered within `longest_name` characters (the editor's 26, or DOS's 8
// where names must be DOS's). Empty where the name holds no letter or digit.
std::string ScreenNameFor(std::string_view art_file, int pages,
                          std::size_t longest_name = viewreel::kFieldWidths[1]);
// Why there is no screen name for such a file.
inline constexpr std::string_view kNoScreenNameReason =
    "its name has no letters or digits to make a screen name of";

// "07" for page 7: the pages of art made screens are NAME01.SCN, NAME02.SCN, ...
std::string PageNumber(int page);

// The screen file of `page` (1-based) of `pages`: NAME.SCN alone, else NAME01.SCN ...
std::string ScreenFileName(std::string_view screen_name, int page, int pages);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_NAMES_H_
