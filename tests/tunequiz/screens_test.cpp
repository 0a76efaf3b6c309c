/*
 * Runs the quiz's title, instruction, menu and play-again screens against a scripted console, then
 * checks the drawn text, the colour attributes and the logged tones. The fixture's Start builds a
 * new console from a list of keys, the screen function consumes them, and screen and log are read
 * afterwards. A screen that still waits when the keys have run out throws ScriptExhausted, which
 * is how a test stops on the screen it wants to read. Leaving for the menu program shows up as
 * ProgramReplaced. The last two tests drive the whole program on the installed question files.
 */
#include "tunequiz/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/runtime/keys.h"
#include "console/scripted/scripted_console.h"
#include "tests/temp_folder.h"
#include "tests/tunequiz/headless_play.h"
#include "tunequiz/tunequiz.h"

namespace quarvel::tunequiz {
namespace {

using console::HeadlessConsole;
using console::HeadlessSetup;
using console::LoggedTone;
using console::ProgramReplaced;
using console::ScriptExhausted;

// The question files as the build installs them.
const std::filesystem::path kDataFolder =
    std::filesystem::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";

// A tone counts as part of a warble when its whole-number pitch is 87 Hz plus a multiple of 25, up
// to 312, and it is shorter than 0.06 s, just above one clock tick of 1/18.2 s. So 112 Hz gives
// step 25 and passes, while 100 Hz gives 13 and fails.
bool IsWarbleTone(const LoggedTone& tone) {
  const int step = static_cast<int>(tone.hertz) - 87;
  return step >= 0 && step <= 225 && step % 25 == 0 && tone.length_seconds < 0.06;
}

int WarbleTones(const HeadlessConsole& headless) {
  int count = 0;
  for (const LoggedTone& tone : headless.tones()) count += IsWarbleTone(tone);
  return count;
}

// What is left once the warbles are taken out, which the tests read as refusal bells. A bell with
// a warble's pitch and length would go uncounted.
int OtherTones(const HeadlessConsole& headless) {
  return static_cast<int>(headless.tones().size()) - WarbleTones(headless);
}

class ScreensTest : public ::testing::Test {
 protected:
  // Replaces the console, so a loop can call this for each case and find an empty tone log.
  // References into the old console dangle afterwards, and quiz_ keeps its values.
  void Start(const std::vector<std::string>& keys) {
    headless_ = std::make_unique<HeadlessConsole>(KeysApart(keys));
    console::Console& console = headless_->console();
    console.SetTextMode(40);
    console.Randomize();
  }
  console::Console& console() { return headless_->console(); }

  std::unique_ptr<HeadlessConsole> headless_;
  QuizState quiz_;
};

TEST_F(ScreensTest, TitleScreenShowsTheLargeTitleCreditsAndABlankTitleBar) {
  headless_ = std::make_unique<HeadlessConsole>(HeadlessSetup{});
  EXPECT_THROW(ShowTitleScreen(console()), ScriptExhausted);
  HeadlessConsole& h = *headless_;
  EXPECT_EQ(console().columns(), 40);
  // RowText offsets count from 0 but Attribute columns from 1: offset 14 is column 15, the first
  // cell of the 12-cell title box.
  EXPECT_EQ(h.RowText(4).substr(14, 12), std::string(12, '_'));
  EXPECT_EQ(h.Attribute(4, 15), 0x07);
  EXPECT_EQ(h.RowText(5).substr(14, 12), " Platterama ");
  EXPECT_EQ(h.Attribute(5, 15), 0x70);
  EXPECT_EQ(Inside(h, 9), "A music quiz");
  EXPECT_EQ(Inside(h, 12), "for the");
  EXPECT_EQ(Inside(h, 14), "disk magazine");
  EXPECT_EQ(Inside(h, 16), "Quarvel");
  EXPECT_EQ(h.RowText(16).substr(17, 7), "Quarvel");
  EXPECT_EQ(h.RowText(2), ":" + std::string(38, ' ') + ":");
  EXPECT_EQ(h.Attribute(2, 15), 0x0B);
  EXPECT_EQ(h.RowText(23).substr(15, 11), "press a key");
}

TEST_F(ScreensTest, InstructionPagesShowTheirTextsInLightRedAfterAWarble) {
  const std::vector<std::vector<std::pair<int, std::string>>> pages = {
      {{4, "Welcome to an interesting and"},
       {10, "enhancement or just entertainment."},
       {14, "for two or more people."}},
      {{8, "<< completely >> different from"}, {16, "added enjoyment."}},
      {{6, "of a quiz at any time (use <ESC>) -"},
       {12, "other quiz or run another program."},
       {15, "Are you ready to begin?  Then.... "}},
  };
  for (size_t page = 0; page < pages.size(); ++page) {
    // One blank per page already passed: page index 2 gets two keys, halts on the third page and
    // has heard three warbles, 30 tones.
    Start(std::vector<std::string>(page, " "));
    EXPECT_THROW(ShowInstructions(console()), ScriptExhausted);
    for (const auto& [row, text] : pages[page]) {
      EXPECT_EQ(headless_->RowText(row).substr(2, text.size()), text) << page;
      EXPECT_EQ(headless_->Attribute(row, 3), 0x0C) << page;
    }
    EXPECT_EQ(WarbleTones(*headless_), 10 * static_cast<int>(page + 1));
  }
}

TEST_F(ScreensTest, MenuFoldsLettersRefusesOthersWithABellAndEchoesTheKey) {
  struct Case {
    std::vector<std::string> keys;
    char choice;
    int bells;
  };
  // The last case refuses x and F1, so the menu is shown three times: two bells and 30 warble
  // tones.
  const std::vector<Case> cases = {
      {{"a"}, 'A', 0},
      {{"B"}, 'B', 0},
      {{"q"}, 'Q', 0},
      {{"x", console::FunctionKey(1), "b"}, 'B', 2},
  };
  for (const Case& c : cases) {
    Start(c.keys);
    EXPECT_EQ(ShowMenu(console()), c.choice);
    HeadlessConsole& h = *headless_;
    EXPECT_EQ(h.RowText(4).substr(3, 22), "Please select the quiz");
    EXPECT_EQ(h.RowText(8).substr(3, 19), "   A)  Platterama I");
    EXPECT_EQ(h.RowText(13).substr(3, 22), "   -=-=-=-=-=-=-=-=-=-");
    // The echo is the key as typed, so "a" appears small although the returned choice is 'A'.
    EXPECT_EQ(h.RowText(20).substr(3, 27), " Please select (A/B/Q)... " + c.keys.back());
    EXPECT_EQ(h.Attribute(20, 5), 0x0B);
    EXPECT_EQ(h.CursorRow(), 21);
    EXPECT_EQ(OtherTones(h), c.bells);
    EXPECT_EQ(WarbleTones(h), 10 * (c.bells + 1)) << "the warble with every showing";
  }
}

TEST_F(ScreensTest, PlayAgainYesClearsTheQuizAndShowsTheClearingScreen) {
  for (const char* yes : {"y", "Y"}) {
    Start({"?", yes});
    // Set anew in each round, since AskPlayAgain has zeroed both by the end of the round before.
    quiz_.score = 350;
    quiz_.question_number = 7;
    AskPlayAgain(console(), quiz_);
    HeadlessConsole& h = *headless_;
    EXPECT_EQ(quiz_.score, 0);
    EXPECT_EQ(quiz_.question_number, 0);
    EXPECT_EQ(OtherTones(h), 1) << "one bell for the refused key";
    EXPECT_EQ(h.RowText(12).substr(1, 39), "CLEARING MY MIND FOR OUR NEXT ENCOUNTER");
    EXPECT_EQ(h.Attribute(12, 2), 0x70);
    EXPECT_EQ(Inside(h, 17), "...BE WITH YOU IN A MINUTE");
    EXPECT_EQ(h.Attribute(17, 9), 0x87);
    EXPECT_EQ(console().foreground(), 7);
  }
}

TEST_F(ScreensTest, PlayAgainNoSaysGoodbyeAndStartsTheMenuProgram) {
  for (const char* no : {"n", "N"}) {
    Start({no});
    // EXPECT_THROW cannot look inside the exception, so the name is checked in a catch and a
    // normal return is reported as a failure.
    try {
      AskPlayAgain(console(), quiz_);
      ADD_FAILURE() << "returned";
    } catch (const ProgramReplaced& replaced) {
      EXPECT_EQ(replaced.name, "HUBSTART");
    }
    HeadlessConsole& h = *headless_;
    EXPECT_EQ(WarbleTones(h), 50);
    EXPECT_EQ(h.RowText(12), "  Returning to Quarvel" + std::string(18, ' '));
    EXPECT_EQ(h.Attribute(12, 3), 0x07);
    EXPECT_EQ(h.RowText(1), std::string(40, ' '));
    EXPECT_EQ(h.RowText(24), std::string(40, ' '));
  }
}

TEST_F(ScreensTest, PlayAgainAsksInTheColoursItFinds) {
  Start({});
  console().SetColours(13, 0);
  EXPECT_THROW(AskPlayAgain(console(), quiz_), ScriptExhausted);
  EXPECT_EQ(headless_->RowText(12).substr(2, 35), "Would you like to play again?......");
  EXPECT_EQ(headless_->Attribute(12, 3), 0x0D);
  EXPECT_EQ(headless_->RowText(15).substr(7, 21), "Select (Y)es or (N)o ");
}

// The whole program on the shipped question files: title, instructions, tune, then two
// quizzes left with ESC, the second replayed, and finally the menu program.
TEST(TunequizRunTest, MenuQuizSummaryAndPlayAgainLoopUntilNo) {
  TempFolder folder;
  // The order matters: each wait takes the next key, so a wait added to or dropped from the
  // program shifts the later answers. Running out of keys throws ScriptExhausted, which the catch
  // below does not accept.
  HeadlessSetup setup = KeysApart({
      " ",  // title
      " ",
      " ",
      " ",  // three instruction pages
      " ",  // stops the built-in tune
      "x",
      "a",  // menu: refused, then Platterama I
      " ",
      " ",               // stops the file tune; the intro's box
      console::kKeyEsc,  // question 1
      " ",
      "y",  // "not taken yet"; play again
      "B",
      " ",
      " ",
      "7",
      console::kKeyEsc,  // Platterama II: a refused key, then ESC
      " ",
      "Y",
      "q",
      "n",  // not taken yet, play again, quit, leave
  });
  setup.data_folder = kDataFolder;
  setup.data_file_names = {"tunequiz.i", "tunequiz.ii"};
  setup.current_folder = folder.path();
  HeadlessConsole h(std::move(setup));
  try {
    tunequiz::Run(h.console());
    ADD_FAILURE() << "returned";
  } catch (const ProgramReplaced& replaced) {
    EXPECT_EQ(replaced.name, "HUBSTART");
  }
  EXPECT_EQ(Trimmed(h.RowText(12)), "Returning to Quarvel");
}

TEST(TunequizRunTest, TheFirstIntroLineStaysAboveTheFirstQuestion) {
  // Five keys reach the menu, "a" picks the first quiz, and two blanks end its tune and the intro
  // box; the script then runs dry at question 1.
  HeadlessSetup setup = KeysApart({" ", " ", " ", " ", " ", "a", " ", " "});
  setup.data_folder = kDataFolder;
  setup.data_file_names = {"tunequiz.i", "tunequiz.ii"};
  TempFolder folder;
  setup.current_folder = folder.path();
  HeadlessConsole h(std::move(setup));
  EXPECT_THROW(tunequiz::Run(h.console()), ScriptExhausted);
  EXPECT_EQ(Trimmed(h.RowText(3)), "PLATTERAMA I: POP AND ROCK");
  // The 95 comes from the installed file tunequiz.i, so adding or removing questions there changes
  // this line too.
  EXPECT_EQ(h.RowText(21).substr(4, 28), "Question # 1 of 95  Score 0 ");
  EXPECT_EQ(Inside(h, 5), "Platterama I");
}

}  // namespace
}  // namespace quarvel::tunequiz
