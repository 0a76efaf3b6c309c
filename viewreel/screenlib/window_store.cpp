// The work buffer and the window store: numbered slots of saved screen regions in one
// segment, laid out byte for byte as the editor's window file, and line frames.

#include <cstdint>

#include "console/pc/memory.h"
#include "viewreel/screenlib/cells.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::screenlib {

namespace {

constexpr uint16_t kWorkBufferParagraphs = ScreenLib::kWorkBufferBytes / 16;
constexpr uint16_t kLimitOffset = 0;
constexpr uint16_t kCountOffset = 2;
constexpr uint16_t kTableOffset = 4;
constexpr uint16_t kEntryBytes = 4;
constexpr uint16_t kMinimumLimit = 1024;

enum StoreFunction : uint16_t {
  kSetUp = 0,
  kSave = 1,
  kRestore = 2,
  kRelease = 3,
  kFrameOnly = 4,
};

enum StoreStatus : uint16_t {
  kDone = 0,
  kNoStore = 1,
  kBadSlot = 2,
  kSlotTooSmall = 3,
  kNoPlace = 4,
  kNoRoom = 5,
  kBadFunction = 10,
  kEmptyRegion = 11,
};

struct FrameCharacters {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr FrameCharacters kSingleFrame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameCharacters kDoubleFrame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr uint16_t kSingleFrameStyle = 1;

}  // namespace

// The store's header and slot table. Its words come from the window file and are trusted;
// every access stays inside the store's segment through 16-bit offsets.
class ScreenLib::SlotTable {
 public:
  SlotTable(console::Memory& memory, uint16_t segment) : memory_(memory), segment_(segment) {}

  uint16_t segment() const { return segment_; }
  uint16_t limit() const { return ReadWord(memory_, segment_, kLimitOffset); }
  uint16_t count() const { return ReadWord(memory_, segment_, kCountOffset); }
  uint16_t place(uint32_t slot) const { return ReadWord(memory_, segment_, Entry(slot)); }
  uint16_t capacity(uint32_t slot) const {
    return ReadWord(memory_, segment_, Advance(Entry(slot), 2));
  }
  void set_place(uint32_t slot, uint16_t value) {
    WriteWord(memory_, segment_, Entry(slot), value);
  }
  void set_capacity(uint32_t slot, uint16_t value) {
    WriteWord(memory_, segment_, Advance(Entry(slot), 2), value);
  }

  // Whether slot data at this place would reach beyond the limit; no wrap round the
  // segment's end is allowed to pass the test.
  bool EndsBeyondLimit(uint16_t place, uint32_t bytes) const {
    return static_cast<int64_t>(place) + bytes - 1 > limit();
  }

  // Moves the run of placed slots after this one by a distance, data and places. Their data
  // follow one another without gaps, so the run moves as one block, the far end first so
  // that nothing is overwritten before it is read; a block never exceeds the segment.
  void ShiftLaterSlots(uint32_t slot, int distance) {
    const uint32_t last = LastPlacedAfter(slot);
    if (last == slot) return;
    const uint16_t start = place(slot + 1);
    const auto bytes = static_cast<uint16_t>(place(last) + capacity(last) - start);
    for (uint32_t i = 0; i < bytes; ++i) {
      const uint32_t index = distance > 0 ? bytes - 1u - i : i;
      const uint16_t source = Advance(start, static_cast<int>(index));
      memory_.Write8(segment_, Advance(source, distance), memory_.Read8(segment_, source));
    }
    for (uint32_t k = slot + 1; k <= last; ++k) set_place(k, Advance(place(k), distance));
  }

  // The end of the unbroken run of placed slots after this one (the slot itself if none).
  uint32_t LastPlacedAfter(uint32_t slot) const {
    uint32_t last = slot;
    while (last < count() && place(last + 1) != 0) ++last;
    return last;
  }

 private:
  static uint16_t Entry(uint32_t slot) {
    return static_cast<uint16_t>(kTableOffset + kEntryBytes * (slot - 1));
  }

  console::Memory& memory_;
  uint16_t segment_;
};

void ScreenLib::GetWorkBuffer(uint16_t& segment, uint16_t& size) {
  segment = kWorkBufferSegment;
  size = kWorkBufferParagraphs;
}

void ScreenLib::WindowStore(uint16_t attribute, uint16_t store_segment, uint16_t function,
                            uint16_t page, uint16_t top, uint16_t left, uint16_t bottom,
                            uint16_t right, uint16_t slot, uint16_t frame, uint16_t& status) {
  if (function == kSetUp) {
    status = SetUpStore(store_segment, slot, frame);
    return;
  }
  if (store_segment == 0) {
    status = kNoStore;
    return;
  }
  const Region region{page, top, left, bottom, right};
  const auto frame_attribute = static_cast<uint8_t>(attribute);
  if (function == kFrameOnly) {
    DrawFrame(frame_attribute, region, frame);
    status = kDone;
    return;
  }
  SlotTable table(memory_, store_segment);
  status = StoreSlotCall(table, function, region, slot);
  if (function == kSave && status == kDone) DrawFrame(frame_attribute, region, frame);
}

// The checks of the slot functions in their fixed order; slot 0 has no entry of its own
// (its place would be the store's header) and is refused like a slot above the count.
uint16_t ScreenLib::StoreSlotCall(SlotTable& table, uint16_t function, const Region& region,
                                  uint16_t slot) {
  if (slot == 0 || slot > table.count()) return kBadSlot;
  if (function == kRelease) {
    ReleaseBytes(table, slot, region.page);
    return kDone;
  }
  const bool empty = region.right == static_cast<uint16_t>(region.left - 1) ||
                     region.bottom == static_cast<uint16_t>(region.top - 1);
  if (empty) return kEmptyRegion;
  if (function == kSave) return SaveRegion(table, region, slot);
  if (function == kRestore) return RestoreRegion(table, region, slot);
  return kBadFunction;
}

// A refused set-up for a count of 0 has already written the limit.
uint16_t ScreenLib::SetUpStore(uint16_t store_segment, uint16_t slot_count, uint16_t limit) {
  if (limit < kMinimumLimit) return kNoRoom;
  WriteWord(memory_, store_segment, kLimitOffset, limit);
  if (slot_count == 0) return kBadSlot;
  WriteWord(memory_, store_segment, kCountOffset, slot_count);
  SlotTable table(memory_, store_segment);
  for (uint32_t k = 1; k <= slot_count; ++k) {
    table.set_place(k, 0);
    table.set_capacity(k, 0);
  }
  table.set_place(1, static_cast<uint16_t>(kTableOffset + kEntryBytes * slot_count));
  return kDone;
}

uint16_t ScreenLib::SaveRegion(SlotTable& table, const Region& region, uint16_t slot) {
  const uint16_t place = table.place(slot);
  if (place == 0) return kNoPlace;
  const uint16_t bytes = region.bytes();
  if (table.EndsBeyondLimit(place, bytes)) return kNoRoom;
  const uint16_t capacity = table.capacity(slot);
  if (bytes > capacity) {
    if (!GrowSlot(table, slot, static_cast<uint16_t>(bytes - capacity))) return kNoRoom;
    table.set_capacity(slot, bytes);
  }
  if (slot < table.count() && table.place(slot + 1u) == 0) {
    table.set_place(slot + 1u, static_cast<uint16_t>(place + bytes));
  }
  CopyRegion(table.segment(), place, region, /*to_screen=*/false);
  return kDone;
}

// Makes room by moving the later slots towards the end; refused, with nothing moved, when
// one of them would then end beyond the limit.
bool ScreenLib::GrowSlot(SlotTable& table, uint16_t slot, uint16_t growth) {
  const uint32_t last = table.LastPlacedAfter(slot);
  for (uint32_t k = slot + 1u; k <= last; ++k) {
    if (table.EndsBeyondLimit(table.place(k), uint32_t{growth} + table.capacity(k))) {
      return false;
    }
  }
  table.ShiftLaterSlots(slot, growth);
  return true;
}

uint16_t ScreenLib::RestoreRegion(SlotTable& table, const Region& region, uint16_t slot) {
  if (region.bytes() > table.capacity(slot)) return kSlotTooSmall;
  CopyRegion(table.segment(), table.place(slot), region, /*to_screen=*/true);
  return kDone;
}

// Releasing a slot's whole capacity empties it but keeps its place.
void ScreenLib::ReleaseBytes(SlotTable& table, uint16_t slot, uint16_t bytes) {
  const uint16_t capacity = table.capacity(slot);
  if (bytes > capacity) bytes = capacity;
  if (bytes == 0) return;
  table.set_capacity(slot, static_cast<uint16_t>(capacity - bytes));
  table.ShiftLaterSlots(slot, -bytes);
}

// Copies the region's cells row by row between the page and the slot's data.
void ScreenLib::CopyRegion(uint16_t store_segment, uint16_t data_offset, const Region& region,
                           bool to_screen) {
  const uint16_t segment = GetVideoSegment();
  const bool wait = WaitsForRetrace(segment, RetraceTest::kNotMonochrome);
  uint16_t screen = CellOffset(region.page, region.top, region.left);
  uint16_t data = data_offset;
  for (uint8_t row = 0; row < region.height(); ++row) {
    for (uint8_t cell = 0; cell < region.width(); ++cell) {
      if (wait) WaitForRetrace();
      for (int byte = 0; byte < kCellBytes; ++byte) {
        const uint16_t screen_byte = Advance(screen, byte);
        const uint16_t data_byte = Advance(data, byte);
        if (to_screen) {
          memory_.Write8(segment, screen_byte, memory_.Read8(store_segment, data_byte));
        } else {
          memory_.Write8(store_segment, data_byte, memory_.Read8(segment, screen_byte));
        }
      }
      screen = NextCell(screen);
      data = NextCell(data);
    }
    screen = Advance(screen, kRowBytes - kCellBytes * region.width());
  }
}

// The frame takes the region's outermost cells. Corners are stored directly, the lines
// inside retrace waits when they apply; a region narrower or lower than 2 cells gets its
// corners only.
void ScreenLib::DrawFrame(uint8_t attribute, const Region& region, uint16_t frame) {
  if (frame == 0) return;
  const FrameCharacters& characters = frame == kSingleFrameStyle ? kSingleFrame : kDoubleFrame;
  const uint16_t segment = GetVideoSegment();
  const bool wait = WaitsForRetrace(segment, RetraceTest::kColour);
  const int inner_width = region.right - region.left - 1;
  const int inner_height = region.bottom - region.top - 1;
  const auto cell = [&](uint16_t row, uint16_t column) {
    return CellOffset(region.page, row, column);
  };
  const auto top_below = static_cast<uint16_t>(region.top + 1);
  StoreCell(segment, cell(region.top, region.left), characters.top_left, attribute, false);
  DrawLine(segment, NextCell(cell(region.top, region.left)), kCellBytes, inner_width,
           {characters.horizontal, attribute}, wait);
  StoreCell(segment, cell(region.top, region.right), characters.top_right, attribute, false);
  DrawLine(segment, cell(top_below, region.left), kRowBytes, inner_height,
           {characters.vertical, attribute}, wait);
  DrawLine(segment, cell(top_below, region.right), kRowBytes, inner_height,
           {characters.vertical, attribute}, wait);
  StoreCell(segment, cell(region.bottom, region.left), characters.bottom_left, attribute, false);
  DrawLine(segment, NextCell(cell(region.bottom, region.left)), kCellBytes, inner_width,
           {characters.horizontal, attribute}, wait);
  StoreCell(segment, cell(region.bottom, region.right), characters.bottom_right, attribute, false);
}

void ScreenLib::DrawLine(uint16_t segment, uint16_t offset, int step, int cells, Cell line,
                         bool wait) {
  for (int i = 0; i < cells; ++i) {
    StoreCell(segment, offset, line.character, line.attribute, wait);
    offset = Advance(offset, step);
  }
}

}  // namespace quarvel::screenlib
