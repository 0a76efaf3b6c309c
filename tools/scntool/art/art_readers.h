#ifndef QUARVEL_TOOLS_SCNTOOL_ART_ART_READERS_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_ART_READERS_H_

#include <cstdint>
#include <span>
#include <vector>

#include "tools/scntool/art/canvas.h"

namespace quarvel::scntool {

// The controls of art files; any other code shows its glyph.
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kLineFeed = 10;
inline constexpr uint8_t kCarriageReturn = 13;
inline constexpr uint8_t kEndOfFile = 26;
inline constexpr uint8_t kEscape = 27;

// Whether a reader may act on the code instead of showing it (plain text shows Esc), so
// that art cannot carry it as a glyph.
constexpr bool IsArtControl(uint8_t code) {
  return code == kTab || code == kLineFeed || code == kCarriageReturn || code == kEndOfFile ||
         code == kEscape;
}

// How the art was drawn: lines wrap after `columns` (at most 80); with iCE colours the
// blink bit asks for a bright background instead.
struct ArtLayout {
  int columns = kScreenColumns;
  bool ice_colours = false;
};

struct ReadArt {
  Canvas canvas;
  // Cells that asked for a bright background (iCE colours): a screen's bit 7 blinks, so they
  // show the background's dark colour.
  int dimmed_backgrounds = 0;
};

// A text as code page 437 codes. `controls` marks the codes that act as CR, LF, Tab, Esc or
// the end of the file: in UTF-8 text a glyph can have the code of one of them (the arrow →
// is 26).
struct Cp437Text {
  std::vector<uint8_t> codes;
  std::vector<uint8_t> controls;  // 1 where the code acts; as long as `codes`
  bool from_utf8 = false;         // the file was UTF-8
};

// The code page 437 codes of a text: valid UTF-8 with characters beyond ASCII is converted
// (an ArtError naming the first character that has no code page 437 form); any other text is
// taken as code page 437 already.
Cp437Text TextAsCp437(std::span<const uint8_t> text);

// Each reader keeps the cells of the `kept` rows only.

// Code page 437 text with ANSI escape sequences, up to an end-of-file byte 26.
ReadArt ReadAnsi(std::span<const uint8_t> data, ArtLayout layout, KeptRows kept);
ReadArt ReadAnsi(const Cp437Text& text, ArtLayout layout, KeptRows kept);
// Text without escapes: an Esc byte is its glyph.
ReadArt ReadPlainText(const Cp437Text& text, ArtLayout layout, KeptRows kept);
// Character and attribute pairs, `layout.columns` cells a row (an odd last byte is left out).
ReadArt ReadCells(std::span<const uint8_t> pairs, ArtLayout layout, KeptRows kept);
// A BIN file's pairs. An ArtError for an odd length.
ReadArt ReadBin(std::span<const uint8_t> data, ArtLayout layout, KeptRows kept);
// An XBin file, header to cells, raw or compressed. An ArtError for a piece with its own
// font or palette, wider than a screen, or cut short.
ReadArt ReadXbin(std::span<const uint8_t> file, KeptRows kept);
// Whether the file starts as an XBin file does.
bool LooksLikeXbin(std::span<const uint8_t> file);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_ART_READERS_H_
