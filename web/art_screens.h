#ifndef QUARVEL_WEB_ART_SCREENS_H_
#define QUARVEL_WEB_ART_SCREENS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/art_extensions.h"

namespace quarvel::web {

// A file for the programs' folder.
struct FolderFile {
  std::string name;
  std::string bytes;
};

// The screens made of a piece of art and what to tell about it; or why there are none.
struct ArtScreens {
  std::vector<FolderFile> screens;  // none when refused
  std::vector<std::string> notes;
  std::string refusal;

  static ArtScreens Refused(std::string reason) {
    ArtScreens refused;
    refused.refusal = std::move(reason);
    return refused;
  }
};

// Whether the panel takes `name` as art (art_extensions.h); the art formats that scntool
// refuses by name go to its import too, to be refused in its words.
bool IsArtName(std::string_view name);

// The screens of a piece of art, as `scntool import` makes them: one screen, or one for
// every 25 rows of a taller piece (as --split does), named as scntool names them (NAME.SCN,
// or NAME01.SCN ...) but within the 8 characters of DOS's names that the page's folder
// keeps to; the notes are those scntool gives, and a refusal is in scntool's words.
ArtScreens ScreensOfArt(std::string_view name, std::span<const uint8_t> bytes);

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_ART_SCREENS_H_
