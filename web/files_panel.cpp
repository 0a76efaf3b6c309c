// The files panel's services in the module: files the user brings (art made screens), and a
// show's download and contact sheet. Each answer stays here until the next call, for the
// page to copy out (web/program_library.js): its bytes and its text.

#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc/cp437.h"
#include "web/file_checks.h"
#include "web/page_folders.h"
#include "web/show_files.h"

namespace quarvel::web {
namespace {

struct PanelAnswer {
  TakenFiles taken;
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

// What the file `name` the user brings gives the programs' folder: how many files (0 when
// it is refused); the text is the refusal, or the notes about it, one a line. Each file is
// quarvel_taken_file's.
extern "C" EMSCRIPTEN_KEEPALIVE int quarvel_take_file(const char* name, const char* bytes,
                                                      size_t size) {
  using quarvel::web::answer;
  answer.taken =
      quarvel::web::TakeFile(name, std::string_view(bytes, size), quarvel::web::kCheckFolder);
  answer.text =
      answer.taken.files.empty() ? answer.taken.refusal : quarvel::web::Lines(answer.taken.notes);
  return static_cast<int>(answer.taken.files.size());
}

// The name of the `index`th file quarvel_take_file gave; its bytes are the answer's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_taken_file(int index) {
  using quarvel::web::answer;
  const quarvel::web::FolderFile& file = answer.taken.files.at(static_cast<std::size_t>(index));
  answer.bytes = file.bytes;
  return file.name.c_str();
}

// The show file `show` of the programs' folder and its screens as a zip archive: the
// answer's bytes, and the screens missing from it as its text, one a line; or null and the
// reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_show_archive(const char* show) {
  return quarvel::web::Answer([&] {
    using quarvel::console::Cp437ToUtf8;
    quarvel::web::ShowArchiveFile archive =
        quarvel::web::ShowArchive(quarvel::web::kProgramFolder, show);
    quarvel::web::answer.bytes = std::move(archive.zip);
    for (const std::string& screen : archive.missing) {
      quarvel::web::answer.text += Cp437ToUtf8(screen) + "\n";
    }
  });
}

// The contact sheet of the show file `show`: RGBA pixels `width` across as the answer's
// bytes and what each tile shows as its text, one a line; or null and the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_show_sheet(const char* show, int* width) {
  return quarvel::web::Answer([&] {
    const quarvel::web::ShowSheet sheet =
        quarvel::web::SheetOfShow(quarvel::web::kProgramFolder, show);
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

// The extensions of the art the files panel takes: ".ANS, .ASC, ...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvel_art_extensions() {
  static const std::string list = quarvel::web::ArtExtensionList();
  return list.c_str();
}
