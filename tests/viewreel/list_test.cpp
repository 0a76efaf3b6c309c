// The list screen's cursor movements and their refusals.
#include <gtest/gtest.h>

#include "console/runtime/keys.h"
#include "tests/viewreel/session.h"

namespace quarvel::viewreel {
namespace {

using namespace console;  // the key names
using namespace testing;  // the editor session helpers

// Entry, Line and Field read session_, the session opened last, so a test with two sessions checks
// the first one's cursor before it opens the second. Line is the row within the list: 1 is screen
// row 7 and 16 is screen row 22.
class ListTest : public testing::SessionTest {
 protected:
  int Entry() const { return session_->editor().current_entry; }
  int Line() const { return session_->editor().cursor_line; }
  // Field 0 is the number column and 1 the name. Right counts up from the name through 2 and 3 to
  // 4, then comes round to 0.
  int Field() const { return session_->editor().current_field; }
};

TEST_F(ListTest, AnEmptySequenceRefusesEveryMoveAway) {
  // Six keys give only four buzzes, so two of them leave the cursor where it is without a sound.
  Session& s = Open(0, {kKeyDown, kKeyLeft, kKeyRight, kKeyPgDn, kKeyEnd, kKeyUp});
  EXPECT_EQ(s.Buzzes(), 4);
  EXPECT_EQ(Entry(), 1);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(Field(), 1);
  EXPECT_EQ(s.Text(7, 5, 2), " 1");
  EXPECT_EQ(s.Text(7, 10, 1), "_");
  EXPECT_EQ(s.Attribute(7, 10), 0x8E);
}

TEST_F(ListTest, TheBuzzIsTheTimerToneAndTheSpeakerGoesOffAfterIt) {
  Session& s = Open(0, {kKeyDown});
  ASSERT_EQ(s.headless().tones().size(), 1u);
  EXPECT_NEAR(s.headless().tones()[0].hertz, 92.8, 0.1);
  // The two low bits of port 0x61 are the timer gate and the speaker data line; both must be clear
  // again once the tone is over.
  EXPECT_EQ(s.headless().console().InPort(0x61) & 3, 0);
}

TEST_F(ListTest, DownOntoAnEmptyEntryGoesToItsName) {
  // Entry 1 field 2, then entry 2 field 2, then entry 3, which is empty: there the field falls
  // back to 1. Entry 3 stands on screen row 7 + 2 = 9.
  Session& s = Open(2, Keys({{kKeyRight}, Times(2, kKeyDown)}));
  EXPECT_EQ(Entry(), 3);
  EXPECT_EQ(Field(), 1);
  EXPECT_EQ(s.Text(9, 5, 2), " 3");
  EXPECT_EQ(s.Text(9, 10, 1), "_");
  EXPECT_EQ(s.Attribute(9, 10), 0x8E);
  EXPECT_EQ(s.Buzzes(), 0);
}

TEST_F(ListTest, DownKeepsTheFieldOnACompleteEntry) {
  Open(2, {kKeyRight, kKeyRight, kKeyDown});
  EXPECT_EQ(Entry(), 2);
  EXPECT_EQ(Field(), 3);
}

TEST_F(ListTest, RightFromTheColourOpensTheNumberColumnWindow) {
  Session& s = Open(1, Times(4, kKeyRight));
  EXPECT_EQ(Field(), 0);
  EXPECT_NE(s.Text(19, 21, 39).find("Enter shows"), std::string::npos) << s.Text(19, 21, 39);
  // The bar covers columns 4 to 7 of the entry's row; column 8 already has the plain attribute.
  EXPECT_EQ(s.Attribute(7, 4), 0xFE);
  EXPECT_EQ(s.Attribute(7, 7), 0xFE);
  EXPECT_EQ(s.Attribute(7, 8), 7);
}

TEST_F(ListTest, LeavingTheNumberColumnPutsTheListBack) {
  Session& before = Open(1, {});
  const std::vector<uint8_t> page = before.Looks();
  // Four times Right goes 1, 2, 3, 4, 0. Left is refused there, and the last Right goes to the
  // name, where the screen must match a freshly opened one.
  Session& after = Open(1, Keys({Times(4, kKeyRight), {kKeyLeft, kKeyRight}}));
  EXPECT_EQ(after.Buzzes(), 1);  // Left on the number column
  EXPECT_EQ(Field(), 1);
  EXPECT_EQ(after.Looks(), page);
}

TEST_F(ListTest, LeftFromTheNameOfACompleteEntryGoesToTheNumberColumn) {
  Open(1, {kKeyLeft});
  EXPECT_EQ(Field(), 0);
}

TEST_F(ListTest, RightIsRefusedOnAnEmptyField) {
  // A new show's first entry with only a screen name: the letter is still empty.
  Session& s = Open(0, Keys({{kKeyEnter}, Typed("a"), {kKeyEnter, "y", kKeyRight, kKeyRight}}));
  EXPECT_EQ(Field(), 2);
  EXPECT_EQ(s.Buzzes(), 1);
}

TEST_F(ListTest, UpOnTheFirstEntryBuzzes) {
  Session& s = Open(3, {kKeyUp});
  EXPECT_EQ(s.Buzzes(), 1);
  EXPECT_EQ(Entry(), 1);
}

TEST_F(ListTest, DownPastTheLastRowScrollsTheListUp) {
  // From entry 1, fifteen steps reach row 22 and the sixteenth scrolls by one, so the 16 rows show
  // entries 2 to 17.
  Session& s = Open(20, Times(16, kKeyDown));
  EXPECT_EQ(Entry(), 17);
  EXPECT_EQ(Line(), 16);
  EXPECT_EQ(s.Text(7, 5, 7), " 2 \xBA S2");
  EXPECT_EQ(s.Text(22, 5, 8), "17 \xBA S17");
  EXPECT_EQ(s.Text(23, 2, 1), "\xC8");  // the frame below stays
}

TEST_F(ListTest, UpOnTheTopRowOfALaterPageScrollsTheListDown) {
  // After the scroll entry 2 is on the top row. Page Up goes to it, and Up then has to bring in
  // entry 1, which pushes entry 17 out at the bottom.
  Session& s = Open(20, Keys({Times(16, kKeyDown), {kKeyPgUp, kKeyUp}}));
  EXPECT_EQ(Entry(), 1);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(s.Text(7, 10, 3), "S1 ");
  EXPECT_EQ(s.Text(8, 10, 3), "S2 ");
  EXPECT_EQ(s.Text(22, 10, 3), "S16");
  EXPECT_EQ(s.Text(6, 2, 1), "\xC7");  // the frame above stays
}

TEST_F(ListTest, PageUpMovesToTheTopRowThenToThePreviousPage) {
  // Two pages down, the 16 rows show entries 18 to 33. The first Page Up only goes to the top row,
  // 18; the second goes back 16 entries to 2.
  Session& s = Open(40, {kKeyPgDn, kKeyPgDn, kKeyPgUp});
  EXPECT_EQ(Entry(), 18);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(s.Text(7, 10, 3), "S18");
  Session& t = Open(40, {kKeyPgDn, kKeyPgDn, kKeyPgUp, kKeyPgUp});
  EXPECT_EQ(Entry(), 2);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(t.Text(7, 10, 3), "S2 ");
  EXPECT_EQ(t.Text(22, 10, 3), "S17");
}

TEST_F(ListTest, PageDownStopsAtTheLastEntry) {
  // A full second page would go from 17 to 33; it stops at 20, with 20 - 15 = 5 on the top row.
  Session& s = Open(20, {kKeyPgDn, kKeyPgDn});
  EXPECT_EQ(Entry(), 20);
  EXPECT_EQ(Line(), 16);
  EXPECT_EQ(s.Text(22, 10, 3), "S20");
  EXPECT_EQ(s.Text(7, 10, 3), "S5 ");
}

TEST_F(ListTest, EndWithNinetyNineEntriesShowsTheLastPage) {
  Session& s = Open(99, {kKeyEnd, kKeyDown});
  EXPECT_EQ(Entry(), 99);
  EXPECT_EQ(Line(), 16);
  EXPECT_EQ(s.Text(7, 5, 8), "84 \xBA S84");
  EXPECT_EQ(s.Text(22, 5, 8), "99 \xBA S99");
  EXPECT_EQ(s.Buzzes(), 1);  // Down on entry 99
}

TEST_F(ListTest, HomeGoesBackToTheFirstPage) {
  Session& s = Open(40, {kKeyEnd, kKeyHome});
  EXPECT_EQ(Entry(), 1);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(s.Text(7, 10, 3), "S1 ");
  EXPECT_EQ(s.Text(22, 10, 3), "S16");
}

TEST_F(ListTest, PageDownAndEndKeepTheField) {
  Open(30, {kKeyRight, kKeyRight, kKeyEnd});
  EXPECT_EQ(Field(), 3);
  EXPECT_EQ(Entry(), 30);
  Open(30, {kKeyLeft, kKeyPgDn});
  EXPECT_EQ(Field(), 0);
  EXPECT_EQ(Entry(), 17);
}

TEST_F(ListTest, PageDownAndEndKeepTheFieldOnAnIncompleteEntry) {
  Open(0, Keys({{kKeyEnter}, Typed("a"), {kKeyEnter, "y", kKeyRight, kKeyPgDn, kKeyEnd}}));
  EXPECT_EQ(Entry(), 1);
  EXPECT_EQ(Field(), 2);
}

TEST_F(ListTest, AOneDigitNumberFromAFileShowsAsThatDigitInEveryDrawing) {
  ShowTable table = CompleteEntries(20);
  // The file holds the digit first and the space after it; on the screen the digit has to stand on
  // the right, as " 7".
  for (int k = 1; k <= 20; ++k) table.entries[k].number = "7 ";
  folder_.Write("SHOW.shw", ComposeShowFile(table, '0'));
  Session opened(folder_, "SHOW", {});
  ASSERT_EQ(opened.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(opened.Text(7, 60, 2), " 7");
  // Entry 17 is drawn on row 22 by the sixteenth Down and moves up with the seventeenth. Page Up
  // then goes to entry 3 on the top row, and the last Up draws entry 2 on row 7 and brings 17 back
  // to row 22.
  Session scrolled(folder_, "SHOW", Keys({Times(17, kKeyDown), {kKeyUp, kKeyPgUp, kKeyUp}}));
  ASSERT_EQ(scrolled.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(scrolled.Text(22, 60, 2), " 7");  // drawn by the scroll up
  EXPECT_EQ(scrolled.Text(7, 60, 2), " 7");   // drawn by the scroll down
  Session paged(folder_, "SHOW", {kKeyPgDn, kKeyPgUp, kKeyPgUp});
  ASSERT_EQ(paged.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(paged.Text(7, 60, 2), " 7");
  EXPECT_EQ(paged.Text(22, 60, 2), " 7");
}

TEST_F(ListTest, KeysTheListDoesNotTakeAreIgnored) {
  Session& before = Open(3, {});
  const std::vector<uint8_t> page = before.Looks();
  // Ignored is not refused: a refused move buzzes, these keys must not.
  Session& after = Open(3, {"x", "\t", FunctionKey(1), kKeyBackspace});
  EXPECT_EQ(after.Looks(), page);
  EXPECT_EQ(after.Buzzes(), 0);
}

}  // namespace
}  // namespace quarvel::viewreel
