#ifndef QUARVEL_VIEWREEL_WINDOW_SLOTS_H_
#define QUARVEL_VIEWREEL_WINDOW_SLOTS_H_

#include <array>
#include <cstdint>
#include <string>

// The window file's slots, the screen regions they belong to, and the places inside the
// windows that the editor writes to. The window builder draws its pictures to fit them.
namespace quarvel::viewreel {

struct Region {
  uint16_t top, left, bottom, right;
};

enum Slot : uint16_t {
  kColourSlot = 1,
  kMenuSlot = 2,
  kLetterSlot = 3,
  kNameSlot = 4,
  kNumberSlot = 5,
  kNumberColumnSlot = 6,
  kWholeScreenSlot = 7,  // the screen while a preview or a save covers it
  kListScreenSlot = 8,
  kUnderPopUpSlot = 9,
  kSaveSlot = 10,
};

// The window store's functions that the editor uses.
inline constexpr uint16_t kSaveWindow = 1;
inline constexpr uint16_t kRestoreWindow = 2;

inline constexpr uint16_t kSlotCount = 10;
// Slot data may reach the last byte of the 16 KB work buffer.
inline constexpr uint16_t kStoreLimit = 16383;
inline constexpr uint16_t kWindowFileBytes = 11202;

inline constexpr Region kFullScreen = {1, 1, 25, 80};
inline constexpr Region kMenuRegion = {12, 20, 16, 60};
inline constexpr Region kSaveRegion = {9, 28, 14, 51};

// The pop-up windows sit below the list's upper half and above its lower half, never over
// the cursor's row.
constexpr Region PopUpArea(int cursor_line) {
  const uint16_t top = cursor_line <= 7 ? 18 : 7;
  return {top, 20, static_cast<uint16_t>(top + 4), 60};
}

// Inside the pop-up area, relative to its top row.
inline constexpr int kInputRowOffset = 3;
inline constexpr int kNameInputColumn = 28;
inline constexpr int kNumberInputColumn = 26;
inline constexpr int kColourPlaces = 8;
constexpr int ColourCellColumn(int position) { return 4 * position + 22; }
inline constexpr std::array<int, 4> kLetterBarColumns = {0, 24, 35, 47};
inline constexpr std::array<int, 4> kLetterBarCells = {0, 9, 10, 12};

inline constexpr int kMenuFirstRow = 13;
inline constexpr int kMenuBarColumn = 29;
inline constexpr int kMenuBarCells = 23;
inline constexpr int kSaveFirstRow = 11;
inline constexpr int kSaveBarColumn = 32;
inline constexpr int kSaveBarCells = 17;

// The list: rows 7-22, one entry per row, the columns of the five fields.
inline constexpr int kListRows = 16;
inline constexpr int kFirstListRow = 7;
inline constexpr std::array<int, 5> kFieldColumns = {5, 10, 45, 60, 74};
inline constexpr int kBlankRowColumn = 2;
// An empty list row, frame characters included, written at column 2.
inline std::string BlankRow() {
  const std::string side(1, '\xBA');
  return side + std::string(5, ' ') + side + std::string(28, ' ') + side + std::string(15, ' ') +
         '\xB3' + std::string(16, ' ') + side + std::string(8, ' ') + side;
}

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_WINDOW_SLOTS_H_
