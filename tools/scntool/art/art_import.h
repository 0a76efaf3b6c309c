#ifndef QUARVEL_TOOLS_SCNTOOL_ART_ART_IMPORT_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_ART_IMPORT_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc/screen_image.h"

// Art made into screens, for `scntool import` and for the page's files panel alike:
//
//   ImportedArt art = ImportArt(bytes, {.extension = ".ans", .every_page = true});
//   for each art.screens[i]: ComposeScreenFile(...) (screen_file.h) gives the screen file's
//   bytes, named ScreenFileName(ScreenNameFor("cl!-al05.ans"), i + 1, count) (screen_names.h);
//   art.notes are what the user should be told.
//
// An ArtError (screen_file.h) says why a file cannot be made into a screen.
namespace quarvel::scntool {

enum class ArtFormat { kAnsi, kBin, kXbin, kText, kScreen };

// "ansi", "bin", "xbin", "text", "scn"; nullopt for any other name.
std::optional<ArtFormat> FormatNamed(std::string_view name);
std::string_view FormatName(ArtFormat format);

// ".ans" for "ART.ANS": the extension as ImportRequest takes it.
std::string LowerExtension(const std::filesystem::path& path);

struct ImportRequest {
  // The file's extension in lower case (".ans"): the last hint to its format.
  std::string_view extension = {};
  // Read as this format whatever the file looks like; code page 437 bytes as they are.
  std::optional<ArtFormat> format = std::nullopt;
  // The one screen's first row (1-based); rows past the art are blank.
  int top_row = 1;
  // Every 25 rows as a screen instead, at most 99 of them.
  bool every_page = false;
};

struct ImportedArt {
  ArtFormat format = ArtFormat::kText;
  int height = 0;                             // rows drawn
  std::vector<console::ScreenImage> screens;  // one, or every page
  std::vector<std::string> notes;             // what the user should know about how it was read
};

// Far beyond 99 screens of the most verbose art.
inline constexpr std::size_t kLargestArt = 16 << 20;
// An ArtError for a file of `size` bytes, larger than any art.
void CheckArtSize(std::size_t size);

// The extensions of the formats that ImportArt refuses by name (".adf", ...).
std::vector<std::string_view> RefusedFormatExtensions();

// Reads a file of art. Its format comes from a screen file's header, the signature of a
// format with one, the SAUCE record, then the content (escape sequences, bytes no text
// holds), then the extension; a given format overrides all of them. Formats that cannot be
// made screens are refused by name ("is an ADF file; not supported").
ImportedArt ImportArt(std::span<const uint8_t> file, const ImportRequest& request);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_ART_IMPORT_H_
