/*
 * Checks the quiz's sounds by the tones a headless console logs, with their pitch, start and
 * length. It covers the built-in tune and its table, the tune held in a question set, the warble
 * and the buzz. Lengths are reckoned in clock ticks of 1/18.2 s, and a note played to its end is
 * followed by a silent gap a quarter as long. Several key tests queue a second key, "next", and
 * read it after playing, which proves that stopping a tune takes away one key and no more.
 */
#include "tunequiz/tunes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/scripted/scripted_console.h"

namespace quarvel::tunequiz {
namespace {

using console::HeadlessConsole;
using console::HeadlessSetup;
using console::LoggedTone;

constexpr double kTick = 1 / 18.2;

struct Expected {
  double hertz;
  double ticks;
};

// A failed size check returns from this helper alone, so the calling test goes on. Pitches must
// match exactly, while times may differ by a microsecond. A tone must begin where the one before
// it ends, so a pause that is not logged as a tone fails too.
void ExpectTones(const std::vector<LoggedTone>& tones, const std::vector<Expected>& expected) {
  ASSERT_EQ(tones.size(), expected.size());
  for (size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].hertz, expected[i].hertz) << i;
    EXPECT_NEAR(tones[i].length_seconds, expected[i].ticks * kTick, 1e-6) << i;
    if (i > 0) {
      EXPECT_NEAR(tones[i].start_seconds, tones[i - 1].start_seconds + tones[i - 1].length_seconds,
                  1e-6)
          << "tones follow each other, " << i;
    }
  }
}

class TunesTest : public ::testing::Test {
 protected:
  TunesTest() {
    console_.SetTextMode(40);
    console_.Randomize();
  }

  HeadlessConsole headless_{HeadlessSetup{}};
  // Bound to headless_, so it has to stay declared after it.
  console::Console& console_ = headless_.console();
};

TEST(BuiltInTuneTable, HasFiveLinesOfTheRightLengthsAnd95NotesInTheListedCodes) {
  // These add up to 192 numbers, or 96 pairs: 95 notes and the closing pair 0, 0.
  const std::vector<size_t> numbers_per_line = {24, 40, 40, 44, 44};
  for (size_t line = 0; line < kBuiltInTuneLines.size(); ++line) {
    const std::string_view text = kBuiltInTuneLines[line];
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1,
              numbers_per_line[line])
        << line;
  }
  const std::vector<TunePair> pairs = BuiltInTunePairs();
  ASSERT_EQ(pairs.size(), 96u);
  EXPECT_EQ(pairs.back().pitch_code, 0);
  EXPECT_EQ(pairs.back().length_code, 0);
  std::set<int> pitches, lengths;
  int rests = 0;
  for (size_t i = 0; i + 1 < pairs.size(); ++i) {
    pitches.insert(pairs[i].pitch_code);
    lengths.insert(pairs[i].length_code);
    rests += pairs[i].pitch_code == 1;
  }
  EXPECT_EQ(pitches, (std::set<int>{1, 54, 60, 64, 72, 80, 86, 96, 108, 120, 127}));
  EXPECT_EQ(lengths, (std::set<int>{32, 64, 96, 127, 156, 159}));
  EXPECT_EQ(rests, 1);
}

TEST(NoteHertz, Is15840OverThePitchCodeRounded) {
  // 64 gives 247.5 and must become 248, so cutting off the fraction would fail; 72 divides evenly
  // to 220.
  const std::vector<std::pair<int, double>> cases = {{64, 248}, {72, 220},  {80, 198},  {54, 293},
                                                     {96, 165}, {120, 132}, {1, 15840}, {127, 125}};
  for (const auto& [code, hertz] : cases) EXPECT_EQ(NoteHertz(code), hertz) << code;
}

TEST_F(TunesTest, BuiltInTunePlays95NotesEachFollowedByAQuarterGap) {
  PlayBuiltInTune(console_);
  EXPECT_EQ(headless_.RowText(16).substr(12, 16), "Try to Remember!");
  const std::vector<LoggedTone>& tones = headless_.tones();
  ASSERT_EQ(tones.size(), 190u);
  const std::vector<TunePair> pairs = BuiltInTunePairs();
  // Notes sit at even indexes and their gaps at odd ones. Length code 64 means 64 / 16 = 4 ticks
  // of sound, then 64 / 64 = 1 tick of gap.
  for (size_t i = 0; i < 95; ++i) {
    EXPECT_EQ(tones[2 * i].hertz, NoteHertz(pairs[i].pitch_code)) << i;
    EXPECT_NEAR(tones[2 * i].length_seconds, pairs[i].length_code / 16.0 * kTick, 1e-6) << i;
    EXPECT_EQ(tones[2 * i + 1].hertz, console::kSilentGapHz) << i;
    EXPECT_NEAR(tones[2 * i + 1].length_seconds, pairs[i].length_code / 64.0 * kTick, 1e-6) << i;
  }
}

TEST_F(TunesTest, AKeyWaitingBeforeTheBuiltInTuneStopsItBeforeItsFirstNote) {
  headless_.AddKeys({"k", "next"});
  PlayBuiltInTune(console_);
  EXPECT_TRUE(headless_.tones().empty());
  EXPECT_EQ(headless_.RowText(16).substr(12, 16), "Try to Remember!");
  EXPECT_EQ(console_.InKey(), "next");
}

TEST_F(TunesTest, AKeyDuringTheBuiltInTuneStopsItBeforeTheNextNote) {
  // The shortest length code in the table, 32, lasts 2 ticks or 0.11 s, so 0.1 s falls within the
  // first note whatever its code. That note and its gap are still completed, hence two tones.
  headless_.AddStep({.key = "k", .delay_seconds = 0.1});  // during the first note
  PlayBuiltInTune(console_);
  EXPECT_EQ(headless_.tones().size(), 2u);
}

TEST_F(TunesTest, AKeyDuringTheLastNoteOfTheBuiltInTuneIsTakenAway) {
  const std::vector<TunePair> pairs = BuiltInTunePairs();
  const size_t last_note = pairs.size() - 2;
  double codes_before_last_note = 0;  // notes and their quarter gaps
  // The gap adds a quarter, so code 64 counts as 80, or 5 ticks once divided by 16.
  for (size_t i = 0; i < last_note; ++i) codes_before_last_note += pairs[i].length_code * 1.25;
  const double halfway = codes_before_last_note + pairs[last_note].length_code / 2.0;
  headless_.AddStep({.key = "k", .delay_seconds = halfway / 16 * kTick});
  headless_.AddKeys({"next"});
  // No later note follows to notice the key, yet it must not be left over to answer the next
  // prompt.
  PlayBuiltInTune(console_);
  EXPECT_EQ(headless_.tones().size(), 190u);
  EXPECT_EQ(console_.InKey(), "next");
}

class FileTuneTest : public TunesTest {
 protected:
  FileTuneTest() {
    // The third number is the length scale, and notes start at index 1. With scale 2, codes 64, 32
    // and 16 last 64 * 2 / 16 = 8, then 4 and 2 ticks.
    set_.tune_header = {0, 1, 2};
    set_.pitch_codes[1] = 64;
    set_.length_codes[1] = 64;
    set_.pitch_codes[2] = 72;
    set_.length_codes[2] = 32;
    set_.pitch_codes[3] = 120;
    set_.length_codes[3] = 16;
    set_.note_count = 3;
  }
  QuestionSet set_;
};

TEST_F(FileTuneTest, NotesLastTheirCodeTimesTheScaleOver16TicksWithQuarterGaps) {
  PlayFileTune(console_, set_);
  ExpectTones(headless_.tones(),
              {{248, 8}, {32767, 2}, {220, 4}, {32767, 1}, {132, 2}, {32767, 0.5}});
}

TEST_F(FileTuneTest, AKeyLetsTheCurrentNoteAndGapFinishThenStopsAndIsTakenAway) {
  // 8 ticks, and 18 ticks: just under a second.
  for (const float length_scale : {2.0f, 4.5f}) {
    HeadlessConsole headless{HeadlessSetup{}};
    headless.AddStep({.key = "k", .delay_seconds = 0.1});
    headless.AddKeys({"next"});
    set_.tune_header[2] = length_scale;
    PlayFileTune(headless.console(), set_);
    const double ticks = 4 * length_scale;
    ExpectTones(headless.tones(), {{248, ticks}, {32767, ticks / 4}});
    EXPECT_EQ(headless.console().InKey(), "next");
  }
}

// Seconds from the first tone's start to the last tone's end, and the seconds of each
// frequency sounded.
double PlayedSeconds(const std::vector<LoggedTone>& tones) {
  return tones.empty() ? 0
                       : tones.back().start_seconds + tones.back().length_seconds -
                             tones.front().start_seconds;
}

// Adds up the pieces, since a long note may be logged as several tones of one pitch.
double SecondsAt(const std::vector<LoggedTone>& tones, double hertz) {
  double seconds = 0;
  for (const LoggedTone& tone : tones) seconds += tone.hertz == hertz ? tone.length_seconds : 0;
  return seconds;
}

TEST_F(FileTuneTest, AKeyDuringANoteOrGapLongerThanASecondEndsItWithinATick) {
  struct Case {
    const char* name;
    float length_scale;  // the first note, length code 64, lasts 4 × this many ticks
    double key_seconds;
  };
  // At scale 8 the note lasts 32 ticks (1.76 s), so the key at 1.0 s falls within it. At scale 10
  // the note ends at 40 ticks (2.20 s) and its gap at 50 (2.75 s), so 2.4 s falls in the gap.
  const std::vector<Case> cases = {
      {"an hour-long note from a scale of 1e30", 1e30f, 0.5},
      {"a note of 32 ticks", 8, 1.0},
      {"the 10-tick gap after a 40-tick note", 10, 2.4},
  };
  for (const Case& c : cases) {
    HeadlessConsole headless{HeadlessSetup{}};
    headless.AddStep({.key = "k", .delay_seconds = c.key_seconds});
    headless.AddKeys({"next"});
    set_.tune_header[2] = c.length_scale;
    PlayFileTune(headless.console(), set_);
    const std::vector<LoggedTone>& tones = headless.tones();
    ASSERT_FALSE(tones.empty()) << c.name;
    EXPECT_GE(PlayedSeconds(tones), c.key_seconds - kTick) << c.name;
    EXPECT_LE(PlayedSeconds(tones), c.key_seconds + kTick) << c.name;
    for (const LoggedTone& tone : tones) EXPECT_NE(tone.hertz, 220) << c.name << ": next note";
    EXPECT_EQ(headless.console().InKey(), "next") << c.name;
  }
}

TEST_F(FileTuneTest, ALongNoteWithoutAKeyLastsItsWholeLengthOnTheSchedule) {
  set_.tune_header[2] = 8;  // 32, 16 and 8 ticks
  PlayFileTune(console_, set_);
  const std::vector<LoggedTone>& tones = headless_.tones();
  EXPECT_NEAR(SecondsAt(tones, 248), 32 * kTick, 1e-6);
  EXPECT_NEAR(SecondsAt(tones, 220), 16 * kTick, 1e-6);
  EXPECT_NEAR(SecondsAt(tones, 132), 8 * kTick, 1e-6);
  EXPECT_NEAR(SecondsAt(tones, console::kSilentGapHz), 14 * kTick, 1e-6);
  // Notes of 32 + 16 + 8 ticks and gaps of 8 + 4 + 2 make 70.
  EXPECT_NEAR(PlayedSeconds(tones), 70 * kTick, 1e-6) << "no time lost between the pieces";
}

TEST_F(FileTuneTest, NoNotesPlayNothing) {
  set_.note_count = 0;
  PlayFileTune(console_, set_);
  EXPECT_TRUE(headless_.tones().empty());
}

TEST_F(TunesTest, WarbleIsTenOneTickTonesOnTheTenPitches) {
  std::set<double> heard;
  // Twenty rounds give 200 tones. If the pitches are drawn evenly at random, the chance that a
  // given one never turns up is 0.9 to the power 200, less than one in a billion.
  for (int round = 0; round < 20; ++round) Warble(console_);
  ASSERT_EQ(headless_.tones().size(), 200u);
  for (const LoggedTone& tone : headless_.tones()) {
    EXPECT_NEAR(tone.length_seconds, kTick, 1e-6);
    heard.insert(tone.hertz);
  }
  EXPECT_EQ(heard, (std::set<double>{87, 112, 137, 162, 187, 212, 237, 262, 287, 312}));
}

TEST_F(TunesTest, WrongBuzzFallsFrom59To50HertzOneTickEach) {
  WrongBuzz(console_);
  std::vector<Expected> expected;
  for (int hertz = 59; hertz >= 50; --hertz) expected.push_back({double(hertz), 1});
  ExpectTones(headless_.tones(), expected);
}

}  // namespace
}  // namespace quarvel::tunequiz
