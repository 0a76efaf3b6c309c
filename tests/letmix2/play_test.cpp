/*
 * Plays the letter puzzle program from scripted keys on a headless console, then checks the
 * glyphs, colours and tones left behind. Most tests pass a short key string to RunLetmix2, which
 * turns it into key presses with Keys, runs the program and hands back a Session to inspect. Every
 * run starts from a new console, so tests share only constants, such as the recorded solving
 * moves. Expected sounds are measured on a separate reference console rather than written as
 * numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/runtime/keys.h"
#include "letmix2/answer_check.h"
#include "letmix2/letmix2.h"
#include "letmix2/puzzle_data.h"
#include "letmix2/title_screen.h"
#include "tests/letmix2/letmix2_test_support.h"

namespace quarvel::letmix2 {
namespace {

using console::HeadlessConsole;

// Key scripts in a short notation: U D L R the arrows, h Home, e End, < PgUp, > PgDn, ~ Esc,
// * F1; any other character is that key.
std::vector<std::string> Keys(std::string_view notation) {
  // "1>~" becomes three keys: the digit 1, PgDn and Esc.
  std::vector<std::string> keys;
  for (char key : notation) {
    switch (key) {
      case 'U':
        keys.push_back(console::kKeyUp);
        break;
      case 'D':
        keys.push_back(console::kKeyDown);
        break;
      case 'L':
        keys.push_back(console::kKeyLeft);
        break;
      case 'R':
        keys.push_back(console::kKeyRight);
        break;
      case 'h':
        keys.push_back(console::kKeyHome);
        break;
      case 'e':
        keys.push_back(console::kKeyEnd);
        break;
      case '<':
        keys.push_back(console::kKeyPgUp);
        break;
      case '>':
        keys.push_back(console::kKeyPgDn);
        break;
      case '~':
        keys.push_back(console::kKeyEsc);
        break;
      case '*':
        keys.push_back(console::FunctionKey(1));
        break;
      default:
        // A character used by the notation cannot be sent as itself: 'e' comes out as End, so a
        // test that needs a plain letter must pick one such as 'a' or 'x'.
        keys.push_back(std::string(1, key));
    }
  }
  return keys;
}

// Moves found for each stage that bring its letters from the column into the row, in order
// from the row's first cell, leaving the column empty.
constexpr std::string_view kAnts = "DLDLDDLULLL";
// Up and Down shift the letters along the column, Left and Right along the row. The two cross at
// screen row 18, column 29, and a letter passes from one to the other there. These strings depend
// on each word's scrambled order, so a change to that order needs new moves.
constexpr std::string_view kMake = "DDLDLDRULURRDLLDLULLL";
constexpr std::string_view kBasic = "DLDDLDRULURRDLLDLDLULL";
constexpr std::string_view kDirty = "DLDDLDLDRUURURULLDLDLDLDLL";
// Traced: the items start at rows 10, 12, 14 and 16. D puts Y on the crossing and R parks it to
// the right; D brings B down, and LL carries B and Y left together. DDL adds T, UL adds E from
// below the crossing, and LL brings B to the row's first cell, column 17.
constexpr std::string_view kByte = "DRDLLDDLULLL";  // items T E B Y into B Y T E
// From N L E I, the letters leave the column in the order I, L, N, E. The fourth D drops N onto
// the crossing while E stays in the column's last cell, row 20, from where U fetches it.
constexpr std::string_view kLine = "DRDDLLDLULLL";
constexpr std::string_view kDelay = "DDLLDRDLULDRDLLULL";
constexpr std::string_view kDuring = "DDRDLLDLDRULURRDLLLDRDLLUL";
constexpr std::string_view kQuest = "DDRDLLDRUURULLDLDLDLDLL";
constexpr std::string_view kQueue = "DDLDLDLULDDLL";  // items E E U Q U into Q U E U E

// Builds an owning string, since string_view pieces have no + of their own and a view of the
// result would dangle.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined += part;
  return joined;
}

// The digit picks the puzzle on the title screen and each ">" moves on one stage. No key follows
// the last word, because arranging the riddle's answer wins by itself.
const std::string kSolvePuzzleOne =
    Join({"1", kAnts, ">", kMake, ">", kBasic, ">", kDirty, ">", kByte});
const std::string kSolvePuzzleTwo =
    Join({"2", kLine, ">", kDelay, ">", kDuring, ">", kQuest, ">", kQueue});

// A run of the whole program until its keys run out or it hands over to another program.
struct Session {
  // Kept after the program has stopped, so a test sees the screen and tones exactly as the last
  // key left them.
  std::unique_ptr<HeadlessConsole> headless;
  // The name of the program handed over to, or empty if the keys ran out first.
  std::optional<std::string> replaced_by;

  // Rows and columns count from 1. The width is in screen cells, not bytes: "│N│  " is five cells
  // wide although its frame characters take several bytes each.
  std::string Screen(int row, int column, int width) const {
    return Glyphs(*headless, row, column, width);
  }
  std::vector<std::string> WholeScreen() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(Screen(row, 1, 40));
    return rows;
  }
  int TonesAt(double hertz) const {
    int count = 0;
    // Comparing doubles exactly works here because the expected pitch is itself read from a tone
    // log, not calculated.
    for (const console::LoggedTone& tone : headless->tones()) count += tone.hertz == hertz;
    return count;
  }
  size_t ToneCount() const { return headless->tones().size(); }
};

// Running out of keys is the normal way for a script to end: the exception unwinds Run at the
// point where it wants another key. An empty notation therefore stops at the finished title
// screen.
Session RunLetmix2(std::string_view notation) {
  console::HeadlessSetup setup;
  setup.program_name = "letmix2";
  for (const std::string& key : Keys(notation)) setup.script.push_back({key});
  Session session{std::make_unique<HeadlessConsole>(setup), std::nullopt};
  // Just these two endings are caught. Any other exception escapes and fails the test that started
  // the run.
  try {
    Run(session.headless->console());
  } catch (const console::ScriptExhausted&) {
  } catch (const console::ProgramReplaced& replaced) {
    session.replaced_by = replaced.name;
  }
  return session;
}

// Rings the bell on a fresh console and reads the pitch back, so the tests follow the console's
// own bell.
double BellHertz() {
  HeadlessConsole reference{console::HeadlessSetup{}};
  reference.console().Bell();
  return reference.tones().at(0).hertz;
}

// A winning run whose tone count equals this one made no sound besides the fanfare.
size_t FanfareToneCount() {
  HeadlessConsole reference{console::HeadlessSetup{}};
  reference.console().Play(kFanfare);
  return reference.tones().size();
}

bool ShowsWinBox(const Session& session) {
  return session.Screen(9, 7, 27) == "║      Beautiful !!!      ║" &&
         session.Screen(10, 7, 27) == "║ You solved LETTERMIXER! ║";
}

TEST(TitleTest, DrawsBandsPanelAndTexts) {
  const Session session = RunLetmix2("");
  HeadlessConsole& screen = *session.headless;
  EXPECT_EQ(screen.console().columns(), 40);
  EXPECT_EQ(session.Screen(3, 10, 17), "QUARVEL PRESENTS:");
  EXPECT_EQ(session.Screen(5, 14, 14), "LETTERMIXER #2");
  EXPECT_EQ(session.Screen(7, 19, 2), "BY");
  EXPECT_EQ(session.Screen(14, 3, 37), "ENTER 1 FOR PUZZLE 1, 2 FOR PUZZLE 2,");
  EXPECT_EQ(session.Screen(15, 5, 28), "OR ESC TO RETURN TO QUARVEL.");
  struct Cell {
    int row, column;
    uint8_t attribute;
  };
  // Cells are picked in pairs across an edge: (2,1) belongs to the frame and (2,2) to the panel
  // inside it, while rows 12 and 23 lie just outside the bands. A band one cell too wide or too
  // narrow fails.
  const Cell cells[] = {
      {1, 1, 0x40},   {1, 40, 0x40},  {11, 1, 0x40}, {11, 40, 0x40}, {2, 1, 0x40},  {10, 40, 0x40},
      {2, 2, 0x07},   {10, 39, 0x07}, {3, 10, 0x07}, {5, 14, 0x0F},  {7, 19, 0x07}, {9, 5, 0x0F},
      {11, 13, 0x43}, {11, 26, 0x43}, {14, 3, 0x0E}, {15, 5, 0x0E},  {19, 1, 0x30}, {20, 4, 0x30},
      {21, 1, 0x30},  {22, 40, 0x30}, {12, 1, 0x07}, {23, 1, 0x07},
  };
  for (const Cell& cell : cells) {
    EXPECT_EQ(screen.Attribute(cell.row, cell.column), cell.attribute)
        << cell.row << "," << cell.column;
  }
  // The texts that are ours keep their places and widths.
  EXPECT_NE(screen.Character(9, 5), ' ');
  EXPECT_NE(screen.Character(9, 35), ' ');
  EXPECT_NE(screen.Character(11, 13), ' ');
  EXPECT_NE(screen.Character(11, 26), ' ');
  EXPECT_NE(screen.Character(20, 4), ' ');
  EXPECT_NE(screen.Character(20, 38), ' ');
  EXPECT_EQ(session.Screen(21, 1, 3), "   ");
  EXPECT_NE(screen.Character(21, 37), ' ');
}

TEST(TitleTest, OtherKeysOnlyBeep) {
  const Session quiet = RunLetmix2("");
  // Five keys, five beeps: on the title even arrows and function keys beep, unlike on the puzzle
  // screen.
  const Session pressed = RunLetmix2("3a\rU*");
  EXPECT_EQ(pressed.WholeScreen(), quiet.WholeScreen());
  EXPECT_EQ(pressed.TonesAt(BellHertz()), 5);
  EXPECT_EQ(pressed.ToneCount(), 5u);
}

TEST(TitleTest, EscStartsHubstart) {
  EXPECT_EQ(RunLetmix2("~").replaced_by, "HUBSTART");
  // The first Esc goes from the puzzle back to the title, where the script ends; it takes a second
  // one to leave the program.
  EXPECT_EQ(RunLetmix2("1~").replaced_by, std::nullopt);
  EXPECT_EQ(RunLetmix2("1~~").replaced_by, "HUBSTART");
}

TEST(TitleTest, EchoesTheChosenDigit) {
  console::HeadlessSetup setup;
  setup.script = {{"x"}, {"2"}};
  HeadlessConsole headless(setup);
  // ShowTitle is called directly, because a full run would go on to the puzzle screen and wipe the
  // echoed digit. The test must then set the 40-column mode itself.
  headless.console().SetTextMode(40);
  PuzzleState state;
  ShowTitle(headless.console(), state);
  EXPECT_EQ(state.puzzle_number, 2);
  EXPECT_EQ(headless.Character(16, 1), '2');
  EXPECT_EQ(headless.Attribute(16, 1), 0x0E);
}

struct ReturnCase {
  const char* name;
  std::string keys;  // ending with Esc on the puzzle screen
  uint8_t presents_attribute;
};

class ReturnToTitleTest : public ::testing::TestWithParam<ReturnCase> {};

// The heading is drawn in whatever colour was last in use: 0x05 after a puzzle's first drawing,
// 0x02 after a shift or a stage change, 0x0F after a win. PgUp and Home on the first stage draw
// nothing, so 0x05 survives them. A title shown at program start has 0x07 instead.
TEST_P(ReturnToTitleTest, PresentsTakesTheColourThePuzzleLeft) {
  const Session session = RunLetmix2(GetParam().keys);
  EXPECT_EQ(session.Screen(3, 10, 17), "QUARVEL PRESENTS:");
  EXPECT_EQ(session.headless->Attribute(3, 10), GetParam().presents_attribute);
  EXPECT_EQ(session.headless->Attribute(3, 26), GetParam().presents_attribute);
  EXPECT_EQ(session.Screen(5, 14, 14), "LETTERMIXER #2");
  // On the puzzle screen these cells hold the top edge of the down arrow's box.
  EXPECT_EQ(session.Screen(23, 28, 3), "   ") << "the puzzle screen was cleared";
}

INSTANTIATE_TEST_SUITE_P(Puzzles, ReturnToTitleTest,
                         ::testing::Values(ReturnCase{"EscFirst", "1~", 0x05},
                                           ReturnCase{"AfterShift", "2D~", 0x02},
                                           ReturnCase{"AfterStageChange", "1>~", 0x02},
                                           ReturnCase{"AfterStageKeysGoingNowhere", "1<h*~", 0x05},
                                           ReturnCase{"AfterWin", kSolvePuzzleOne + "~", 0x0F},
                                           ReturnCase{"AfterTwoPuzzles", "1D~2~", 0x05}),
                         [](const ::testing::TestParamInfo<ReturnCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(PuzzleScreenTest, DrawsTheWholeFirstScreenOfPuzzleTwo) {
  const Session session = RunLetmix2("2");
  // One string for each of the 25 rows, two to a source line, each 40 cells wide including
  // trailing spaces.
  const std::vector<std::string> expected = {
      " LETTERMIXER #2, 1991      ┌─┐          ", "                           │↑│          ",
      " `ESC'                     └─┘          ", " Back to                  ╔═══╗         ",
      " Title Screen             ║   ║  `PgUp' ", "         __________       ║   ║   back  ",
      "          Puzzle 2        ║   ║         ", "                          ║   ║         ",
      "      Shift  all of  the  ║┌─┐║         ", "      scrambled  letters  ║│N│║         ",
      "      in  the   vertical  ║├─┤║         ", "      column  to  form a  ║│L│║         ",
      "      simple word in the  ║├─┤║         ", "      horizontal row.     ║│E│║         ",
      "                          ║├─┤║         ", "              ╔═══════════╝│I│╚═╗       ",
      "           ┌─┐║            └─┘  ║┌─┐    ", "           │←│║                 ║│→│    ",
      "           └─┘║                 ║└─┘    ", "              ╚═══════════╗   ╔═╝       ",
      "                      ↑   ║   ║         ", "                          ╚═══╝  `PgDn' ",
      "                           ┌─┐    next  ", "                           │↓│          ",
      "                           └─┘          ",
  };
  EXPECT_EQ(session.WholeScreen(), expected);
  EXPECT_FALSE(session.headless->CursorVisible());
}

TEST(PuzzleScreenTest, RegionsHaveTheirColours) {
  const Session session = RunLetmix2("1");
  struct Cell {
    int row, column;
    uint8_t attribute;
  };
  // Many entries are opposite ends of one region, such as (9,7) and (14,24) for the text panel or
  // (4,27) and (22,31) for the column's frame, so a region coloured only in part is noticed.
  const Cell cells[] = {
      {1, 2, 0x0E},   {1, 21, 0x0E},  {6, 10, 0x02},  {6, 19, 0x02},  {7, 10, 0x21},
      {7, 19, 0x21},  {9, 7, 0x03},   {14, 24, 0x03}, {4, 27, 0x6C},  {16, 15, 0x6C},
      {20, 33, 0x6C}, {22, 31, 0x6C}, {10, 29, 0x02}, {9, 28, 0x02},  {21, 21, 0x05},
      {1, 28, 0x0F},  {25, 30, 0x0F}, {18, 12, 0x0F}, {19, 36, 0x0F}, {3, 2, 0x0E},
      {5, 13, 0x0E},  {5, 39, 0x0E},  {23, 38, 0x0E},
  };
  for (const Cell& cell : cells) {
    EXPECT_EQ(session.headless->Attribute(cell.row, cell.column), cell.attribute)
        << cell.row << "," << cell.column;
  }
}

struct PanelCase {
  const char* name;
  std::string keys;                // each reaching its stage from one with a different panel
  std::vector<std::string> lines;  // rows 9 to 14 from column 7
};

class PanelTest : public ::testing::TestWithParam<PanelCase> {};

// Every line is written in full, so nothing of the panel before stays behind; the arrows
// come in magenta, the panel in cyan and the cross in green.
TEST_P(PanelTest, EachStageReplacesThePanelInItsColours) {
  const Session session = RunLetmix2(GetParam().keys);
  for (int line = 0; line < 6; ++line) {
    EXPECT_EQ(session.Screen(9 + line, 7, 18), GetParam().lines[line]) << "row " << 9 + line;
    for (int column = 7; column <= 24; ++column) {
      // ASSERT ends the test at the first wrong cell, instead of reporting up to 108 of them.
      ASSERT_EQ(session.headless->Attribute(9 + line, column), 0x03) << 9 + line << "," << column;
    }
  }
  // The whole arrow row is checked, blanks included, since arrows stand in different places from
  // stage to stage.
  for (int column = 17; column <= 26; ++column) {
    ASSERT_EQ(session.headless->Attribute(21, column), 0x05) << "arrow row, column " << column;
  }
  EXPECT_EQ(session.headless->Attribute(18, 16), 0x02);
  EXPECT_EQ(session.headless->Attribute(5, 28), 0x02);
}

const std::string kBlank18(18, ' ');

// The keys choose the stage they come from: "1eh" returns to stage one from the riddle, and "1>><"
// reaches stage two from stage three. Only the riddle panel differs between the puzzles here, so
// it has a case for each.
INSTANTIATE_TEST_SUITE_P(
    Stages, PanelTest,
    ::testing::Values(PanelCase{"One",
                                "1eh",
                                {"Shift  all of  the", "scrambled  letters", "in  the   vertical",
                                 "column  to  form a", "simple word in the", "horizontal row.   "}},
                      PanelCase{"Two",
                                "1>><",
                                {kBlank18, "Move the  new word", "all the way to the",
                                 "left of the row.  ", kBlank18, kBlank18}},
                      PanelCase{"Three",
                                "1>>",
                                {kBlank18, "The  letters  that", "end  up  above the",
                                 "arrows   will   be", "moved    to    the", "puzzle screen.    "}},
                      PanelCase{"Four",
                                "2e<",
                                {kBlank18, "To win,  unmix the", "letters   on   the",
                                 "next   screen  and", "answer the  puzzle", "shown there.      "}},
                      PanelCase{"RiddleOne",
                                "1>>>>",
                                {"Puzzle:           ", "A   character   of", "data, or  what the",
                                 "computer     thief", "took   at   lunch,", "a ----.           "}},
                      PanelCase{"RiddleTwo",
                                "2e",
                                {"Puzzle:           ", "A  line of people,", "or a word  said as",
                                 "its first  letter:", "that's  a   -----.", kBlank18}}),
    [](const ::testing::TestParamInfo<PanelCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(PuzzleScreenTest, SolvesPuzzleOneAndLeavesToHubstart) {
  const Session session = RunLetmix2(kSolvePuzzleOne);
  EXPECT_TRUE(ShowsWinBox(session));
  EXPECT_EQ(session.Screen(18, 16, 9), "│B│Y│T│E│");
  // Also shows that the moves themselves are silent.
  EXPECT_EQ(session.ToneCount(), FanfareToneCount());

  EXPECT_EQ(RunLetmix2(kSolvePuzzleOne + "~~").replaced_by, "HUBSTART");
}

TEST(PuzzleScreenTest, SolvesPuzzleTwo) {
  const Session session = RunLetmix2(kSolvePuzzleTwo);
  EXPECT_TRUE(ShowsWinBox(session));
  EXPECT_EQ(session.Screen(18, 16, 11), "│Q│U│E│U│E│");
}

TEST(PuzzleScreenTest, RiddleStageShowsItsPanelAndTheCollectedLetters) {
  // End from stage 2: the letters of the word just made must be collected before drawing.
  const Session session = RunLetmix2(Join({"1", kAnts, ">", kMake, "e"}));
  EXPECT_EQ(session.Screen(9, 7, 18), "Puzzle:           ");
  EXPECT_EQ(session.Screen(10, 7, 18), "A   character   of");
  EXPECT_EQ(session.Screen(14, 7, 18), "a ----.           ");
  EXPECT_EQ(session.Screen(21, 17, 10), "          ");
  // T comes from the first word and E from the second, both solved; the two words not yet solved
  // show "?".
  EXPECT_EQ(session.Screen(10, 29, 1) + session.Screen(12, 29, 1) + session.Screen(14, 29, 1) +
                session.Screen(16, 29, 1),
            "TE??");
  // The row is still empty: these cells hold just the bottom edge of the column's lowest tile.
  EXPECT_EQ(session.Screen(17, 16, 17), std::string(12, ' ') + "└─┘  ");
}

TEST(PuzzleScreenTest, StagesKeepTheirLetters) {
  // DD takes T S N A from rows 10 to 16 down to rows 14 to 20, and L pulls N out of the crossing
  // to column 27. The rest visits other stages: End to the riddle, three PgUp to stage two, then
  // Home.
  const Session session = RunLetmix2("1DDL>De<<<h");
  EXPECT_EQ(session.Screen(9, 7, 18), "Shift  all of  the");
  EXPECT_EQ(session.Screen(21, 21, 1), "↑");
  EXPECT_EQ(session.Screen(18, 26, 5), "│N│  ");
  EXPECT_EQ(session.Screen(14, 29, 1) + session.Screen(16, 29, 1) + session.Screen(20, 29, 1),
            "TSA");
}

TEST(PuzzleScreenTest, OneCharacterKeysBeepAndOtherExtendedKeysDoNothing) {
  const Session start = RunLetmix2("1");
  const Session pressed = RunLetmix2("1a\r*<h");
  EXPECT_EQ(pressed.WholeScreen(), start.WholeScreen());
  // The two beeps belong to 'a' and Enter; F1, PgUp and Home are silent here.
  EXPECT_EQ(pressed.TonesAt(BellHertz()), 2);
}

TEST(PuzzleScreenTest, SolvedPuzzleIgnoresEveryExtendedKey) {
  const Session solved = RunLetmix2(kSolvePuzzleOne);
  // Esc is left out of the keys because it still leads back to the title after a win.
  const Session pressed = RunLetmix2(kSolvePuzzleOne + "UDLRh<>e*a");
  EXPECT_EQ(pressed.WholeScreen(), solved.WholeScreen());
  EXPECT_EQ(pressed.ToneCount(), solved.ToneCount() + 1) << "only the letter key's beep";
  EXPECT_EQ(pressed.TonesAt(BellHertz()), 1);
}

TEST(PuzzleScreenTest, ArrivingAtAnArrangedRiddleStageWins) {
  // Word 4 still in its column, so its item shows "?" while the riddle row is arranged.
  const std::string arranged = Join({"1", kAnts, ">", kMake, ">", kBasic, ">>", kByte});
  // Goes back one stage to solve the skipped word, which turns the "?" in the arranged row into Y.
  // The win waits until the riddle stage is entered again, whether by End or by PgDn.
  const std::string mended = Join({arranged, "<", kDirty});
  EXPECT_FALSE(ShowsWinBox(RunLetmix2(arranged)));
  EXPECT_FALSE(ShowsWinBox(RunLetmix2(mended)));
  EXPECT_TRUE(ShowsWinBox(RunLetmix2(mended + "e")));
  EXPECT_TRUE(ShowsWinBox(RunLetmix2(mended + ">")));
}

TEST(PuzzleScreenTest, RestartingAPuzzleScramblesItAgain) {
  const Session fresh = RunLetmix2("1");
  // Starting anew must reset the letters of every stage, the collected items and the solved state.
  // The comparison covers glyphs, not colours.
  const Session again = RunLetmix2(kSolvePuzzleOne + "~1");
  EXPECT_EQ(again.WholeScreen(), fresh.WholeScreen());
}

}  // namespace
}  // namespace quarvel::letmix2
