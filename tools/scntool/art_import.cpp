/*
 * Reads an art file of one of four formats into a canvas, with notes on what a screen cannot show
 * as drawn. ImportArt separates the SAUCE record from the data, takes the format it is given or
 * lets DetectFormat find it, and then goes one of two ways: screen files through ScreenCanvas, the
 * rest through LayoutFrom and the reader that ReadArtOf picks. Input that does not fit ends in an
 * ArtError.
 */
#include "tools/scntool/art_import.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "tools/scntool/art_readers.h"
#include "tools/scntool/sauce.h"
#include "tools/scntool/screen.h"

namespace quarvel::scntool {
namespace {

struct NamedFormat {
  ArtFormat format;
  std::string_view name;
};
// FormatNamed and FormatName both search this table, so a new format needs one row here to work in
// both directions. Names are matched exactly: "ANSI" is not found.
constexpr std::array<NamedFormat, 4> kFormatNames = {{
    {ArtFormat::kAnsi, "ansi"},
    {ArtFormat::kBin, "bin"},
    {ArtFormat::kText, "text"},
    {ArtFormat::kScreen, "scn"},
}};

bool HasControlSequence(std::span<const uint8_t> data) {
  const uint8_t introducer[] = {kEscape, '['};
  return std::search(data.begin(), data.end(), std::begin(introducer), std::end(introducer)) !=
         data.end();
}

// Text and art hold no NUL and hardly any control codes beyond CR, LF, Tab, Esc and the
// end-of-file byte; pictures, programs and archives hold many.
bool LooksBinary(std::span<const uint8_t> data) {
  std::size_t controls = 0;
  for (const uint8_t byte : data) {
    if (byte == 0) return true;
    if (byte < 0x20 && !IsArtControl(byte)) ++controls;
  }
  // More than one byte in eight must be a control: of 100 bytes, 12 still pass as text (96) and 13
  // do not (104). Empty data gives 0 > 0 and counts as text.
  return controls * 8 > data.size();
}

// nullopt when the record does not say (data type 0).
std::optional<ArtFormat> FormatFromSauce(const Sauce& sauce) {
  if (sauce.data_type == 0) return std::nullopt;
  if (sauce.data_type == Sauce::kBinaryText) return ArtFormat::kBin;
  if (sauce.data_type != Sauce::kCharacterData) {
    throw ArtError("its SAUCE record says it is not text-mode character art (data type " +
                   std::to_string(sauce.data_type) + ")");
  }
  switch (sauce.file_type) {
    case Sauce::kAsciiFile:
      return ArtFormat::kText;
    case Sauce::kAnsiFile:
    case Sauce::kAnsiMationFile:
      return ArtFormat::kAnsi;
    default:
      throw ArtError("its SAUCE record names character art of file type " +
                     std::to_string(sauce.file_type) + ", which is neither ASCII nor ANSI");
  }
}

// The order decides. A screen file header wins over the SAUCE record, the record over the content,
// and an escape sequence in data that is not binary over the name. The extension is compared in
// lower case with its dot. Plain text is what remains, so it must come last.
ArtFormat DetectFormat(std::span<const uint8_t> file, const SaucedFile& sauced,
                       std::string_view extension) {
  if (LooksLikeScreenFile(file)) return ArtFormat::kScreen;
  if (sauced.sauce) {
    if (std::optional<ArtFormat> format = FormatFromSauce(*sauced.sauce)) return *format;
  }
  const bool binary = LooksBinary(sauced.data);
  if (!binary && HasControlSequence(sauced.data)) return ArtFormat::kAnsi;
  // A BIN's bytes can be anything: only its name tells it from other files.
  if (extension == ".bin") return ArtFormat::kBin;
  if (extension == ".scn") return ArtFormat::kScreen;
  if (binary) {
    throw ArtError(
        "not art: it holds bytes that no ANSI or text file holds, and no screen file header "
        "or SAUCE record (--format names its format)");
  }
  if (extension == ".ans" || extension == ".ansi") return ArtFormat::kAnsi;
  return ArtFormat::kText;
}

// Without a record the default layout stands. A width of 132 is refused, 40 is accepted with a
// note, and 80 passes silently.
ArtLayout LayoutFrom(const std::optional<Sauce>& sauce, std::vector<std::string>& notes) {
  ArtLayout layout;
  if (!sauce) return layout;
  layout.ice_colours = sauce->IceColours();
  layout.columns = sauce->Columns();
  if (layout.columns > kScreenColumns) {
    throw ArtError("it is drawn " + std::to_string(layout.columns) +
                   " columns wide (SAUCE record); a screen holds " +
                   std::to_string(kScreenColumns));
  }
  if (layout.columns < kScreenColumns) {
    notes.push_back("drawn " + std::to_string(layout.columns) +
                    " columns wide (SAUCE record): its lines wrap at column " +
                    std::to_string(layout.columns));
  }
  return layout;
}

Canvas ScreenCanvas(std::span<const uint8_t> file, std::vector<std::string>& notes) {
  const ScreenFile screen_file = ParseScreenFile(file);
  // A short image is no error: it is noted and the canvas is still filled.
  if (!screen_file.Complete()) {
    notes.push_back("the screen file holds " + std::to_string(screen_file.image.size()) +
                    " of a screen's " + std::to_string(kScreenBytes) + " bytes; the rest is blank");
  }
  const Screen screen = screen_file.ToScreen();
  Canvas canvas;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Screen counts rows and columns from 1 and the canvas from 0, so cell (1, 1) goes to (0,
      // 0).
      canvas.Put(row - 1, column - 1, screen.At(row, column));
    }
  }
  return canvas;
}

ReadArt ReadArtOf(ArtFormat format, std::span<const uint8_t> data, ArtLayout layout) {
  switch (format) {
    case ArtFormat::kAnsi:
      return ReadAnsi(data, layout);
    case ArtFormat::kBin:
      return ReadBin(data, layout);
    default:
      // This is the kText case; kScreen does not get here, because ImportArt returns before the
      // call. Text is converted to code page 437 first, as the reader works on screen characters.
      return ReadPlainText(TextAsCp437(data), layout);
  }
}

}  // namespace

std::optional<ArtFormat> FormatNamed(std::string_view name) {
  for (const NamedFormat& named : kFormatNames) {
    if (named.name == name) return named.format;
  }
  return std::nullopt;
}

std::string_view FormatName(ArtFormat format) {
  for (const NamedFormat& named : kFormatNames) {
    if (named.format == format) return named.name;
  }
  return "";
}

ImportedArt ImportArt(std::span<const uint8_t> file, std::string_view extension,
                      std::optional<ArtFormat> forced) {
  if (file.empty()) throw ArtError("the file is empty");
  ImportedArt art;
  const SaucedFile sauced = SplitSauce(file);
  // A forced format skips detection together with its errors, but the SAUCE record still sets the
  // layout below, so art recorded as wider than 80 columns is refused even then.
  art.format = forced ? *forced : DetectFormat(file, sauced, extension);
  if (art.format == ArtFormat::kScreen) {
    // The whole file is passed on and not the data split from the record, because ParseScreenFile
    // needs the file from its header on.
    art.canvas = ScreenCanvas(file, art.notes);
    return art;
  }
  ReadArt read = ReadArtOf(art.format, sauced.data, LayoutFrom(sauced.sauce, art.notes));
  art.canvas = std::move(read.canvas);
  // Bit 7 of a screen attribute can mean blink or bright background but not both, so these cells
  // lose brightness. One note gives their number instead of one note for each cell.
  if (read.dimmed_backgrounds > 0) {
    art.notes.push_back(std::to_string(read.dimmed_backgrounds) +
                        " cells ask for a bright background (iCE colours); a screen's bit 7 "
                        "blinks, so they show its dark colour");
  }
  return art;
}

}  // namespace quarvel::scntool
