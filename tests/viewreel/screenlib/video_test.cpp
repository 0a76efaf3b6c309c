/*
 * Runs the library's direct screen writers on a headless console and reads video memory back to
 * see which bytes changed. The early tests pin down cell addressing, page bounds and the one-byte
 * attribute. The later ones cover the two pieces of state a ScreenLib carries between calls: the
 * video segment, settled at the first write or by SetVideoSegment, and the flag for waiting on
 * retrace. Because that state sticks, tests that compare several settings build a new console and
 * library for each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/pc/memory.h"
#include "tests/viewreel/screenlib/screen_fixture.h"

namespace quarvel::screenlib {
namespace {

using namespace std::string_literals;

class VideoTest : public ScreenFixture {};

TEST_F(VideoTest, PrintAtWritesEveryCharacterIncludingZeroInTheAttribute) {
  // The s suffix keeps the zero byte in the string, so four characters reach columns 5 to 8. A
  // plain literal would end after "Hi". Of the attribute 0x11E just the low byte 0x1E can be
  // stored, and column 9 must still hold the blank screen's 0x07.
  lib_.PrintAt("Hi\0!"s, 0, 3, 5, 0x11E);
  EXPECT_EQ(Text(3, 5, 5), "Hi\0! "s);
  for (int column = 5; column <= 8; ++column) EXPECT_EQ(Attribute(3, column), 0x1E);
  EXPECT_EQ(Attribute(3, 9), 0x07);
}

TEST_F(VideoTest, PrintAtRunsPastColumn80IntoTheNextRow) {
  // Row 1, column 79 is offset 156, so "ab" fills 156 to 159 and "c" lands at 160, which is row 2,
  // column 1. Text runs on because rows adjoin in memory.
  lib_.PrintAt("abcd", 0, 1, 79, 7);
  EXPECT_EQ(Text(1, 78, 3), " ab");
  EXPECT_EQ(Text(2, 1, 3), "cd ");
}

TEST_F(VideoTest, PagesAre4096BytesApart) {
  lib_.PrintAt("P", 3, 25, 80, 0x70);
  // The last cell of a page sits at 24 * 160 + 79 * 2 = 3998, so 98 bytes of each 4096-byte page
  // lie beyond the 25 visible rows less the cell's own two. The offsets are spelled out here so
  // that the test does not lean on CellOffset.
  EXPECT_EQ(memory().Read8(kColour, 3 * 4096 + 3998), 'P');
  EXPECT_EQ(memory().Read8(kColour, 3 * 4096 + 3999), 0x70);
}

TEST_F(VideoTest, FillAttributeChangesOnlyAttributeBytes) {
  lib_.PrintAt("wxyz", 0, 10, 20, 0x07);
  // Three cells from column 20 end at column 22, so column 23 proves the count is in cells and not
  // in bytes. The attribute 0x2FE is cut to 0xFE.
  lib_.FillAttribute(0, 10, 20, 0x2FE, 3);
  EXPECT_EQ(Text(10, 20, 4), "wxyz");
  EXPECT_EQ(Attribute(10, 20), 0xFE);
  EXPECT_EQ(Attribute(10, 22), 0xFE);
  EXPECT_EQ(Attribute(10, 23), 0x07);
}

TEST_F(VideoTest, CallsThatMustWriteNothing) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, which is what lets them convert to a plain function
    // pointer.
    void (*call)(ScreenLib&);
  };
  const std::vector<Case> cases = {
      {"empty text", [](ScreenLib& lib) { lib.PrintAt("", 0, 1, 1, 0x4F); }},
      {"text on page 4", [](ScreenLib& lib) { lib.PrintAt("x", 4, 1, 1, 0x4F); }},
      {"text on page -1", [](ScreenLib& lib) { lib.PrintAt("x", 0xFFFF, 1, 1, 0x4F); }},
      {"count 0", [](ScreenLib& lib) { lib.FillAttribute(0, 1, 1, 0x4F, 0); }},
      {"fill on page 4", [](ScreenLib& lib) { lib.FillAttribute(4, 1, 1, 0x4F, 5); }},
      {"fill on page -1", [](ScreenLib& lib) { lib.FillAttribute(0xFFFF, 1, 1, 0x4F, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The snapshot spans 64 KiB, so a stray write to page 4, at offset 16384, would be seen as
    // well.
    const std::vector<uint8_t> before = Snapshot(kColour);
    c.call(lib_);
    EXPECT_EQ(Snapshot(kColour), before);
  }
}

TEST_F(VideoTest, TheEquipmentWordDecidesTheSegmentOfTheFirstWrite) {
  struct Case {
    uint16_t equipment;
    uint16_t segment;
  };
  // Both bits of 0x30 must be set to select monochrome. 0x0031 shows that bit 0 has no say, and
  // 0x0020 and 0x0010 show that one of the two bits is not enough.
  for (const Case c : {Case{0x0030, kMono}, Case{0x0031, kMono}, Case{0x0020, kColour},
                       Case{0x0010, kColour}, Case{0x0000, kColour}}) {
    SCOPED_TRACE(c.equipment);
    console::HeadlessConsole headless{console::HeadlessSetup{}};
    console::Memory& bytes = headless.console().memory();
    // The word has to be in place before the first write, since the segment is settled then and
    // kept.
    bytes.Write16(console::kBiosDataSegment, console::kEquipmentWordOffset, c.equipment);
    ScreenLib lib(headless.console());
    lib.PrintAt("M", 0, 1, 1, 7);
    EXPECT_EQ(bytes.Read8(c.segment, 0), 'M');
    EXPECT_NE(bytes.Read8(c.segment == kMono ? kColour : kMono, 0), 'M');
  }
}

TEST_F(VideoTest, OnceDeterminedTheSegmentNoLongerFollowsTheBios) {
  auto set_equipment = [&](uint16_t value) {
    memory().Write16(console::kBiosDataSegment, console::kEquipmentWordOffset, value);
  };
  set_equipment(0x0020);
  lib_.PrintAt("C", 0, 1, 1, 7);
  set_equipment(0x0030);
  // The equipment word now says monochrome, yet "D" must land beside "C" on the colour segment.
  lib_.PrintAt("D", 0, 1, 2, 7);
  EXPECT_EQ(Text(1, 1, 2), "CD");
}

TEST_F(VideoTest, SetVideoSegmentOverridesTheBiosButRetraceOffDoesNot) {
  memory().Write16(console::kBiosDataSegment, console::kEquipmentWordOffset, 0x0030);
  // 0xFFFF switches retrace waiting off and is not taken as a segment, so the equipment word still
  // picks monochrome for the next write.
  lib_.SetVideoSegment(0xFFFF);
  lib_.PrintAt("m", 0, 1, 1, 7);
  EXPECT_EQ(Character(1, 1, 0, kMono), 'm');
  lib_.SetVideoSegment(kColour);
  lib_.PrintAt("c", 0, 1, 1, 7);
  EXPECT_EQ(Character(1, 1), 'c');
}

TEST_F(VideoTest, APortThatNeverTogglesDoesNotHangTheWriters) {
  // A port where nothing answers reads as all bits set.
  memory().Write16(console::kBiosDataSegment, console::kCrtBasePortOffset, 0x0081);
  // Bit 0 stays set on such a port, so a wait for it to change has to give up by itself. Returning
  // with both characters written is the whole proof.
  lib_.PrintAt("ok", 0, 1, 1, 7);
  EXPECT_EQ(Text(1, 1, 2), "ok");
}

// Which SetVideoSegment calls leave waiting on. The text writers and the window copies
// wait on any segment but the monochrome one; the picture output, the block scroll and the
// frame lines only on the colour segment.
TEST_F(VideoTest, RetraceWaitingFollowsTheFlagAndTheSegment) {
  struct Case {
    std::vector<uint16_t> settings;
    bool not_monochrome_group_waits;
    bool colour_group_waits;
  };
  const std::vector<Case> cases = {
      {{}, true, true},
      {{kColour}, true, true},
      {{0xFFFF}, false, false},
      {{0xFFFF, kColour}, true, true},
      {{0xFFFF, kMono, 0xA000}, false, false},
      {{kMono}, false, false},
      {{0xA000}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.settings));
    console::HeadlessConsole headless{console::HeadlessSetup{}};
    console::Console& screen = headless.console();
    ScreenLib lib(screen);
    for (uint16_t segment : c.settings) lib.SetVideoSegment(segment);
    uint16_t status = 99;
    // The saves below need a slot table, otherwise they would be refused before copying and would
    // show no wait.
    lib.WindowStore(0, ScreenLib::kWorkBufferSegment, 0, 0, 0, 0, 0, 0, 10, 16383, status);
    ASSERT_EQ(status, 0);

    EXPECT_EQ(WaitsForRetrace(screen, [&] { lib.PrintAt("w", 0, 1, 1, 7); }),
              c.not_monochrome_group_waits);
    EXPECT_EQ(WaitsForRetrace(screen, [&] { lib.FillAttribute(0, 1, 1, 7, 1); }),
              c.not_monochrome_group_waits);
    EXPECT_EQ(WaitsForRetrace(screen,
                              [&] {
                                lib.WindowStore(7, ScreenLib::kWorkBufferSegment, 1, 0, 1, 1, 3, 5,
                                                1, 0, status);
                              }),
              c.not_monochrome_group_waits);
    EXPECT_EQ(
        WaitsForRetrace(screen, [&] { lib.PrintPicture(0, 1, 1, 7, 32, " 5", "##", status); }),
        c.colour_group_waits);
    EXPECT_EQ(WaitsForRetrace(screen, [&] { lib.ScrollBlock(0, 2, 1, 3, 2, 1, 1, 32, 7); }),
              c.colour_group_waits);
    EXPECT_EQ(WaitsForRetrace(screen,
                              [&] {
                                lib.WindowStore(7, ScreenLib::kWorkBufferSegment, 4, 0, 1, 1, 3, 3,
                                                1, 1, status);
                              }),
              c.colour_group_waits);
  }
}

}  // namespace
}  // namespace quarvel::screenlib
