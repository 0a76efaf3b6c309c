/*
 * Checks WindowStore, which keeps rectangles of screen cells in numbered slots of a memory segment
 * and draws frames. A store begins with a limit word and a count word, then a four-byte entry per
 * slot giving its place and capacity, then the saved cells packed in slot order. Saving into a
 * slot gives the next one its place, so slots have to be filled in order, and growing or shrinking
 * a slot shifts the ones after it. The tests set up a store, save, restore or release, and compare
 * both the store's bytes and the screen with hand-worked offsets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/pc/memory.h"
#include "tests/viewreel/screenlib/screen_fixture.h"

namespace quarvel::screenlib {
namespace {

constexpr uint16_t kStore = ScreenLib::kWorkBufferSegment;

// Rows and columns count from 1 and both ends are included: {5, 10, 7, 14} is 3 rows of 5 cells,
// and at two bytes a cell it needs 30 bytes.
struct Region {
  uint16_t top, left, bottom, right;
};

// Short names for the function numbers of WindowStore, plus readers for the store's header, slot
// table and data.
class WindowStoreTest : public ScreenFixture {
 protected:
  uint16_t Call(uint16_t function, Region r, uint16_t slot, uint16_t frame = 0, uint16_t page = 0,
                uint16_t attribute = 0x1E, uint16_t segment = kStore) {
    // No test expects 99, so a call that leaves the status untouched fails the comparison.
    uint16_t status = 99;
    lib_.WindowStore(attribute, segment, function, page, r.top, r.left, r.bottom, r.right, slot,
                     frame, status);
    return status;
  }
  uint16_t SetUp(uint16_t slots = 10, uint16_t limit = 16383) {
    uint16_t status = 99;
    // Function 0 takes the number of slots in the slot argument and the limit in the frame
    // argument; the region is unused filler.
    lib_.WindowStore(0, kStore, 0, 0, 0, 0, 0, 0, slots, limit, status);
    return status;
  }
  uint16_t Save(Region r, uint16_t slot, uint16_t frame = 0) { return Call(1, r, slot, frame); }
  uint16_t Restore(Region r, uint16_t slot) { return Call(2, r, slot); }
  // Function 3 reads the number of bytes to give back from the page argument, and the region is
  // filler.
  uint16_t Release(uint16_t slot, uint16_t bytes) { return Call(3, {1, 1, 1, 1}, slot, 0, bytes); }

  uint16_t Word(uint16_t offset) { return memory().Read16(kStore, offset); }
  // Entry 0 would overlap the limit and count words, which is why slots start at 1. Slot 1's entry
  // is at offset 4 and, with 10 slots, the table ends at 44, where the data begins.
  uint16_t Place(uint16_t slot) { return Word(static_cast<uint16_t>(4 * slot)); }
  uint16_t Capacity(uint16_t slot) { return Word(static_cast<uint16_t>(4 * slot + 2)); }

  // The region's cells as a slot holds them: row by row, character then attribute.
  std::vector<uint8_t> Cells(Region r, int page = 0) {
    std::vector<uint8_t> bytes;
    for (int row = r.top; row <= r.bottom; ++row) {
      for (int column = r.left; column <= r.right; ++column) {
        bytes.push_back(Character(row, column, page));
        bytes.push_back(Attribute(row, column, page));
      }
    }
    return bytes;
  }
  std::vector<uint8_t> StoreBytes(uint16_t offset, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint32_t i = 0; i < count; ++i) bytes[i] = memory().Read8(kStore, offset + i);
    return bytes;
  }
  // Overwrites the region on page 0 so that a later restore has something to undo. FillPattern's
  // attributes stop at 8191 / 90 = 91 (0x5B), so 0x70 differs from the pattern in each cell.
  void Blank(Region r) {
    for (int row = r.top; row <= r.bottom; ++row) {
      lib_.PrintAt(std::string(r.right - r.left + 1u, '-'), 0, static_cast<uint16_t>(row), r.left,
                   0x70);
    }
  }
};

constexpr Region k5x3{5, 10, 7, 14};    // 30 bytes
constexpr Region k2x2{12, 40, 13, 41};  // 8 bytes
constexpr Region k6x4{2, 60, 5, 65};    // 48 bytes

TEST_F(WindowStoreTest, SetUpWritesLimitCountAndAnEmptySlotTable) {
  // The 0xAA bytes make untouched memory visible: the table must be cleared up to offset 43, and
  // the byte at 44 must survive.
  for (uint16_t offset = 0; offset < 60; ++offset) memory().Write8(kStore, offset, 0xAA);
  ASSERT_EQ(SetUp(10, 16383), 0);
  EXPECT_EQ(Word(0), 16383);
  EXPECT_EQ(Word(2), 10);
  EXPECT_EQ(Place(1), 44);
  EXPECT_EQ(Capacity(1), 0);
  for (uint16_t slot = 2; slot <= 10; ++slot) {
    EXPECT_EQ(Place(slot), 0) << slot;
    EXPECT_EQ(Capacity(slot), 0) << slot;
  }
  EXPECT_EQ(memory().Read8(kStore, 44), 0xAA);
}

TEST_F(WindowStoreTest, SetUpRefusals) {
  const std::vector<uint8_t> before = Snapshot(kStore);
  EXPECT_EQ(SetUp(10, 1000), 5);
  EXPECT_EQ(Snapshot(kStore), before);
  // 1023 is refused and 1024 accepted below, which fixes the smallest limit.
  EXPECT_EQ(SetUp(10, 1023), 5);
  // The limit is written before the count is tested.
  EXPECT_EQ(SetUp(0, 2000), 2);
  EXPECT_EQ(Word(0), 2000);
  EXPECT_EQ(Word(2), 0);
  EXPECT_EQ(SetUp(1, 1024), 0);
  // One slot makes the table end at 4 + 4 = 8.
  EXPECT_EQ(Place(1), 8);
}

TEST_F(WindowStoreTest, SavingA5x3RegionIntoSlot1) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  const std::vector<uint8_t> screen = Snapshot(kColour);
  ASSERT_EQ(Save(k5x3, 1), 0);
  EXPECT_EQ(Capacity(1), 30);
  // Slot 2 is placed right behind slot 1's data, 44 + 30 = 74. Slot 3 stays without a place until
  // slot 2 has been saved.
  EXPECT_EQ(Place(2), 74);
  EXPECT_EQ(Capacity(2), 0);
  EXPECT_EQ(Place(3), 0);
  EXPECT_EQ(StoreBytes(44, 30), Cells(k5x3));
  EXPECT_EQ(Snapshot(kColour), screen);
}

TEST_F(WindowStoreTest, RestorePutsTheSavedCellsBackWithoutAFrame) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  const std::vector<uint8_t> screen = Snapshot(kColour);
  ASSERT_EQ(Save(k5x3, 1), 0);
  Blank(k5x3);
  EXPECT_EQ(Restore(k5x3, 1), 0);
  EXPECT_EQ(Snapshot(kColour), screen);
}

TEST_F(WindowStoreTest, SavingOnAnotherPageUsesThatPage) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  ASSERT_EQ(Call(1, k2x2, 1, 0, 2), 0);
  EXPECT_EQ(StoreBytes(44, 8), Cells(k2x2, 2));
  // The pattern differs between pages, so this rules out a save that ignored the page and read
  // page 0.
  EXPECT_NE(StoreBytes(44, 8), Cells(k2x2, 0));
}

TEST_F(WindowStoreTest, GrowingASlotMovesTheLaterSlotsWithTheirData) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  ASSERT_EQ(Save(k5x3, 1), 0);
  ASSERT_EQ(Save(k2x2, 2), 0);
  const std::vector<uint8_t> slot2_cells = Cells(k2x2);
  EXPECT_EQ(Place(2), 74);
  EXPECT_EQ(Place(3), 82);

  // Slot 1 grows from 30 to 48 bytes, so slots 2 and 3 both move up by 18. Slot 2's bytes must
  // move before the larger region is written over them, and the restore further down proves that
  // they did.
  ASSERT_EQ(Save(k6x4, 1), 0);
  EXPECT_EQ(Capacity(1), 48);
  EXPECT_EQ(Place(2), 74 + 18);
  EXPECT_EQ(Capacity(2), 8);
  EXPECT_EQ(Place(3), 82 + 18);
  EXPECT_EQ(StoreBytes(44, 48), Cells(k6x4));
  Blank(k2x2);
  EXPECT_EQ(Restore(k2x2, 2), 0);
  EXPECT_EQ(Cells(k2x2), slot2_cells);
}

// The last slot has no next entry: the words after the table are slot 1's data, here a
// cell of zeros that reads like an entry without a place.
TEST_F(WindowStoreTest, SavingTheLastSlotGivesNoPlaceBeyondTheTable) {
  FillPattern();
  // Puts a zero word in the region's first cell. With two slots the data starts at 12, exactly
  // where an entry for a slot 3 would be, so a save of slot 2 that looked for a next entry would
  // read this cell as one without a place and overwrite it.
  memory().Write16(kColour, CellOffset(0, k5x3.top, k5x3.left), 0);
  ASSERT_EQ(SetUp(2, 16383), 0);
  const std::vector<uint8_t> slot1_cells = Cells(k5x3);
  ASSERT_EQ(Save(k5x3, 1), 0);
  ASSERT_EQ(Save(k2x2, 2), 0);
  EXPECT_EQ(Place(2), 42);
  EXPECT_EQ(StoreBytes(12, 30), slot1_cells);
  Blank(k5x3);
  EXPECT_EQ(Restore(k5x3, 1), 0);
  EXPECT_EQ(Cells(k5x3), slot1_cells);
}

TEST_F(WindowStoreTest, ASmallerSaveKeepsTheCapacity) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  ASSERT_EQ(Save(k5x3, 1), 0);
  // The 8-byte save uses just the front of the 30-byte slot. Capacity is a high mark that saves
  // raise and a release lowers, so slot 2 need not move.
  ASSERT_EQ(Save(k2x2, 1), 0);
  EXPECT_EQ(Capacity(1), 30);
  EXPECT_EQ(Place(2), 74);
  const std::vector<uint8_t> small = Cells(k2x2);
  Blank(k2x2);
  EXPECT_EQ(Restore(k2x2, 1), 0);
  EXPECT_EQ(Cells(k2x2), small);
  const std::vector<uint8_t> screen = Snapshot(kColour);
  // 48 bytes are asked of a slot of 30, which gives status 3 and leaves the screen alone.
  EXPECT_EQ(Restore(k6x4, 1), 3);
  EXPECT_EQ(Snapshot(kColour), screen);
}

TEST_F(WindowStoreTest, ReleasingBytesMovesTheLaterSlotsDown) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  ASSERT_EQ(Save(k5x3, 1), 0);
  ASSERT_EQ(Save(k2x2, 2), 0);
  const std::vector<uint8_t> slot2_cells = Cells(k2x2);

  // Giving back 10 of 30 bytes moves slot 2 from 74 to 64 and slot 3 from 82 to 72. Slot 4 has no
  // place yet, and its 0 must stay 0 instead of being shifted.
  EXPECT_EQ(Release(1, 10), 0);
  EXPECT_EQ(Capacity(1), 20);
  EXPECT_EQ(Place(2), 64);
  EXPECT_EQ(Capacity(2), 8);
  EXPECT_EQ(Place(3), 72);
  EXPECT_EQ(Place(4), 0);
  EXPECT_EQ(StoreBytes(64, 8), slot2_cells);
  Blank(k2x2);
  EXPECT_EQ(Restore(k2x2, 2), 0);
  EXPECT_EQ(Cells(k2x2), slot2_cells);
}

TEST_F(WindowStoreTest, ReleasingMoreThanTheCapacityEmptiesTheSlotButKeepsItsPlace) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  ASSERT_EQ(Save(k5x3, 1), 0);
  ASSERT_EQ(Save(k2x2, 2), 0);
  // 500 is cut to the 30 bytes the slot has, so later slots move down by 30. Slots 1 and 2 then
  // share place 44, which is fine because slot 1 is empty.
  EXPECT_EQ(Release(1, 500), 0);
  EXPECT_EQ(Place(1), 44);
  EXPECT_EQ(Capacity(1), 0);
  EXPECT_EQ(Place(2), 44);
  EXPECT_EQ(Place(3), 52);
  const std::vector<uint8_t> store = Snapshot(kStore);
  EXPECT_EQ(Release(2, 0), 0);
  EXPECT_EQ(Snapshot(kStore), store);
}

TEST_F(WindowStoreTest, SavesBeyondTheLimitAreRefusedAndChangeNothing) {
  FillPattern();
  ASSERT_EQ(SetUp(10, 1024), 0);
  ASSERT_EQ(Save(k5x3, 1), 0);        // 44-73
  const Region k30x15{6, 1, 20, 30};  // 900 bytes
  ASSERT_EQ(Save(k30x15, 2), 0);      // 74-973
  const std::vector<uint8_t> store = Snapshot(kStore);
  const std::vector<uint8_t> screen = Snapshot(kColour);

  EXPECT_EQ(Save({1, 1, 25, 80}, 3), 5);    // 974 + 4000 - 1 > 1024
  // 13 rows of 5 cells need 130 bytes, 100 more than slot 1 has. The growth is charged to the last
  // byte in use, not to slot 1's own end. The frame argument shows that a refused save draws no
  // frame either.
  EXPECT_EQ(Save({1, 1, 13, 5}, 1, 1), 5);  // growth 100: slot 2 would end at 1073
  EXPECT_EQ(Snapshot(kStore), store);
  EXPECT_EQ(Snapshot(kColour), screen);

  // 8 rows of 5 cells need 80 bytes, so slot 2 moves from 74 to 124 and ends at 1023. Slot 3 gets
  // the place 1024 with nothing in it.
  EXPECT_EQ(Save({1, 1, 8, 5}, 1), 0);  // growth 50: slot 2 ends at 1023
  EXPECT_EQ(Place(2), 124);
  EXPECT_EQ(Place(3), 1024);
}

TEST_F(WindowStoreTest, StatusCodesInTheirCheckOrder) {
  struct Case {
    const char* what;
    uint16_t function;
    uint16_t segment;
    uint16_t slot;
    Region region;
    uint16_t status;
  };
  // The right edge is one less than the left, so the width comes to 9 - 10 + 1 = 0.
  constexpr Region kEmptyWidth{5, 10, 7, 9};
  constexpr Region kEmptyHeight{5, 10, 4, 14};
  // The rows pair up faults to show which test wins: a zero store segment first, then the slot
  // number, then an empty region, and last the function number or the slot's capacity and place.
  // Function 4 skips the slot and region tests, and function 3 skips the region test.
  const std::vector<Case> cases = {
      {"unknown function", 7, kStore, 1, k5x3, 10},
      {"save without a store", 1, 0, 1, k5x3, 1},
      {"restore without a store", 2, 0, 1, k5x3, 1},
      {"release without a store", 3, 0, 1, k5x3, 1},
      {"frame without a store", 4, 0, 1, k5x3, 1},
      {"store tested before slot and region", 1, 0, 11, kEmptyWidth, 1},
      {"save into a slot above the count", 1, kStore, 11, k5x3, 2},
      {"restore from a slot above the count", 2, kStore, 11, k5x3, 2},
      {"release from a slot above the count", 3, kStore, 11, k5x3, 2},
      {"slot tested before the function", 7, kStore, 11, k5x3, 2},
      {"slot 0", 1, kStore, 0, k5x3, 2},
      {"frame only: no slot or region checks", 4, kStore, 11, kEmptyWidth, 0},
      {"release: no region check", 3, kStore, 1, kEmptyWidth, 0},
      {"save of an empty width", 1, kStore, 1, kEmptyWidth, 11},
      {"restore of an empty height", 2, kStore, 1, kEmptyHeight, 11},
      {"unknown function on an empty region", 9, kStore, 1, kEmptyHeight, 11},
      {"restore beyond the capacity", 2, kStore, 1, k5x3, 3},
      {"save into a slot without a place", 1, kStore, 2, k5x3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new table for each case leaves slot 1 with a place but no capacity, and slot 2 with no
    // place; the last two rows depend on this.
    ASSERT_EQ(SetUp(), 0);
    FillPattern();
    const std::vector<uint8_t> store = Snapshot(kStore);
    const std::vector<uint8_t> screen = Snapshot(kColour);
    EXPECT_EQ(Call(c.function, c.region, c.slot, 0, 0, 0x1E, c.segment), c.status);
    // A refusal must leave both segments as they were. The rows with status 0 are checked for
    // their status alone.
    if (c.status != 0) {
      EXPECT_EQ(Snapshot(kStore), store);
      EXPECT_EQ(Snapshot(kColour), screen);
    }
  }
}

TEST_F(WindowStoreTest, FramesTakeTheRegionsOutermostCells) {
  struct Case {
    uint16_t frame;
    uint8_t corners[4];  // top-left, top-right, bottom-left, bottom-right
    uint8_t horizontal;
    uint8_t vertical;
  };
  const std::vector<Case> cases = {
      {1, {0xDA, 0xBF, 0xC0, 0xD9}, 0xC4, 0xB3},
      {2, {0xC9, 0xBB, 0xC8, 0xBC}, 0xCD, 0xBA},
      {7, {0xC9, 0xBB, 0xC8, 0xBC}, 0xCD, 0xBA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    FillPattern();
    const std::vector<uint8_t> before = Snapshot(kColour);
    // Slot 0 is accepted here because drawing a frame skips the slot test. Of 0x11E the low byte
    // 0x1E is used.
    EXPECT_EQ(Call(4, {5, 10, 9, 30}, 0, c.frame, 0, 0x11E), 0);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool top_or_bottom = row == 5 || row == 9;
        const bool side = column == 10 || column == 30;
        const bool inside = row >= 5 && row <= 9 && column >= 10 && column <= 30;
        const uint32_t at = CellOffset(0, row, column);
        // Cells outside the region and cells within the border must both keep their pattern.
        if (!inside || !(top_or_bottom || side)) {
          ASSERT_EQ(Character(row, column), before[at]) << row << "," << column;
          ASSERT_EQ(Attribute(row, column), before[at + 1]) << row << "," << column;
          continue;
        }
        uint8_t expected = top_or_bottom ? c.horizontal : c.vertical;
        // The index is 2 for the bottom row plus 1 for the right column, so the bottom-right
        // corner is corners[3].
        if (top_or_bottom && side) expected = c.corners[(row == 9) * 2 + (column == 30)];
        ASSERT_EQ(Character(row, column), expected) << row << "," << column;
        ASSERT_EQ(Attribute(row, column), 0x1E) << row << "," << column;
      }
    }
  }
  FillPattern();
  const std::vector<uint8_t> before = Snapshot(kColour);
  // Frame 0 draws nothing and still reports success.
  EXPECT_EQ(Call(4, {5, 10, 9, 30}, 0, 0), 0);
  EXPECT_EQ(Snapshot(kColour), before);
}

TEST_F(WindowStoreTest, SaveWithAFrameKeepsTheUnframedCells) {
  FillPattern();
  ASSERT_EQ(SetUp(), 0);
  const std::vector<uint8_t> cells = Cells(k5x3);
  // The cells must be copied before the frame is drawn; the other way round, the border would be
  // stored and the restore would bring it back.
  ASSERT_EQ(Save(k5x3, 1, 1), 0);
  EXPECT_EQ(StoreBytes(44, 30), cells);
  EXPECT_EQ(Character(5, 10), 0xDA);
  EXPECT_EQ(Character(7, 14), 0xD9);
  EXPECT_EQ(Restore(k5x3, 1), 0);
  EXPECT_EQ(Cells(k5x3), cells);
}

// The header and slot table come from a file: whatever they hold, and whatever the
// arguments, the routines touch only the store's segment and the video segment.
TEST_F(WindowStoreTest, GarbageStoresStayInsideTheirSegments) {
  // The fixed seed yields the same sequence of numbers on each run, so a failure can be repeated.
  std::mt19937 random(20261222);
  auto any = [&] { return static_cast<uint16_t>(random()); };
  auto up_to = [&](uint32_t limit) { return static_cast<uint16_t>(random() % (limit + 1)); };
  // Mostly values in a plausible range, so that calls get past the early checks, with one in eight
  // drawn from the full 16 bits.
  auto either = [&](uint32_t limit) { return random() % 8 == 0 ? any() : up_to(limit); };
  // Masking the difference makes the test hold for a segment that wraps round the end of memory:
  // an address below the segment's start turns into a distance counted through the wrap.
  auto within = [](uint32_t linear, uint16_t segment) {
    return ((linear - console::Memory::Linear(segment, 0)) & (console::Memory::kSize - 1)) <
           0x10000;
  };
  // F010 wraps round the end of memory onto the vector table, short of the BIOS data area.
  for (const uint16_t store : {kStore, uint16_t{0xF010}, uint16_t{0x0F80}}) {
    SCOPED_TRACE(store);
    for (int round = 0; round < 20; ++round) {
      console::Memory& bytes = memory();
      for (uint32_t i = 0; i < 0x10000; ++i) {
        // Three bytes in four are forced to zero, so entries without a place or capacity turn up
        // often among the garbage.
        bytes.Write8(store, i, static_cast<uint8_t>(random() % 4 == 0 ? random() : 0));
      }
      // The header is written over the garbage so that the slot count is usually 0 to 12, in step
      // with the slot numbers passed below.
      memory().Write16(store, 0, either(0xFFFF));
      memory().Write16(store, 2, either(12));
      // Taken after the garbage is written, so the comparison sees just what the calls changed.
      const std::vector<uint8_t> before(memory().data(), memory().data() + console::Memory::kSize);
      // The ten calls work on the same store, so later ones meet whatever tables the earlier ones
      // left. Their statuses are ignored, since where they write is what matters.
      for (int call = 0; call < 10; ++call) {
        uint16_t status = 99;
        lib_.WindowStore(any(), store, up_to(5), either(3), either(25), either(80), either(25),
                         either(80), either(12), up_to(2), status);
      }
      const uint8_t* after = memory().data();
      for (uint32_t linear = 0; linear < console::Memory::kSize; ++linear) {
        if (after[linear] != before[linear] && !within(linear, store) && !within(linear, kColour)) {
          // FAIL returns from the test, so the first stray address is the one reported.
          FAIL() << "changed outside the store and video segments at " << linear;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quarvel::screenlib
