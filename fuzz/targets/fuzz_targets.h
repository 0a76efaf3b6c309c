#ifndef QUARVEL_FUZZ_TARGETS_FUZZ_TARGETS_H_
#define QUARVEL_FUZZ_TARGETS_FUZZ_TARGETS_H_

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// One body per reader of outside bytes. libFuzzer drives each in fuzz/; the regression
// test runs them over the seed corpus and every input that once failed. A body returns
// normally or stops the process (a crash, or a property that did not hold).
namespace quarvel::fuzz {

using Input = std::span<const uint8_t>;

void ShowFileInput(Input input);      // a show file through LoadShowFile
void QuestionFileInput(Input input);  // a question file through ReadQuestionFile
void WindowStoreInput(Input input);   // a store image in the work buffer, then calls
void PictureInput(Input input);       // PrintPicture with arbitrary texts and places
void PreviewInput(Input input);       // a screen file shown by PreviewScreen
void DosNamesInput(Input input);      // an arbitrary DOS name through the mapping
void UnifontHexInput(Input input);    // a font file in hex through the glyph reader
void TerminalKeysInput(Input input);  // terminal input read key by key
void AnsiArtInput(Input input);       // ANSI art through scntool's reader and back
void ArtImportInput(Input input);     // any file through the whole import to screen files

struct Target {
  std::string_view name;  // also the folder of its corpus and regression inputs
  void (*body)(Input);
};

inline constexpr std::array<Target, 10> kTargets = {{
    {"show_file", ShowFileInput},
    {"question_file", QuestionFileInput},
    {"window_store", WindowStoreInput},
    {"picture", PictureInput},
    {"preview", PreviewInput},
    {"dos_names", DosNamesInput},
    {"unifont_hex", UnifontHexInput},
    {"ansi_art", AnsiArtInput},
    {"art_import", ArtImportInput},
    {"terminal_keys", TerminalKeysInput},
}};

}  // namespace quarvel::fuzz

#endif  // QUARVEL_FUZZ_TARGETS_FUZZ_TARGETS_H_
