/*
 * Recognises art by its extension and turns its bytes into named screen files, held in memory,
 * through scntool's importer. An import error or an unusable name comes back as a refusal without
 * screens, while exceptions other than ArtError pass on to the caller.
 */
#include "web/art_screens.h"

#include <algorithm>

#include "console/dos/dos_names.h"
#include "tools/scntool/art/art_import.h"
#include "tools/scntool/art/screen_file.h"
#include "tools/scntool/art/screen_names.h"

namespace quarvel::web {
bool IsArtName(std::string_view name) {
  const auto named = [&](std::string_view extension) {
    return console::HasDosExtension(name, extension);
  };
  const std::vector<std::string_view> refused = scntool::RefusedFormatExtensions();
  return std::any_of(std::begin(kArtExtensions), std::end(kArtExtensions), named) ||
         std::any_of(refused.begin(), refused.end(), named);
}

ArtScreens ScreensOfArt(std::string_view name, std::span<const uint8_t> bytes) {
  const std::string extension = scntool::LowerExtension(std::string(name));
  try {
    const scntool::ImportedArt art =
        scntool::ImportArt(bytes, {.extension = extension, .every_page = true});
    const int pages = static_cast<int>(art.screens.size());
    // Named after the import because the page count affects the name: numbered pages need room for
    // their digits within the length limit.
    const std::string screen_name = scntool::ScreenNameFor(name, pages, console::kDosBaseLength);
    if (screen_name.empty()) return ArtScreens::Refused(std::string(scntool::kNoScreenNameReason));
    ArtScreens made;
    made.notes = art.notes;
    // Pages count from 1 for the file names, hence the index one lower.
    for (int page = 1; page <= pages; ++page) {
      made.screens.push_back({scntool::ScreenFileName(screen_name, page, pages),
                              scntool::ComposeScreenFile(art.screens[page - 1])});
    }
    return made;
  } catch (const scntool::ArtError& error) {
    return ArtScreens::Refused(error.what());
  }
}

}  // namespace quarvel::web
