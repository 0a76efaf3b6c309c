#ifndef QUARVEL_WEB_ART_SCREENS_H_
#define QUARVEL_WEB_ART_SCREENS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarvel::web {

// A file for the programs' folder.
struct FolderFile {
  std::string name;
  std::string bytes;
};

// What a file the user brings gives the programs' folder, and what to tell about it; or
// why it gives nothing.
struct TakenFiles {
  std::vector<FolderFile> files;  // none when refused
  std::vector<std::string> notes;
  std::string refusal;

  static TakenFiles Refused(std::string reason) {
    TakenFiles refused;
    refused.refusal = std::move(reason);
    return refused;
  }
};

// The names the panel takes as art, by their extension in any case; the art formats that
// scntool refuses by name go to its import too, to be refused in its words.
inline constexpr std::string_view kArtExtensions[] = {".ANS", ".ASC", ".BIN", ".XB",
                                                      ".TXT", ".NFO", ".DIZ"};
bool IsArtName(std::string_view name);

// ".ANS, .ASC, ...", for the panel's words.
std::string ArtExtensionList();

// The screens of a piece of art, as `scntool import` makes them: one screen, or one for
// every 25 rows of a taller piece (as --split does), named as scntool names them (NAME.SCN,
// or NAME01.SCN ...) but within the 8 characters of DOS's names that the page's folder
// keeps to; the notes are those scntool gives, and a refusal is in scntool's words.
TakenFiles ScreensOfArt(std::string_view name, std::span<const uint8_t> bytes);

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_ART_SCREENS_H_
