/*
 * Checks how the marked letters of the word rows are collected and how the riddle row is judged,
 * together with the box and the fanfare of a win. Arrange loads a puzzle, replaces its lines and
 * has CollectLetters store a letter for each item; CheckAnswer comes after that, because the
 * riddle row holds item numbers and not the letters themselves. The fanfare is compared with a
 * score worked out here from note lengths and pitches.
 */
#include "letmix2/answer_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/letmix2/letmix2_test_support.h"

namespace quarvel::letmix2 {
namespace {

// A stage and the arrows expected under its word row. Cell k of a row stands at column 15 + 2k, so
// an arrow after four spaces is at column 21, under cell 3.
struct ArrowCase {
  int puzzle;
  int stage;
  std::string arrow_row;  // row 21, columns 17 to 26
};

class ArrowTest : public PuzzleTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, MarksTheCurrentStagesCellsAndBlanksTheOthers) {
  const ArrowCase& arrows = GetParam();
  LoadPuzzle(state_, arrows.puzzle);
  console().SetColours(5, 0);
  // Arrows of every other stage first, to see them blanked.
  for (int stage = 1; stage <= 4; ++stage) {
    // Collecting for a stage draws its arrows, so stage 4's are on the screen when the tested
    // stage is collected.
    state_.current_stage = stage;
    CollectLetters(console(), state_);
  }
  state_.current_stage = arrows.stage;
  CollectLetters(console(), state_);
  EXPECT_EQ(Screen(21, 17, 10), arrows.arrow_row);
  // The blanks carry colour 5 as well, so they were written in the current colours like the
  // arrows.
  for (int column = 17; column <= 26; ++column) EXPECT_EQ(scripted_.Attribute(21, column), 0x05);
}

// Puzzle 1 marks the T of ANTS in stage 1, cell 3, hence column 21. Puzzle 2 marks two letters in
// stage 4, the Q and U of QUEST at columns 17 and 19. Stage 5, the riddle, has no arrows.
INSTANTIATE_TEST_SUITE_P(
    BothPuzzles, ArrowTest,
    ::testing::Values(ArrowCase{1, 1, "    ↑     "}, ArrowCase{1, 2, "      ↑   "},
                      ArrowCase{1, 3, "↑         "}, ArrowCase{1, 4, "        ↑ "},
                      ArrowCase{1, 5, "          "}, ArrowCase{2, 1, "      ↑   "},
                      ArrowCase{2, 2, "  ↑       "}, ArrowCase{2, 3, "  ↑       "},
                      ArrowCase{2, 4, "↑ ↑       "}, ArrowCase{2, 5, "          "}));

// Eight characters each, as SetLine reads eight cells. The marked cells 3, 4, 1 and 5 give T, E, B
// and Y as items 1 to 4.
const std::vector<std::string> kPuzzleOneRows = {"ANTS    ", "MAKE    ", "BASIC   ", "DIRTY   "};
// The marked cells are 4 of LINE, 2 of DELAY, 2 of DURING and 1 and 2 of QUEST, so items 1 to 5
// are E, E, U, Q and U.
const std::vector<std::string> kPuzzleTwoRows = {"LINE    ", "DELAY   ", "DURING  ", "QUEST   "};

class AnswerTest : public PuzzleTest {
 protected:
  // Lays out the word rows and the riddle row (item numbers, 0 for an empty cell), then
  // collects the letters as a stage change would.
  void Arrange(int puzzle, const std::vector<std::string>& word_rows,
               const std::vector<int>& riddle_row) {
    // Comes first, since loading fills the stages that the lines below overwrite.
    LoadPuzzle(state_, puzzle);
    for (int word = 1; word <= 4; ++word) SetLine(state_.stages[word].row, word_rows[word - 1]);
    CrossStage& riddle = state_.stages[kRiddleStage];
    // Each item belongs in one place; the column is emptied because the items are laid out in the
    // row instead.
    for (int cell = 1; cell <= 8; ++cell) riddle.column[cell] = kEmptyCell;
    for (size_t i = 0; i < riddle_row.size(); ++i) {
      // List position i lands in cell i + 1, since cell 0 is a guard. Cells past the end of the
      // list keep what loading left there.
      riddle.row[i + 1] = riddle_row[i] == 0 ? kEmptyCell : static_cast<int16_t>(riddle_row[i]);
    }
    state_.current_stage = kRiddleStage;
    CollectLetters(console(), state_);
  }

  std::string Collected() const {
    std::string letters;
    for (int k = 1; k <= state_.item_count; ++k)
      letters += static_cast<char>(state_.items[k].collected_letter);
    return letters;
  }

  // Rests are logged as tones too, at kSilentGapHz or above, and are left out here.
  std::vector<double> AudibleTones() const {
    std::vector<double> hertz;
    for (const console::LoggedTone& tone : scripted_.tones()) {
      if (tone.hertz < console::kSilentGapHz) hertz.push_back(tone.hertz);
    }
    return hertz;
  }
};

// A note of the fanfare: its pitch and when it starts, both in music terms.
struct FanfareNote {
  int octave;    // octave 3 starts at middle C
  int semitone;  // above that octave's C
  double start;  // in whole notes from the fanfare's start
};

// C E F G as eighths, an eighth rest, E an eighth, G a quarter, a thirty-second rest: in
// octave 2, then 3, then 4.
constexpr double kFanfarePhrase = 6.0 / 8 + 1.0 / 4 + 1.0 / 32;

// Eighteen notes, six in each octave. A phrase lasts 1.03125 whole notes, so octave 3 begins at
// 1.03125 and octave 4 at 2.0625.
std::vector<FanfareNote> FanfareScore() {
  std::vector<FanfareNote> notes;
  for (int octave = 2; octave <= 4; ++octave) {
    const double phrase_start = (octave - 2) * kFanfarePhrase;
    // Semitones 0, 4, 5 and 7 are C, E, F and G. No note starts at 4/8, which is the eighth rest.
    const std::pair<int, double> phrase[] = {{0, 0},       {4, 1.0 / 8}, {5, 2.0 / 8},
                                             {7, 3.0 / 8}, {4, 5.0 / 8}, {7, 6.0 / 8}};
    for (const auto& [semitone, start] : phrase) {
      notes.push_back({octave, semitone, phrase_start + start});
    }
  }
  return notes;
}
TEST_F(AnswerTest, CollectsTheMarkedLettersOfAllWordRows) {
  Arrange(1, kPuzzleOneRows, {});
  EXPECT_EQ(Collected(), "TEBY");
  Arrange(2, kPuzzleTwoRows, {});
  EXPECT_EQ(Collected(), "EEUQU");
  // DIRT has nothing in the marked cell 5, and an empty marked cell is collected as a question
  // mark.
  Arrange(1, {"ANTS    ", "MAKE    ", "BASIC   ", "DIRT    "}, {});
  EXPECT_EQ(Collected(), "TEB?");
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct AnswerCase {
  const char* name;
  int puzzle;
  std::vector<std::string> word_rows;
  std::vector<int> riddle_row;
  bool solved;
};

class CheckAnswerTest : public AnswerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CheckAnswerTest, WinsOnlyWhenTheRowSpellsTheAnswerFromItsFirstCell) {
  const AnswerCase& answer = GetParam();
  Arrange(answer.puzzle, answer.word_rows, answer.riddle_row);
  CheckAnswer(console(), state_);
  EXPECT_EQ(state_.solved, answer.solved);
  // Compares the presence of the box with the expected outcome, so a box shown without a win fails
  // as well.
  EXPECT_EQ(Screen(9, 7, 27) == "║      Beautiful !!!      ║", answer.solved);
  EXPECT_EQ(AudibleTones().empty(), !answer.solved);
}

// With items T, E, B, Y the row 3, 4, 1, 2 spells BYTE. In puzzle 2 both 4, 3, 1, 5, 2 and 4, 5,
// 2, 3, 1 spell QUEUE, so equal letters may trade places: the letters count, not the item numbers.
// An empty first cell loses even when the word follows it.
INSTANTIATE_TEST_SUITE_P(
    Arrangements, CheckAnswerTest,
    ::testing::Values(
        AnswerCase{"PuzzleOneByte", 1, kPuzzleOneRows, {3, 4, 1, 2}, true},
        AnswerCase{"PuzzleOneEmptyFirstCell", 1, kPuzzleOneRows, {0, 3, 4, 1, 2}, false},
        AnswerCase{"PuzzleOneWrongOrder", 1, kPuzzleOneRows, {4, 3, 1, 2}, false},
        AnswerCase{"PuzzleOneMissingLetter",
                   1,
                   {"ANTS    ", "MAKE    ", "BASIC   ", "DIRT    "},
                   {3, 4, 1, 2},
                   false},
        AnswerCase{"PuzzleTwoQueue", 2, kPuzzleTwoRows, {4, 3, 1, 5, 2}, true},
        AnswerCase{"PuzzleTwoEqualLettersSwapped", 2, kPuzzleTwoRows, {4, 5, 2, 3, 1}, true},
        AnswerCase{"PuzzleTwoQueeu", 2, kPuzzleTwoRows, {4, 3, 1, 2, 5}, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST_F(AnswerTest, TheWinBoxAndTheFanfare) {
  Arrange(1, kPuzzleOneRows, {3, 4, 1, 2});
  // A colour other than the box's, so that the white checked below must come from CheckAnswer,
  // which also leaves it set.
  console().SetColours(2, 0);
  CheckAnswer(console(), state_);
  EXPECT_EQ(Screen(8, 7, 27), "╔═════════════════════════╗");
  EXPECT_EQ(Screen(9, 7, 27), "║      Beautiful !!!      ║");
  EXPECT_EQ(Screen(10, 7, 27), "║ You solved LETTERMIXER! ║");
  EXPECT_EQ(Screen(11, 7, 27), "╚═════════════════════════╝");
  // Columns 7 and 33 are the two edges of the box, 27 columns wide.
  for (int row = 8; row <= 11; ++row) {
    EXPECT_EQ(scripted_.Attribute(row, 7), 0x0F);
    EXPECT_EQ(scripted_.Attribute(row, 33), 0x0F);
  }
  EXPECT_EQ(console().foreground(), 15);

  // At 120 quarter notes a minute a whole note lasts two seconds.
  constexpr double kWholeNoteSeconds = 2.0;
  std::vector<console::LoggedTone> notes;
  double end = 0;
  for (const console::LoggedTone& tone : scripted_.tones()) {
    if (tone.hertz < console::kSilentGapHz) notes.push_back(tone);
    // Taken from silent tones as well, so the closing rest counts: the end lies 3 * 1.03125 * 2 =
    // 6.1875 seconds after the first note.
    end = tone.start_seconds + tone.length_seconds;
  }
  const std::vector<FanfareNote> score = FanfareScore();
  // Must hold before the loop, which indexes the notes by the score's length.
  ASSERT_EQ(notes.size(), score.size());
  const double first = notes[0].start_seconds;
  for (size_t i = 0; i < score.size(); ++i) {
    // Middle C is 261.63 Hz and each semitone multiplies by the twelfth root of two. The G of
    // octave 2 has the exponent -1 + 7/12, about 196 Hz.
    const double hertz = 261.63 * std::pow(2.0, score[i].octave - 3 + score[i].semitone / 12.0);
    EXPECT_NEAR(notes[i].hertz, hertz, 0.5) << "note " << i;
    EXPECT_NEAR(notes[i].start_seconds - first, score[i].start * kWholeNoteSeconds, 1e-6)
        << "note " << i;
  }
  // The last G is a quarter and the closing rest a thirty-second.
  EXPECT_NEAR(end - first, 3 * kFanfarePhrase * kWholeNoteSeconds, 1e-6);
}

}  // namespace
}  // namespace quarvel::letmix2
