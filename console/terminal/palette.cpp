/*
 * Turns a PC attribute byte into terminal output in two steps: StyleFor picks colour numbers and
 * substitute attributes for a colour depth, and SelectGraphicRendition writes them as one escape
 * sequence. Both steps need the same depth, since it decides whether a number is an xterm index or
 * a basic colour. For 256 colours the numbers come from a nearest-colour search whose results are
 * kept; for 16 and 8 they come from a table.
 */
#include "console/terminal/palette.h"

#include <array>
#include <cstdint>
#include <limits>

#include "console/pc/palette.h"

namespace quarvel::console {
namespace {

struct Rgb {
  int red, green, blue;
};

Rgb PcColour(int pc_colour) {
  const uint32_t rgb = kCgaPalette[pc_colour & 15];
  return {static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
          static_cast<int>(rgb & 0xFF)};
}

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// Indexes 16-255 only: 0-15 are often themed by the terminal's user.
Rgb Xterm256(int index) {
  // The grey ramp: 232 gives 8 and 255 gives 238, in steps of 10.
  if (index >= 232) {
    const int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
  }
  // The cube counts in base 6, red first: index 110 leaves 94, whose digits 2, 3, 4 give levels
  // 135, 175, 215.
  const int cube = index - 16;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}

int DistanceSquared(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Every cell drawn asks for its colours: the search over the 240 indexes is done once.
int CachedNearestXterm256(int pc_colour) {
  static const std::array<int, 16> nearest = [] {
    std::array<int, 16> indexes{};
    for (int colour = 0; colour < 16; ++colour) indexes[colour] = NearestXterm256(colour);
    return indexes;
  }();
  return nearest[pc_colour & 15];
}

int TerminalColour(int pc_colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::k256:
      return CachedNearestXterm256(pc_colour);
    case ColourDepth::k16:
      // Bit 3 is brightness: colour 12 looks up entry 4 and adds 8.
      return kAnsiForPc[pc_colour & 7] + (pc_colour >= 8 ? 8 : 0);
    case ColourDepth::k8:
      // Brightness is lost here; StyleFor makes up for it with bold.
      return kAnsiForPc[pc_colour & 7];
    case ColourDepth::kNone:
      break;
  }
  return -1;
}

std::string ColourParameter(int colour, bool background, ColourDepth depth) {
  if (depth == ColourDepth::k256)
    return (background ? ";48;5;" : ";38;5;") + std::to_string(colour);
  // Colour 12 becomes 94 as a foreground and 104 as a background. The leading semicolon joins it
  // to the parameters already written.
  const int base = colour >= 8 ? (background ? 100 : 90) : (background ? 40 : 30);
  return ";" + std::to_string(base + colour % 8);
}

}  // namespace

// Counts between steps round down, so 88 colours are used as 16; a negative count, for a missing
// capability, means none.
ColourDepth DepthForColourCount(int colours) {
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::k16;
  if (colours >= 8) return ColourDepth::k8;
  return ColourDepth::kNone;
}

int NearestXterm256(int pc_colour) {
  const Rgb wanted = PcColour(pc_colour);
  int best = 16;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = 16; index < 256; ++index) {
    const int distance = DistanceSquared(wanted, Xterm256(index));
    // Strictly less, so the lowest index wins a tie.
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

TerminalStyle StyleFor(uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  // Only three bits, because bit 7 is blink: 0x9F is foreground 15 on background 1, blinking.
  const int background = attribute >> 4 & 0x07;
  TerminalStyle style;
  style.blink = (attribute & 0x80) != 0;
  style.foreground = TerminalColour(foreground, depth);
  style.background = TerminalColour(background, depth);
  style.bold = foreground >= 8 && (depth == ColourDepth::k8 || depth == ColourDepth::kNone);
  style.reverse = depth == ColourDepth::kNone && background != 0;
  return style;
}

std::string SelectGraphicRendition(const TerminalStyle& style, ColourDepth depth) {
  // The leading 0 resets first, so nothing of the previous style carries over.
  std::string sequence = "\x1b[0";
  if (style.bold) sequence += ";1";
  if (style.blink) sequence += ";5";
  if (style.reverse) sequence += ";7";
  if (style.foreground >= 0) sequence += ColourParameter(style.foreground, false, depth);
  if (style.background >= 0) sequence += ColourParameter(style.background, true, depth);
  return sequence + "m";
}

}  // namespace quarvel::console
