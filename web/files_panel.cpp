// The files panel's own module, apart from the programs' (which the first screen waits for):
// art made screens by scntool's import, and a show's download and contact sheet from a copy
// of the programs' folder that the page puts in kFolder. Each answer stays here until the
// next call, for the page to copy out (web/files_library.js): its bytes and its text.

#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc/cp437.h"
#include "web/art_screens.h"
#include "web/show_files.h"

namespace quarvel::web {
namespace {

const std::filesystem::path kFolder = "/folder";

struct PanelAnswer {
  ArtScreens art;
  std::string bytes;
  std::string text;
};
PanelAnswer answer;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Runs `work`, which fills the answer's bytes; a failure's reason is the answer's text.
template <typename Work>
const char* Answer(Work work) {
  answer.bytes.clear();
  answer.text.clear();
  try {
    work();
    return answer.bytes.data();
  } catch (const std::exception& failure) {
    answer.text = failure.what();
    return nullptr;
  }
}

}  // namespace
}  // namespace quarvel::web

// Whether the panel makes screens of the file `name`.
extern "C" EMSCRIPTEN_KEEPALIVE int quarvel_is_art(const char* name) {
  return quarvel::web::IsArtName(name) ? 1 : 0;
}

// The screens of the art `bytes` named `name`: how many (0 when it is refused); the text is
// the refusal, or scntool's notes about it, one a line. Each screen is quarvel_made_screen's.
extern "C" EMSCRIPTEN_KEEPALIVE int quarvel_screens_of_art(const char* name, const uint8_t* bytes,
                                                           size_t size) {
  using quarvel::web::answer;
  answer.art = quarvel::web::ScreensOfArt(name, std::span(bytes, size));
  answer.text =
      answer.art.screens.empty() ? answer.art.refusal : quarvel::web::Lines(answer.art.notes);
  return static_cast<int>(answer.art.screens.size());
}

// The name of the `index`th screen quarvel_screens_of_art made; its bytes are the answer's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_made_screen(int index) {
  using quarvel::web::answer;
  const quarvel::web::FolderFile& screen = answer.art.screens.at(static_cast<std::size_t>(index));
  answer.bytes = screen.bytes;
  return screen.name.c_str();
}

// The show file `show` of the folder and its screens as a zip archive: the answer's bytes,
// and the screens missing from it as its text, one a line; or null and the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_show_archive(const char* show) {
  return quarvel::web::Answer([&] {
    quarvel::web::ShowArchiveFile archive = quarvel::web::ShowArchive(quarvel::web::kFolder, show);
    quarvel::web::answer.bytes = std::move(archive.zip);
    for (const std::string& screen : archive.missing) {
      quarvel::web::answer.text += quarvel::console::Cp437ToUtf8(screen) + "\n";
    }
  });
}

// The contact sheet of the show file `show`: RGBA pixels `width` across as the answer's
// bytes and what each tile shows as its text, one a line; or null and the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_show_sheet(const char* show, int* width) {
  return quarvel::web::Answer([&] {
    const quarvel::web::ShowSheet sheet = quarvel::web::SheetOfShow(quarvel::web::kFolder, show);
    std::string& rgba = quarvel::web::answer.bytes;
    rgba.reserve(sheet.picture.pixels.size() * 4);
    for (const uint32_t pixel : sheet.picture.pixels) {
      rgba += {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
               static_cast<char>(pixel), '\xFF'};
    }
    *width = sheet.picture.width;
    quarvel::web::answer.text = quarvel::web::Lines(sheet.tiles);
  });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_answer_bytes() {
  return quarvel::web::answer.bytes.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE size_t quarvel_answer_size() {
  return quarvel::web::answer.bytes.size();
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_answer_text() {
  return quarvel::web::answer.text.c_str();
}

// The page's side (files_library.js): the module's services are ready.
extern "C" void quarvel_js_files_ready();

int main() { quarvel_js_files_ready(); }
