#ifndef QUARVEL_TOOLS_SCNTOOL_ART_ART_EXPORT_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_ART_EXPORT_H_

#include <string>
#include <string_view>

#include "console/pc/screen_image.h"

namespace quarvel::scntool {

// The screen as ANSI art that ImportArt reads back cell for cell: each row's cells up to its
// last one that is not a plain blank, colours by SGR (bold for bright, blink for bit 7), a
// CR LF after each row that does not fill all 80 columns (a full row has ended its line
// already), then a SAUCE record for 80 x 25 dated `date` (CCYYMMDD). An ArtError names the
// first cell whose character is a control an ANSI file cannot carry (Tab, LF, CR, the
// end-of-file byte, Esc).
std::string ExportAnsi(const console::ScreenImage& screen, std::string_view date);

// The screen's 4,000 bytes as they are, the BIN form of an 80-column screen, and a SAUCE
// record that says so (binary text 80 columns wide), dated `date`.
std::string ExportBin(const console::ScreenImage& screen, std::string_view date);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_ART_EXPORT_H_
