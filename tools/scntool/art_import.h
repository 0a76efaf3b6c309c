#ifndef QUARVEL_TOOLS_SCNTOOL_ART_IMPORT_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_IMPORT_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scntool/canvas.h"

namespace quarvel::scntool {

enum class ArtFormat { kAnsi, kBin, kText, kScreen };

// "ansi", "bin", "text", "scn"; nullopt for any other name.
std::optional<ArtFormat> FormatNamed(std::string_view name);
std::string_view FormatName(ArtFormat format);

struct ImportedArt {
  ArtFormat format = ArtFormat::kText;
  Canvas canvas;
  std::vector<std::string> notes;  // what the user should know about how it was read
};

// Reads a file of art. Its format comes from a screen file's header or the SAUCE record, then
// the content (escape sequences, bytes no text holds), then `extension` (".ans", lower case);
// `forced` overrides all of them. An ArtError for what is not art or cannot be a screen.
ImportedArt ImportArt(std::span<const uint8_t> file, std::string_view extension,
                      std::optional<ArtFormat> forced);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_IMPORT_H_
