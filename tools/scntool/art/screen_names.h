#ifndef QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_NAMES_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_NAMES_H_

#include <string>
#include <string_view>

namespace quarvel::scntool {

// A screen name the editor takes, made of the name of the art's file: its letters and digits
// in capitals, without folder or extension ("cl!-al05.ans" gives "CLAL05"), short enough for
// its `pages` to be numbered within the editor's 26 characters. Empty where the name holds
// no letter or digit.
std::string ScreenNameFor(std::string_view art_file, int pages);

// "07" for page 7: the pages of art made screens are NAME01.SCN, NAME02.SCN, ...
std::string PageNumber(int page);

// The screen file of `page` (1-based) of `pages`: NAME.SCN alone, else NAME01.SCN ...
std::string ScreenFileName(std::string_view screen_name, int page, int pages);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_NAMES_H_
