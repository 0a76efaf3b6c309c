#ifndef QUARVEL_WEB_ART_EXTENSIONS_H_
#define QUARVEL_WEB_ART_EXTENSIONS_H_

#include <string>
#include <string_view>

namespace quarvel::web {

// The names the files panel makes screens of, by their extension in any case. Here alone,
// so that the programs' module has the panel's words without the art import.
inline constexpr std::string_view kArtExtensions[] = {".ANS", ".ASC", ".BIN", ".XB",
                                                      ".TXT", ".NFO", ".DIZ"};

// ".ANS, .ASC, ...", for the panel's words.
inline std::string ArtExtensionList() {
  std::string list;
  for (std::string_view extension : kArtExtensions) {
    list += (list.empty() ? "" : ", ") + std::string(extension);
  }
  return list;
}

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_ART_EXTENSIONS_H_
