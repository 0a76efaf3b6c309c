/*
 * Checks what the console's speaker logs for direct tones, the bell, music strings and raw port
 * writes, and how its random numbers follow a seed. The speaker tests drive a scripted console
 * whose clock moves on as tones and pauses pass, then compare the logged pitch, start and length
 * with sums worked out by hand. The closing test uses recording devices instead, because it must
 * look at them after the console is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted/scripted_console.h"
#include "tests/console/fake_devices.h"

namespace quarvel::console {
namespace {

// One timer tick in seconds, about 0.055. Tone lengths are given in ticks but logged in seconds.
constexpr double kTick = 1 / kTicksPerSecond;

class SpeakerTest : public ::testing::Test {
 protected:
  const std::vector<LoggedTone>& tones() const { return scripted_.tones(); }
  ScriptedConsole scripted_{ScriptedSetup{}};
  // Refers into scripted_, so it must stay declared after it.
  Console& console_ = scripted_.console();
};

// At 18.2 ticks to the second, 18.2 ticks last 1 s and 4.55 last 0.25 s. The clock stands at the
// end of a tone when its call returns, so the starts are 0, 1 and 1.25 s. Half a tick counts as
// half, not rounded to a whole one.
TEST_F(SpeakerTest, TonesPlayOneAfterAnotherAndTheProgramWaitsForEach) {
  console_.Tone(440, 18.2);
  EXPECT_NEAR(scripted_.NowSeconds(), 1.0, 1e-6);
  console_.Tone(kSilentGapHz, 4.55);
  console_.Tone(59, 0.5);
  ASSERT_EQ(tones().size(), 3u);
  EXPECT_EQ(tones()[0].hertz, 440);
  EXPECT_NEAR(tones()[0].start_seconds, 0, 1e-9);
  EXPECT_NEAR(tones()[0].length_seconds, 1.0, 1e-6);
  EXPECT_EQ(tones()[1].hertz, kSilentGapHz);
  EXPECT_NEAR(tones()[1].start_seconds, 1.0, 1e-6);
  EXPECT_NEAR(tones()[1].length_seconds, 0.25, 1e-6);
  EXPECT_NEAR(tones()[2].start_seconds, 1.25, 1e-6);
  EXPECT_NEAR(tones()[2].length_seconds, 0.5 * kTick, 1e-6);
  EXPECT_NEAR(scripted_.NowSeconds(), 1.25 + 0.5 * kTick, 1e-6);
}

// The tone takes one tick and the pause more than a second, so a start counted from the end of the
// first tone would come out over a second too early.
TEST_F(SpeakerTest, AToneAfterAPauseStartsWhenAskedFor) {
  console_.Tone(300, 1);
  console_.Pause(Delay::kBreathingPause);
  const double asked = scripted_.NowSeconds();
  EXPECT_GT(asked, kTick + 1);
  console_.Tone(300, 1);
  EXPECT_NEAR(tones().back().start_seconds, asked, 1e-9);
}

// A pitch that cannot sound keeps its time as a silent gap, while a negative or NaN length logs
// nothing. Of the four calls two are logged, one tick each.
TEST_F(SpeakerTest, ImpossibleTonesBecomeSilentOrEmpty) {
  console_.Tone(std::numeric_limits<double>::infinity(), 1);
  console_.Tone(-5, 1);
  console_.Tone(500, -3);
  console_.Tone(500, std::nan(""));
  ASSERT_EQ(tones().size(), 2u);
  EXPECT_EQ(tones()[0].hertz, kSilentGapHz);
  EXPECT_EQ(tones()[1].hertz, kSilentGapHz);
  EXPECT_NEAR(scripted_.NowSeconds(), 2 * kTick, 1e-6);
}

// The cursor is put at row 5, column 7 first, so that a bell that homed it or moved it on like a
// printed character would show.
TEST_F(SpeakerTest, BellIsAShortBeepThatLeavesTheCursor) {
  console_.Locate(5, 7);
  console_.Bell();
  ASSERT_EQ(tones().size(), 1u);
  EXPECT_EQ(tones()[0].hertz, 800);
  EXPECT_NEAR(tones()[0].length_seconds, 0.25, 1e-6);
  EXPECT_EQ(scripted_.CursorRow(), 5);
  EXPECT_EQ(scripted_.CursorColumn(), 7);
}

struct PlayCase {
  const char* music;
  std::vector<LoggedTone> expected;  // start times are checked as running sums
};

// A quarter note lasts 0.5 s, and the last eighth of each note is silent: 0.4375 s of sound, then
// a 0.0625 s gap. A rest is one gap. Without an O the octave is 4, and O9 is held to 6. C- in
// octave 4 drops to the B of octave 3. Each dot multiplies by 1.5, so G4.. lasts 0.5 * 2.25 =
// 1.125 s. Unknown characters are skipped.
TEST_F(SpeakerTest, MusicStringsBecomeNotesAndGaps) {
  const double gap = kSilentGapHz;
  const PlayCase cases[] = {
      {"O3L4C", {{261.63, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"o3 l4 c", {{261.63, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"O3A", {{440, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"L8C", {{523.25, 0, 0.21875}, {gap, 0, 0.03125}}},
      {"O2C#", {{138.59, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"O2C+D-", {{138.59, 0, 0.4375}, {gap, 0, 0.0625}, {138.59, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"O4C-", {{493.88, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"O3E2", {{329.63, 0, 0.875}, {gap, 0, 0.125}}},
      {"O3L4G.", {{392.0, 0, 0.65625}, {gap, 0, 0.09375}}},
      {"O3G4..", {{392.0, 0, 0.984375}, {gap, 0, 0.140625}}},
      {"P8", {{gap, 0, 0.25}}},
      {"L2P", {{gap, 0, 1.0}}},
      {"O6B", {{3951.07, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"O9C", {{2093.0, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"XO3Y!A", {{440, 0, 0.4375}, {gap, 0, 0.0625}}},
      {"", {}},
  };
  for (const PlayCase& c : cases) {
    // A new console for each case starts with an empty tone log and its clock at zero.
    ScriptedConsole scripted({});
    scripted.console().Play(c.music);
    const std::vector<LoggedTone>& played = scripted.tones();
    // Stops here on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(played.size(), c.expected.size()) << c.music;
    double start = 0;
    for (size_t i = 0; i < played.size(); ++i) {
      EXPECT_NEAR(played[i].hertz, c.expected[i].hertz, 0.01) << c.music << " tone " << i;
      EXPECT_NEAR(played[i].length_seconds, c.expected[i].length_seconds, 1e-6) << c.music;
      EXPECT_NEAR(played[i].start_seconds, start, 1e-6) << c.music;
      start += c.expected[i].length_seconds;
    }
  }
}

// A note logs a sound and a gap, a rest only a gap: six notes and two rests make 14 tones a
// phrase. Its time is 4 * 0.25 + 0.25 + 0.25 + 0.5 + 0.0625 = 2.0625 s.
TEST_F(SpeakerTest, TheFanfareRisesThroughThreeOctavesInTime) {
  console_.Play("O2L8CEFGP8L8EL4GP32 O3L8CEFGP8L8EL4GP32 O4L8CEFGP8L8EL4GP32");
  // Each phrase: C E F G (eighths), an eighth rest, E (eighth), G (quarter), a 1/32 rest.
  ASSERT_EQ(tones().size(), 3u * 14u);
  std::vector<double> sounding;
  for (const LoggedTone& tone : tones()) {
    if (tone.hertz != kSilentGapHz) sounding.push_back(tone.hertz);
  }
  // Six notes a phrase, so indexes 0, 6 and 12 are the opening C of each octave and 17 is the last
  // G.
  ASSERT_EQ(sounding.size(), 18u);
  EXPECT_NEAR(sounding[0], 130.81, 0.01);
  EXPECT_NEAR(sounding[6], 261.63, 0.01);
  EXPECT_NEAR(sounding[12], 523.25, 0.01);
  EXPECT_NEAR(sounding[17], 783.99, 0.01);
  EXPECT_NEAR(scripted_.NowSeconds(), 3 * 2.0625, 1e-6);
}

// The divisor goes in low byte first, after the command to port 0x43. The tone sounds while the
// low two bits of port 0x61 are set and is logged only when they are cleared, as its length is not
// known before. 1193182 / 100 is cut to 11931, which gives 100.007 Hz, within the tolerance.
TEST_F(SpeakerTest, TheTimerAndGatePortsSoundTheSpeakerForItsRealLength) {
  EXPECT_EQ(console_.InPort(0x61), 0x30);
  const uint16_t divisor = 1193182 / 100;
  console_.OutPort(0x43, 0xB6);
  console_.OutPort(0x42, divisor & 0xFF);
  console_.OutPort(0x42, divisor >> 8);
  const uint8_t gate = console_.InPort(0x61);
  console_.OutPort(0x61, gate | 3);
  EXPECT_EQ(console_.InPort(0x61), 0x33);
  EXPECT_TRUE(tones().empty());
  console_.Pause(Delay::kErrorBuzz);
  const double sounded = scripted_.NowSeconds();
  console_.OutPort(0x61, gate & 0xFC);
  ASSERT_EQ(tones().size(), 1u);
  EXPECT_NEAR(tones()[0].hertz, 100, 0.01);
  EXPECT_NEAR(tones()[0].start_seconds, 0, 1e-9);
  EXPECT_NEAR(tones()[0].length_seconds, sounded, 1e-9);
  EXPECT_GT(sounded, 0);
}

// The gate stays open throughout, so it is the second divisor that ends the first tone, at about
// 291.3 Hz, and starts one at 145.65 Hz with no time between them.
TEST_F(SpeakerTest, ANewDivisorWhileSoundingStartsANewTone) {
  console_.OutPort(0x43, 0xB6);
  console_.OutPort(0x42, 0x00);
  console_.OutPort(0x42, 0x10);  // divisor 4096
  console_.OutPort(0x61, 0x33);
  console_.Pause(Delay::kErrorBuzz);
  console_.OutPort(0x43, 0xB6);
  console_.OutPort(0x42, 0x00);
  console_.OutPort(0x42, 0x20);  // divisor 8192
  console_.Pause(Delay::kErrorBuzz);
  console_.OutPort(0x61, 0x30);
  ASSERT_EQ(tones().size(), 2u);
  EXPECT_NEAR(tones()[0].hertz, 1193182.0 / 4096, 0.01);
  EXPECT_NEAR(tones()[1].hertz, 1193182.0 / 8192, 0.01);
  EXPECT_NEAR(tones()[1].start_seconds, tones()[0].length_seconds, 1e-9);
}

// The inner block destroys the console while its gate is still open, which is what logs the tone.
// The log is declared outside because the devices hold a reference to it.
TEST(ConsoleCloseTest, StopsASoundingSpeakerAndGivesTheDevicesBack) {
  DeviceLog log;
  {
    Console console(RecordingDevices(log), {});
    console.OutPort(0x61, 0x33);
    console.Pause(Delay::kErrorBuzz);
    EXPECT_TRUE(log.tone_lengths.empty());
  }
  ASSERT_EQ(log.tone_lengths.size(), 1u);
  EXPECT_GT(log.tone_lengths[0], Nanoseconds{0});
  EXPECT_TRUE(log.sound_finished);
  EXPECT_TRUE(log.display_closed);
}

TEST(RandomTest, DrawsAreInTheUnitIntervalAndFollowTheSeed) {
  ScriptedConsole first({.seed = 42});
  ScriptedConsole second({.seed = 42});
  ScriptedConsole other({.seed = 43});
  first.console().Randomize();
  second.console().Randomize();
  other.console().Randomize();
  std::set<int> tenths;
  bool differs = false;
  // Each pass draws once from all three consoles, which keeps them in step. The |= does not
  // short-circuit, so the third still draws after a difference is found.
  for (int i = 0; i < 2000; ++i) {
    const double r = first.console().Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    EXPECT_EQ(r, second.console().Rnd());
    differs |= r != other.console().Rnd();
    tenths.insert(static_cast<int>(r * 10));
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(tenths.size(), 10u);
}

// Had the second Randomize begun the sequence again from seed 7, twice would draw its first number
// once more while once went on to its second.
TEST(RandomTest, IsSeededOnlyOnce) {
  ScriptedConsole once({.seed = 7});
  ScriptedConsole twice({.seed = 7});
  once.console().Randomize();
  twice.console().Randomize();
  const double a = once.console().Rnd();
  EXPECT_EQ(a, twice.console().Rnd());
  twice.console().Randomize();
  EXPECT_EQ(once.console().Rnd(), twice.console().Rnd());
}

}  // namespace
}  // namespace quarvel::console
