#include "tools/scntool/art/art_readers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "console/pc/cp437.h"
#include "console/pc/palette.h"
#include "console/pc/screen_image.h"

namespace quarvel::scntool {
namespace {

constexpr int kTabStop = 8;
// Larger numbers in a sequence mean nothing more; capping them keeps the sums small.
constexpr int kLargestParameter = 9999;
constexpr std::size_t kMostParameters = 16;

// The colours that SGR selects, as the PC knows them.
struct Rendition {
  int foreground = 7;  // PC colours 0-7
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool concealed = false;

  // SGR 38 and 48 choose colours of larger palettes: their numbers are skipped, not read as
  // SGR codes of their own. Returns how many parameters after `at` belong to it.
  static std::size_t ExtendedColourLength(std::span<const int> parameters, std::size_t at) {
    if (at + 1 >= parameters.size()) return 0;
    if (parameters[at + 1] == 5) return 2;
    if (parameters[at + 1] == 2) return 4;
    return 1;
  }

  void Apply(std::span<const int> parameters) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const int p = parameters[i];
      if (p >= 30 && p <= 37) {
        foreground = console::kAnsiForPc[p - 30];
      } else if (p >= 40 && p <= 47) {
        background = console::kAnsiForPc[p - 40];
      } else if (p == 38 || p == 48) {
        i += ExtendedColourLength(parameters, i);
      } else {
        ApplySetting(p);
      }
    }
  }

  void ApplySetting(int p) {
    switch (p) {
      case 0:
        *this = Rendition{};
        break;
      case 1:
        bold = true;
        break;
      case 2:
      case 22:
        bold = false;
        break;
      case 5:
      case 6:
        blink = true;
        break;
      case 25:
        blink = false;
        break;
      case 7:
        reverse = true;
        break;
      case 27:
        reverse = false;
        break;
      case 8:
        concealed = true;
        break;
      case 28:
        concealed = false;
        break;
      case 39:
        foreground = 7;
        break;
      case 49:
        background = 0;
        break;
      default:
        break;
    }
  }

  // Bold is the bright foreground; reverse swaps the colours and keeps the brightness in
  // front; with iCE colours the blink bit is not set (see ReadArt).
  uint8_t Attribute(bool ice_colours) const {
    const int intensity = bold ? 8 : 0;
    int front = foreground + intensity;
    int back = background;
    if (reverse) {
      front = background + intensity;
      back = foreground;
    }
    if (concealed) front = back;
    const bool blinks = blink && !ice_colours;
    return static_cast<uint8_t>(back << 4 | front | (blinks ? console::kBlinkBit : 0));
  }
};

// The pen and cursor of a DOS console driver drawing into the canvas. As on the PC, a write
// into the last column moves the cursor to the start of the next line at once: a full line
// followed by CR LF leaves an empty line behind it. Lines of plain text are written to be
// read as lines, so there a full line and its line end make one row: the cursor waits in the
// last column for the next character.
class Pen {
 public:
  Pen(ArtLayout layout, KeptRows kept, bool text_lines) : layout_(layout), text_lines_(text_lines) {
    art_.canvas = Canvas(kept);
  }

  void Write(uint8_t character) {
    if (wrap_pending_) NewLine();
    art_.canvas.Put(row_, column_, {character, Attribute()});
    if (rendition_.blink && layout_.ice_colours) ++art_.dimmed_backgrounds;
    if (column_ < layout_.columns - 1) {
      ++column_;
    } else if (text_lines_) {
      wrap_pending_ = true;
    } else {
      NewLine();
    }
  }
  void CarriageReturn() { MoveTo(row_, 0); }
  // A lone LF starts a new line too, as text files written on Linux expect.
  void NewLine() { MoveTo(row_ + 1, 0); }
  void Tab() {
    do {
      Write(' ');
    } while (column_ % kTabStop != 0 && !wrap_pending_);
  }

  void MoveTo(int row, int column) {
    row_ = std::clamp(row, 0, kLowestRow);
    column_ = std::clamp(column, 0, layout_.columns - 1);
    wrap_pending_ = false;
  }
  void MoveBy(int rows, int columns) { MoveTo(row_ + rows, column_ + columns); }
  void SavePosition() { saved_ = {row_, column_}; }
  void RestorePosition() { MoveTo(saved_.first, saved_.second); }

  // ED: 0 from the cursor on, 1 up to the cursor, 2 everything (and the cursor goes home).
  void EraseDisplay(int how) {
    if (how == 2) {
      art_.canvas.Clear(ErasedCell());
      MoveTo(0, 0);
    } else if (how == 1) {
      art_.canvas.EraseAbove(row_, ErasedCell());
      EraseLine(1);
    } else if (how == 0) {
      EraseLine(0);
      art_.canvas.EraseBelow(row_, ErasedCell());
    }
  }
  // EL: 0 from the cursor on, 1 up to the cursor, 2 the whole line.
  void EraseLine(int how) {
    const int last = layout_.columns - 1;
    if (how == 0) art_.canvas.Fill(row_, column_, last, ErasedCell());
    if (how == 1) art_.canvas.Fill(row_, 0, column_, ErasedCell());
    if (how == 2) art_.canvas.Fill(row_, 0, last, ErasedCell());
  }

  void SelectGraphicRendition(std::span<const int> parameters) {
    static constexpr int kReset[] = {0};
    rendition_.Apply(parameters.empty() ? std::span<const int>(kReset) : parameters);
  }
  // ESC [ ? 33 h and l: the blink bit asks for a bright background, or blinks again.
  void SetIceColours(bool on) { layout_.ice_colours = on; }

  ReadArt Finish() { return std::move(art_); }

 private:
  // No art is taller than a file of line ends can make it.
  static constexpr int kLowestRow = 1 << 25;

  uint8_t Attribute() const { return rendition_.Attribute(layout_.ice_colours); }
  Cell ErasedCell() const { return {' ', Attribute()}; }

  ArtLayout layout_;
  const bool text_lines_;
  ReadArt art_;
  Rendition rendition_;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  std::pair<int, int> saved_{0, 0};
};

// A sequence's numbers (-1 where one is left out), the first kMostParameters of them: kept
// without an allocation, since art can hold millions of sequences.
class SequenceNumbers {
 public:
  void Add(int value) {
    if (count_ < values_.size()) values_[count_++] = value;
  }
  std::span<const int> all() const { return {values_.data(), count_}; }

 private:
  std::array<int, kMostParameters> values_{};
  std::size_t count_ = 0;
};

// A control sequence: ESC [, parameter bytes, intermediate bytes, a final byte.
struct ControlSequence {
  std::string parameters;
  bool intermediates = false;
  uint8_t final_byte = 0;

  bool IceColoursSwitch() const {
    return !intermediates && parameters == "?33" && (final_byte == 'h' || final_byte == 'l');
  }
  // A private sequence ("ESC [ ? 7 h") or one with intermediate bytes belongs to some
  // terminal, not to the art.
  bool Foreign() const {
    return intermediates || (!parameters.empty() && parameters[0] >= '<' && parameters[0] <= '?');
  }
  SequenceNumbers Numbers() const {
    SequenceNumbers numbers;
    if (parameters.empty()) return numbers;
    int value = -1;  // none given
    for (const char c : parameters + ';') {
      if (c >= '0' && c <= '9') {
        value = std::min(kLargestParameter, std::max(value, 0) * 10 + (c - '0'));
      } else if (c == ';') {
        numbers.Add(value);
        value = -1;
      }
    }
    return numbers;
  }
};

// The `index`th number, or `fallback` where it is missing (or 0 for a count).
int Number(std::span<const int> numbers, std::size_t index, int fallback) {
  return index < numbers.size() && numbers[index] >= 0 ? numbers[index] : fallback;
}
int Count(std::span<const int> numbers) { return std::max(1, Number(numbers, 0, 1)); }

void Perform(const ControlSequence& sequence, Pen& pen) {
  if (sequence.IceColoursSwitch()) return pen.SetIceColours(sequence.final_byte == 'h');
  if (sequence.Foreign()) return;
  const SequenceNumbers given = sequence.Numbers();
  const std::span<const int> numbers = given.all();
  switch (sequence.final_byte) {
    case 'A':
      return pen.MoveBy(-Count(numbers), 0);
    case 'B':
      return pen.MoveBy(Count(numbers), 0);
    case 'C':
      return pen.MoveBy(0, Count(numbers));
    case 'D':
      return pen.MoveBy(0, -Count(numbers));
    case 'H':
    case 'f':
      return pen.MoveTo(std::max(1, Number(numbers, 0, 1)) - 1,
                        std::max(1, Number(numbers, 1, 1)) - 1);
    case 's':
      return pen.SavePosition();
    case 'u':
      return pen.RestorePosition();
    case 'J':
      return pen.EraseDisplay(Number(numbers, 0, 0));
    case 'K':
      return pen.EraseLine(Number(numbers, 0, 0));
    case 'm':
      return pen.SelectGraphicRendition(numbers);
    default:
      return;  // unknown: skipped
  }
}

// Draws text with the pen; escape sequences are performed when `escapes` is set. Where
// `controls` is given, only the codes it marks act as controls.
class Drawing {
 public:
  Drawing(std::span<const uint8_t> data, ArtLayout layout, KeptRows kept, bool escapes,
          std::span<const uint8_t> controls = {})
      : data_(data), controls_(controls), pen_(layout, kept, !escapes), escapes_(escapes) {}

  ReadArt Run() {
    while (at_ < data_.size()) {
      const bool may_act = controls_.empty() || controls_[at_] != 0;
      const uint8_t byte = data_[at_++];
      if (!may_act) {
        pen_.Write(byte);
      } else if (byte == kEndOfFile) {
        break;
      } else if (byte == kEscape && escapes_) {
        Escape();
      } else {
        Character(byte);
      }
    }
    return pen_.Finish();
  }

 private:
  void Character(uint8_t byte) {
    switch (byte) {
      case kCarriageReturn:
        return pen_.CarriageReturn();
      case kLineFeed:
        return pen_.NewLine();
      case kTab:
        return pen_.Tab();
      default:
        return pen_.Write(byte);
    }
  }

  // A two-byte escape other than a control sequence is skipped whole.
  void Escape() {
    if (at_ >= data_.size()) return;
    if (data_[at_++] != '[') return;
    if (std::optional<ControlSequence> sequence = ReadSequence()) {
      Perform(*sequence, pen_);
    }
  }

  // A byte that cannot belong to a sequence cuts it short; it is then read as text.
  std::optional<ControlSequence> ReadSequence() {
    ControlSequence sequence;
    while (at_ < data_.size()) {
      const uint8_t byte = data_[at_];
      if (byte >= 0x40 && byte <= 0x7E) {
        ++at_;
        sequence.final_byte = byte;
        return sequence;
      }
      if (byte < 0x20 || byte > 0x3F) return std::nullopt;
      if (byte >= 0x30) {
        sequence.parameters += static_cast<char>(byte);
      } else {
        sequence.intermediates = true;
      }
      ++at_;
    }
    return std::nullopt;
  }

  std::span<const uint8_t> data_;
  std::span<const uint8_t> controls_;
  std::size_t at_ = 0;
  Pen pen_;
  bool escapes_;
};

std::string CharacterName(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string name = code;
  name += " \"";
  console::AppendUtf8(name, character);
  return name + "\"";
}

}  // namespace

ReadArt ReadAnsi(std::span<const uint8_t> data, ArtLayout layout, KeptRows kept) {
  return Drawing(data, layout, kept, true).Run();
}

ReadArt ReadAnsi(const Cp437Text& text, ArtLayout layout, KeptRows kept) {
  return Drawing(text.codes, layout, kept, true, text.controls).Run();
}

ReadArt ReadPlainText(const Cp437Text& text, ArtLayout layout, KeptRows kept) {
  return Drawing(text.codes, layout, kept, false, text.controls).Run();
}

ReadArt ReadCells(std::span<const uint8_t> pairs, ArtLayout layout, KeptRows kept) {
  ReadArt art{Canvas(kept)};
  const std::size_t cells = pairs.size() / 2;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    uint8_t attribute = pairs[2 * cell + 1];
    if (layout.ice_colours && (attribute & console::kBlinkBit)) {
      attribute &= ~console::kBlinkBit & 0xFF;
      ++art.dimmed_backgrounds;
    }
    art.canvas.Put(static_cast<int>(cell / layout.columns), static_cast<int>(cell % layout.columns),
                   {pairs[2 * cell], attribute});
  }
  return art;
}

ReadArt ReadBin(std::span<const uint8_t> data, ArtLayout layout, KeptRows kept) {
  // An end-of-file byte before a SAUCE record makes the length odd.
  if (data.size() % 2 == 1 && data.back() == kEndOfFile) data = data.first(data.size() - 1);
  if (data.size() % 2 == 1) {
    throw ArtError(std::to_string(data.size()) +
                   " bytes are not whole cells (a character and an attribute each)");
  }
  return ReadCells(data, layout, kept);
}

Cp437Text TextAsCp437(std::span<const uint8_t> text) {
  const bool beyond_ascii =
      std::any_of(text.begin(), text.end(), [](uint8_t byte) { return byte >= 0x80; });
  std::optional<std::u32string> characters;
  if (beyond_ascii) {
    characters = console::DecodeUtf8({reinterpret_cast<const char*>(text.data()), text.size()});
  }
  if (!characters) {
    return {{text.begin(), text.end()}, std::vector<uint8_t>(text.size(), 1), false};
  }
  Cp437Text converted;
  converted.from_utf8 = true;
  int line = 1, column = 1;
  for (std::size_t i = 0; i < characters->size(); ++i) {
    const char32_t character = (*characters)[i];
    if (i == 0 && character == U'\uFEFF') continue;  // a byte-order mark
    // Control codes are the same bytes in both, and only they act.
    const bool control = character < 0x20 || character == 0x7F;
    std::optional<uint8_t> code = control ? std::optional<uint8_t>(static_cast<uint8_t>(character))
                                          : console::UnicodeToCp437(character);
    if (!code) {
      throw ArtError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     CharacterName(character) +
                     " has no code page 437 form (the file reads as UTF-8; --format ansi takes "
                     "its bytes as code page 437)");
    }
    converted.codes.push_back(*code);
    converted.controls.push_back(control ? 1 : 0);
    if (character == U'\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return converted;
}

}  // namespace quarvel::scntool
