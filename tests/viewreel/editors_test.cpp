// The field editors, insertion and deletion.
#include <gtest/gtest.h>

#include "console/runtime/keys.h"
#include "tests/viewreel/session.h"

namespace quarvel::viewreel {
namespace {

using namespace console;  // the key names
using namespace testing;  // the editor session helpers

// The pop-up area's input row while the cursor is on the list's upper half.
constexpr int kInputRow = 21;

class EditorTest : public testing::SessionTest {
 protected:
  // Entries count from 1. This and Count read the session opened last, so checks on one session
  // must come before the next Open.
  const ShowEntry& Entry(int k) const { return session_->table().entries[k]; }
  int Count() const { return session_->table().count; }
};

TEST_F(EditorTest, TheNameEditorTakesCapitalsAndRefusesOtherCharacters) {
  // The full stop, the blank and the arrow are dropped and the slash is kept, so the cursor stands
  // at column 28 + 4 = 32. Its attribute 0x8A is the text's 10 with the blink bit added.
  Session& s = Open(0, Keys({{kKeyEnter}, Typed("abc. /"), {kKeyLeft}}));
  EXPECT_EQ(s.Text(kInputRow, 28, 5), "ABC/_");
  EXPECT_EQ(s.Attribute(kInputRow, 28), 10);
  EXPECT_EQ(s.Attribute(kInputRow, 32), 0x8A);
}

TEST_F(EditorTest, TheNameEditorRefusesThe27thCharacterAndBackspaceDropsOne) {
  Session& s = Open(0, Keys({{kKeyEnter}, Typed(std::string(27, 'q'))}));
  EXPECT_EQ(s.Text(kInputRow, 28, 27), std::string(26, 'Q') + "_");
  // Three backspaces meet two characters; the third must do nothing, and "c" then lands in the
  // first cell.
  Session& t = Open(
      0,
      Keys({{kKeyEnter}, Typed("ab"), {kKeyBackspace, kKeyBackspace, kKeyBackspace}, Typed("c")}));
  EXPECT_EQ(t.Text(kInputRow, 28, 3), "C_ ");
}

TEST_F(EditorTest, AMissingScreenFileIsKeptOnlyAfterYes) {
  // The "q" is neither answer, so the question must still be standing afterwards.
  Session& asked = Open(0, Keys({{kKeyEnter}, Typed("abc"), {kKeyEnter, "q"}}));
  EXPECT_EQ(asked.Text(kInputRow, 28, 24), "Not Found... Keep (Y/N)?");
  EXPECT_EQ(asked.Attribute(kInputRow, 28), 12);
  EXPECT_EQ(asked.Text(kInputRow, 54, 1), "_");
  EXPECT_EQ(asked.Attribute(kInputRow, 54), 0x1C);

  Session& kept = Open(0, Keys({{kKeyEnter}, Typed("abc"), {kKeyEnter, "Y"}}));
  EXPECT_EQ(Entry(1).name, "ABC");
  EXPECT_EQ(Entry(1).filled, 1);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(kept.Text(7, 10, 4), "ABC ");
  EXPECT_EQ(kept.Text(kInputRow, 2, 78), BlankRow());  // the pop-up is gone

  Session& refused = Open(0, Keys({{kKeyEnter}, Typed("abc"), {kKeyEnter, "n"}}));
  EXPECT_EQ(refused.Text(kInputRow, 28, 2), "_ ");
  EXPECT_EQ(Entry(1).name, "");
}

TEST_F(EditorTest, AnExistingScreenFileIsTakenWithoutAQuestion) {
  folder_.Write("abc.scn", "");
  Open(0, Keys({{kKeyEnter}, Typed("abc"), {kKeyEnter}}));
  EXPECT_EQ(Entry(1).name, "ABC");
}

TEST_F(EditorTest, AnEmptyNameRingsTheBellAndTheEditorStaysOpen) {
  Session& s = Open(0, {kKeyEnter, kKeyEnter});
  EXPECT_EQ(s.Bells(), 1);
  EXPECT_EQ(s.Text(kInputRow, 28, 1), "_");
  EXPECT_NE(s.Text(kInputRow - 2, 21, 39).find("Name of the screen file"), std::string::npos);
}

TEST_F(EditorTest, EscLeavesTheEntryAsItWas) {
  Session& before = Open(2, {});
  // Copied before the second Open. The closing Left in the other script brings the cursor back to
  // the name, so that the two pages can be compared whole.
  const std::vector<uint8_t> page = before.Looks();
  Session& after = Open(2, Keys({{kKeyEnter},
                                 Typed("zz"),
                                 {kKeyEsc, kKeyRight, kKeyEnter, kKeyDown, kKeyEsc, kKeyLeft}}));
  EXPECT_EQ(Entry(1).name, "S1" + std::string(24, ' '));
  EXPECT_EQ(Entry(1).letter, "A");
  EXPECT_EQ(after.Looks(), page);
}

// The keys are pressed once the field's editor is open, and stored is the text then expected in
// the entry. The first member becomes the test's name, so it must be unique and made of letters,
// digits and underscores.
struct FieldCase {
  const char* what;
  int field;  // 2 letter, 3 number, 4 colour
  std::vector<std::string> keys;
  std::string stored;
};

class FieldEditorTest : public EditorTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldEditorTest, StoresWhatTheKeysChoose) {
  const FieldCase& c = GetParam();
  // The cursor starts on the name, field 1, so the colour, field 4, takes three Rights.
  Session& s = Open(1, Keys({Times(c.field - 1, kKeyRight), {kKeyEnter}, c.keys}));
  EXPECT_EQ(Entry(1).Field(c.field), c.stored);
  EXPECT_EQ(Entry(1).filled, 4);
  // A one-digit number stands right-aligned in its two cells.
  const std::string shown = c.field == 3 && c.stored.size() == 1 ? " " + c.stored : c.stored;
  EXPECT_EQ(s.Text(7, kFieldColumns[c.field], static_cast<int>(shown.size())), shown);
}

// The letters stand in three columns read downwards, A B C, D E F, G H I: from A, two Downs and a
// Right give F, Up wraps to C and Left to G. A valid letter or colour digit is stored at once,
// while a number waits for Enter. Once two digits are in, a third replaces the second, so 1, 2, 3
// gives 13. Colours run from 0 to 7 and wrap, so Left, Right, Right ends on 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorTest,
    ::testing::Values(
        FieldCase{"letter_enter", 2, {kKeyEnter}, "A"},
        FieldCase{"letter_down_down_right", 2, {kKeyDown, kKeyDown, kKeyRight, kKeyEnter}, "F"},
        FieldCase{"letter_up_wraps", 2, {kKeyUp, kKeyEnter}, "C"},
        FieldCase{"letter_left_wraps", 2, {kKeyLeft, kKeyEnter}, "G"},
        FieldCase{"letter_typed_small", 2, {"j", "Z", "x", "e"}, "E"},
        FieldCase{"letter_typed_capital", 2, {"I"}, "I"},
        FieldCase{"number_nothing_typed", 3, {kKeyEnter}, "0"},
        FieldCase{"number_third_digit_replaces", 3, {"1", "2", "3", kKeyEnter}, "13"},
        FieldCase{"number_leading_zero", 3, {"0", "7", kKeyEnter}, "7"},
        FieldCase{"number_backspace_keeps_first", 3, {"4", "2", kKeyBackspace, kKeyEnter}, "4"},
        FieldCase{"number_backspace_empties", 3, {"4", kKeyBackspace, kKeyEnter}, "0"},
        FieldCase{"number_other_keys", 3, {"x", "-", kKeyRight, "9", kKeyEnter}, "9"},
        FieldCase{"colour_enter", 4, {kKeyEnter}, "0"},
        FieldCase{"colour_left_wraps", 4, {kKeyLeft, kKeyEnter}, "7"},
        FieldCase{"colour_right_wraps", 4, {kKeyLeft, kKeyRight, kKeyRight, kKeyEnter}, "1"},
        FieldCase{"colour_up_down_ignored", 4, {kKeyUp, kKeyDown, kKeyRight, kKeyEnter}, "1"},
        FieldCase{"colour_typed", 4, {"8", "a", "5"}, "5"}),
    [](const auto& test) { return std::string(test.param.what); });

// The cursor is followed by three blanks in its own attribute, however long the input.
TEST_F(EditorTest, TheNumberEditorsCursorHasThreeBlanksAfterIt) {
  struct Case {
    std::vector<std::string> typed;
    int cursor_column;
  };
  for (const Case& c : {Case{{}, 26}, Case{{"4"}, 27}, Case{{"4", "2"}, 28}}) {
    Session& s = Open(1, Keys({{kKeyRight, kKeyRight, kKeyEnter}, c.typed}));
    EXPECT_EQ(s.Text(kInputRow, c.cursor_column, 4), "_   ");
    for (int column = 26; column < c.cursor_column; ++column) {
      EXPECT_EQ(s.Attribute(kInputRow, column), 10) << column;
    }
    for (int column = c.cursor_column; column < c.cursor_column + 4; ++column) {
      EXPECT_EQ(s.Attribute(kInputRow, column), 0x8A) << column;
    }
    // Ends the blinking run at four cells: with 42 typed they are columns 28 to 31, and 32 must
    // differ.
    EXPECT_NE(s.Attribute(kInputRow, c.cursor_column + 4), 0x8A) << c.cursor_column;
  }
}

TEST_F(EditorTest, TheLetterBarMovesOverTheGrid) {
  Session& s = Open(1, {kKeyRight, kKeyEnter, kKeyRight, kKeyDown});
  // Pop-up rows 18-22: the bar now stands on E, grid column 2, grid row 2.
  EXPECT_EQ(s.Attribute(20, 35), 0xFE);
  EXPECT_EQ(s.Attribute(20, 44), 0xFE);
  EXPECT_EQ(s.Attribute(20, 45), 7);
  // A's cell, where the bar began, must have been painted back to the plain colour.
  EXPECT_EQ(s.Attribute(19, 24), 3);
  EXPECT_EQ(s.Attribute(19, 32), 3);
  EXPECT_NE(s.Text(20, 35, 10).find('E'), std::string::npos) << s.Text(20, 35, 10);
}

TEST_F(EditorTest, TheColourCellMovesAlongTheRow) {
  Session& s = Open(1, Keys({Times(3, kKeyRight), {kKeyEnter, kKeyLeft}}));
  // Left from 0 wraps to 7, at the far end of the row. The cell left behind must lose the blink
  // bit, from 0x8E back to 14.
  EXPECT_EQ(s.Attribute(kInputRow, 54), 0x8E);
  EXPECT_EQ(s.Text(kInputRow, 54, 1), "7");
  EXPECT_EQ(s.Attribute(kInputRow, 26), 14);
  EXPECT_EQ(s.Text(kInputRow, 26, 1), "0");
}

TEST_F(EditorTest, ANewNameTakesTheDefaultsOfTheEntryBefore) {
  // End and Down lead to the empty entry after the last, and "y" answers the question about the
  // missing file.
  Session& s = Open(4, Keys({{kKeyEnd, kKeyDown, kKeyEnter}, Typed("new"), {kKeyEnter, "y"}}));
  EXPECT_EQ(Entry(5).name, "NEW");
  EXPECT_EQ(Entry(5).letter, "D");
  EXPECT_EQ(Entry(5).number, "4 ");  // as entry 4 was read from the file
  EXPECT_EQ(Entry(5).colour, "4");
  EXPECT_EQ(Entry(5).filled, 4);
  EXPECT_EQ(Count(), 5);
  // Entry k stands on row 6 + k, so entry 5 is on row 11. Its number is stored as "4 " but shown
  // right-aligned.
  EXPECT_EQ(s.Text(11, 45, 1), "D");
  EXPECT_EQ(s.Text(11, 60, 2), " 4");
  EXPECT_EQ(s.Text(11, 74, 1), "4");
  EXPECT_EQ(s.Attribute(11, 74), 4);
}

TEST_F(EditorTest, InsertAndDeleteWorkOnlyOnTheName) {
  // The first Ins is on the name, but a sequence of 99 takes no more. The second session has room,
  // so there it is the cursor's place off the name that makes both keys do nothing.
  Session& s = Open(99, {kKeyIns, kKeyRight, kKeyIns, kKeyDel});
  EXPECT_EQ(Count(), 99);
  EXPECT_EQ(Entry(1).name.substr(0, 3), "S1 ");
  EXPECT_EQ(Entry(99).name.substr(0, 3), "S99");
  EXPECT_EQ(s.Text(7, 10, 3), "S1 ");
  Open(5, {kKeyRight, kKeyIns, kKeyDel});
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Entry(1).name.substr(0, 3), "S1 ");
}

TEST_F(EditorTest, InsertingOnEntryThreeOfTenMovesTheRestDown) {
  // The walk asks for name, letter, number and colour in turn. An Esc accepts the value copied
  // from entry 2 and goes on, so three of them finish on field 4.
  Session& s = Open(10, Keys({{kKeyDown, kKeyDown, kKeyIns},
                              Typed("new"),
                              {kKeyEnter, "y", kKeyEsc, kKeyEsc, kKeyEsc}}));
  EXPECT_EQ(Count(), 11);
  EXPECT_EQ(Entry(3).name, "NEW");
  EXPECT_EQ(Entry(3).letter, "B");  // copied from entry 2; Esc keeps them
  EXPECT_EQ(Entry(3).number, "2 ");
  EXPECT_EQ(Entry(3).colour, "2");
  EXPECT_EQ(Entry(3).filled, 4);
  EXPECT_EQ(Entry(4).name.substr(0, 3), "S3 ");
  EXPECT_EQ(Entry(11).name.substr(0, 3), "S10");
  EXPECT_EQ(s.editor().current_field, 4);
  EXPECT_EQ(s.Text(9, 10, 3), "NEW");
  EXPECT_EQ(s.Text(10, 5, 8), " 4 \xBA S3 ");
  EXPECT_EQ(s.Text(17, 5, 8), "11 \xBA S10");
  EXPECT_EQ(s.Text(18, 10, 3), "   ");
}

// Redrawing the rows below an insertion shows a named entry's missing colour as dark
// grey cells.
TEST_F(EditorTest, AnEntryMovedDownByAnInsertionKeepsItsEmptyColourDarkGrey) {
  Session& s = Start(Keys({{kKeyEnter}, Typed("a"), {kKeyEnter, "y", kKeyIns}}), "NEW");
  EXPECT_EQ(s.Text(8, 10, 2), "A ");
  EXPECT_EQ(s.Text(8, 74, 2), "  ");
  EXPECT_EQ(s.Attribute(8, 74), 8);
  EXPECT_EQ(s.Attribute(8, 75), 8);
  EXPECT_EQ(s.Attribute(8, 76), 7);
}

TEST_F(EditorTest, TheInsertionWalkAsksAgainForAFieldLeftEmpty) {
  // With no entry before it there is nothing to copy, so Esc leaves a field empty and its editor
  // opens again; the Enter after it stores the first choice, A, 0 and 0 in turn. The first Esc
  // does the same to the name.
  Open(0, Keys({{kKeyIns, kKeyEsc},
                Typed("a"),
                {kKeyEnter, "y", kKeyEsc, kKeyEnter, kKeyEsc, kKeyEnter, kKeyEsc, kKeyEnter}}));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Entry(1).name, "A");
  EXPECT_EQ(Entry(1).letter, "A");
  EXPECT_EQ(Entry(1).number, "0");
  EXPECT_EQ(Entry(1).colour, "0");
  EXPECT_EQ(Entry(1).filled, 4);
}

TEST_F(EditorTest, DeletingFromWithinLowersTheCountByOne) {
  Session& s = Open(5, {kKeyDown, kKeyDel});
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Entry(2).name.substr(0, 3), "S3 ");
  // The slot freed at the end must be emptied as well, or the old S5 would remain in the table
  // beyond the count.
  EXPECT_EQ(Entry(5).filled, 0);
  EXPECT_EQ(s.Text(8, 10, 3), "S3 ");
  EXPECT_EQ(s.Text(10, 10, 3), "S5 ");
  EXPECT_EQ(s.Text(11, 2, 78), BlankRow());
}

TEST_F(EditorTest, DeletingTheEmptyEntryAfterTheLastKeepsTheCount) {
  Open(3, {kKeyEnd, kKeyDown, kKeyDel});
  EXPECT_EQ(Count(), 3);
}

TEST_F(EditorTest, DeletingTheOnlyEntryEmptiesTheSequence) {
  Open(1, {kKeyDel});
  EXPECT_EQ(Count(), 0);
}

// An entry with empty fields that moves up into a row must not show what the row held.
TEST_F(EditorTest, ARowIsClearedBeforeAnIncompleteEntryIsDrawnOnIt) {
  // A has a name alone when Ins pushes it to row 8. B then fills row 7 with C, 9 and 5, three
  // Lefts lead from the colour back to the name, and Del brings A up again, so those three values
  // must vanish.
  Session& s = Open(0, Keys({{kKeyEnter},
                             Typed("a"),
                             {kKeyEnter, "y", kKeyIns},
                             Typed("b"),
                             {kKeyEnter, "y", "c", "9", kKeyEnter, "5"},
                             Times(3, kKeyLeft),
                             {kKeyDel}}));
  EXPECT_EQ(Entry(1).name, "A");
  EXPECT_EQ(Entry(1).letter, "");
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(s.Text(7, 44, 3), "   ");
  EXPECT_EQ(s.Text(7, 59, 4), "    ");
  EXPECT_EQ(s.Text(7, 73, 3), "   ");
}

}  // namespace
}  // namespace quarvel::viewreel
