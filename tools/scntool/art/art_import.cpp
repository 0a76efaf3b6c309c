/*
 * Turns the bytes of an art file into screens. ImportArt splits off the SAUCE record, takes the
 * requested format or has DetectFormat choose one, and ReadAs hands the bytes to that format's
 * reader. The reader draws into a canvas that stores just the rows asked for, which is then cut
 * into pages. Remarks for the user gather in one notes vector passed down through the helpers,
 * while an ArtError ends the import with nothing returned.
 */
#include "tools/scntool/art/art_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

#include "console/pc/memory.h"
#include "tools/scntool/art/art_readers.h"
#include "tools/scntool/art/canvas.h"
#include "tools/scntool/art/sauce.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {
namespace {

struct NamedFormat {
  ArtFormat format;
  std::string_view name;
};
constexpr std::array<NamedFormat, 5> kFormatNames = {{
    {ArtFormat::kAnsi, "ansi"},
    {ArtFormat::kBin, "bin"},
    {ArtFormat::kXbin, "xbin"},
    {ArtFormat::kText, "text"},
    {ArtFormat::kScreen, "scn"},
}};

// Art formats of their own fonts and palettes, known by their extension or signature.
struct UnsupportedFormat {
  std::string_view name;  // "an ADF" file
  std::string_view extension;
  std::string_view signature;  // empty where the format has none
};
// The first byte of a signature is a literal of its own because a hex escape takes in every hex
// digit after it: "\x041." would be read as the escape \x041 and a dot.
constexpr std::array<UnsupportedFormat, 3> kUnsupportedFormats = {{
    {"an ADF", ".adf", ""},
    {"an IDF", ".idf",
     "\x04"
     "1."},
    {"a Tundra", ".tnd",
     "\x18"
     "TUNDRA24"},
}};
constexpr uint8_t kTundraFileType = 8;  // of SAUCE's character data

// The size test comes first so that a file shorter than the prefix is not read past its end.
bool StartsWith(std::span<const uint8_t> data, std::string_view prefix) {
  return data.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), data.begin(),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

void RefuseUnsupported(std::span<const uint8_t> file, const SaucedFile& sauced,
                       std::string_view extension) {
  for (const UnsupportedFormat& format : kUnsupportedFormats) {
    const bool signed_so = !format.signature.empty() && StartsWith(file, format.signature);
    if (extension == format.extension || signed_so) {
      throw ArtError("is " + std::string(format.name) + " file; not supported");
    }
  }
  if (sauced.sauce && sauced.sauce->data_type == Sauce::kCharacterData &&
      sauced.sauce->file_type == kTundraFileType) {
    throw ArtError("is a Tundra file; not supported");
  }
}

bool HasControlSequence(std::span<const uint8_t> data) {
  const uint8_t introducer[] = {kEscape, '['};
  return std::search(data.begin(), data.end(), std::begin(introducer), std::end(introducer)) !=
         data.end();
}

// Text and art hold hardly any control codes beyond CR, LF, Tab, Esc and the end-of-file
// byte, and ANSI art's NULs are blanks; pictures, programs and archives hold many.
struct ControlCounts {
  std::size_t nuls = 0;
  std::size_t others = 0;
};
// NULs are counted apart because DetectFormat lets ANSI art hold any number of them, yet takes a
// single one as proof against plain text.
ControlCounts CountControls(std::span<const uint8_t> data) {
  ControlCounts counts;
  for (const uint8_t byte : data) {
    if (byte == 0) {
      ++counts.nuls;
    } else if (byte < 0x20 && !IsArtControl(byte)) {
      ++counts.others;
    }
  }
  return counts;
}

// nullopt when the record does not say (data type 0).
std::optional<ArtFormat> FormatFromSauce(const Sauce& sauce) {
  // Data type 0 sends DetectFormat on to the content and the extension; any other type settles the
  // format here or ends the import.
  if (sauce.data_type == 0) return std::nullopt;
  if (sauce.data_type == Sauce::kBinaryText) return ArtFormat::kBin;
  if (sauce.data_type == Sauce::kXbin) return ArtFormat::kXbin;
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

ArtFormat DetectFormat(std::span<const uint8_t> file, const SaucedFile& sauced,
                       std::string_view extension) {
  // Signatures outrank names: an XBin file called art.adf is read as XBin, since the refusal by
  // extension comes after these two tests.
  if (LooksLikeScreenFile(file)) return ArtFormat::kScreen;
  if (LooksLikeXbin(file)) return ArtFormat::kXbin;
  RefuseUnsupported(file, sauced, extension);
  if (sauced.sauce) {
    if (std::optional<ArtFormat> format = FormatFromSauce(*sauced.sauce)) return *format;
  }
  const ControlCounts controls = CountControls(sauced.data);
  const bool ansi_named = extension == ".ans" || extension == ".ansi";
  // At most one byte in sixteen may be a stray control: 1600 bytes pass with 100 of them and fail
  // with 101. Failing does not refuse the file, but leaves it to the tests below.
  if ((ansi_named || HasControlSequence(sauced.data)) &&
      controls.others * 16 <= sauced.data.size()) {
    return ArtFormat::kAnsi;
  }
  // A BIN's bytes can be anything: only its name tells it from other files.
  if (extension == ".bin") return ArtFormat::kBin;
  if (extension == ".scn") return ArtFormat::kScreen;
  if (extension == ".xb") return ArtFormat::kXbin;
  // Stray controls may fill an eighth of a text, so 800 bytes pass with 100 of them and are
  // refused with 101.
  if (controls.nuls > 0 || controls.others * 8 > sauced.data.size()) {
    throw ArtError(
        "not art: it holds bytes that no ANSI or text file holds, and no screen file header "
        "or SAUCE record (--format names its format)");
  }
  return ArtFormat::kText;
}

// Art wider than a screen has to be stopped here, before a reader places cells by this layout.
// Without a record the defaults stand: full width, and bit 7 blinks.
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

ReadArt ScreenFileArt(std::span<const uint8_t> file, KeptRows kept,
                      std::vector<std::string>& notes) {
  const ScreenFile screen_file = ParseScreenFile(file);
  if (!screen_file.Complete()) {
    notes.push_back("the screen file holds " + std::to_string(screen_file.image.size()) +
                    " of a screen's " + std::to_string(console::kTextPageBytes) +
                    " bytes; the rest is blank");
  }
  const console::ScreenImage screen = screen_file.ToScreen();
  // The empty layout means full-width rows without iCE colours, so attributes reach the canvas
  // unchanged, blink bit included. Going through the canvas lets a top row or paging apply to a
  // screen file as to other art.
  return ReadCells({screen.cells.data(), console::kTextPageBytes}, {}, kept);
}

// ANSI art without a SAUCE record may come from today's tools, in UTF-8; a record marks the
// code page 437 art of the scene.
ReadArt AnsiArt(std::span<const uint8_t> data, ArtLayout layout, KeptRows kept, bool guessed,
                bool sauced, std::vector<std::string>& notes) {
  // A requested format or a SAUCE record means the bytes are taken as they stand; UTF-8 is tried
  // only when there is neither.
  if (!guessed || sauced) return ReadAnsi(data, layout, kept);
  const Cp437Text text = TextAsCp437(data);
  if (!text.from_utf8) return ReadAnsi(data, layout, kept);
  notes.push_back("read as UTF-8 (it has no SAUCE record) and put into code page 437");
  return ReadAnsi(text, layout, kept);
}

// A screen file is parsed from the whole file, the others from the data without the SAUCE record.
// LayoutFrom runs only for formats that take a layout, since it can throw or add a note; as an
// argument it runs before AnsiArt, so the width note precedes the UTF-8 one.
ReadArt ReadAs(ArtFormat format, std::span<const uint8_t> file, const SaucedFile& sauced,
               bool guessed, KeptRows kept, std::vector<std::string>& notes) {
  switch (format) {
    case ArtFormat::kScreen:
      return ScreenFileArt(file, kept, notes);
    case ArtFormat::kXbin:
      return ReadXbin(sauced.data, kept);
    case ArtFormat::kAnsi:
      return AnsiArt(sauced.data, LayoutFrom(sauced.sauce, notes), kept, guessed,
                     sauced.sauce.has_value(), notes);
    case ArtFormat::kBin:
      return ReadBin(sauced.data, LayoutFrom(sauced.sauce, notes), kept);
    case ArtFormat::kText:
      break;
  }
  return ReadPlainText(TextAsCp437(sauced.data), LayoutFrom(sauced.sauce, notes), kept);
}

}  // namespace

std::optional<ArtFormat> FormatNamed(std::string_view name) {
  for (const NamedFormat& named : kFormatNames) {
    if (named.name == name) return named.format;
  }
  return std::nullopt;
}

std::vector<std::string_view> RefusedFormatExtensions() {
  std::vector<std::string_view> extensions;
  for (const UnsupportedFormat& format : kUnsupportedFormats) {
    extensions.push_back(format.extension);
  }
  return extensions;
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // cast to unsigned char first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

std::string_view FormatName(ArtFormat format) {
  for (const NamedFormat& named : kFormatNames) {
    if (named.format == format) return named.name;
  }
  return "";
}

// Needs the size alone, so it can be asked before a file is read. Exactly kLargestArt bytes still
// pass.
void CheckArtSize(std::size_t size) {
  if (size > kLargestArt) {
    throw ArtError("too large: more than " + std::to_string(kLargestArt >> 20) +
                   " MiB, which no art needs");
  }
}

ImportedArt ImportArt(std::span<const uint8_t> file, const ImportRequest& request) {
  if (file.empty()) throw ArtError("the file is empty");
  CheckArtSize(file.size());
  ImportedArt art;
  const SaucedFile sauced = SplitSauce(file);
  art.format = request.format ? *request.format : DetectFormat(file, sauced, request.extension);
  // Rows are 0-based from here on: a top_row of 26 keeps 25 rows from row 25. With every_page set,
  // top_row has no effect.
  const KeptRows kept = request.every_page ? KeptRows{0, Canvas::kMostPagedRows}
                                           : KeptRows{request.top_row - 1, kScreenRows};
  const ReadArt read = ReadAs(art.format, file, sauced, !request.format, kept, art.notes);
  // The canvas counts rows drawn outside the kept ones too, so this is the height of the whole
  // piece even when one screen is kept.
  art.height = read.canvas.height();
  if (read.dimmed_backgrounds > 0) {
    art.notes.push_back(std::to_string(read.dimmed_backgrounds) +
                        " cells ask for a bright background (iCE colours); a screen's bit 7 "
                        "blinks, so they show its dark colour");
  }
  if (!request.every_page) {
    art.screens.push_back(read.canvas.Page(kept.first));
    return art;
  }
  // The height is known only after reading, and rows past the kept ones were not stored, so taller
  // art is refused rather than cut off. A single screen returned above, and may lie at any depth.
  if (art.height > Canvas::kMostPagedRows) {
    throw ArtError("it is " + std::to_string(art.height) + " rows tall, more than " +
                   std::to_string(Canvas::kMostPages) + " screens (" +
                   std::to_string(Canvas::kMostPagedRows) + " rows)");
  }
  // PageCount is at least 1, so art that draws nothing still gives one blank screen.
  for (int page = 0; page < read.canvas.PageCount(); ++page) {
    art.screens.push_back(read.canvas.Page(page * kScreenRows));
  }
  return art;
}

}  // namespace quarvel::scntool
