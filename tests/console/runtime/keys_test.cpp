/*
 * Checks keyboard input from single key codes up to a whole edited line. The queue and wait tests
 * use recording devices and read from a DeviceLog what the console asked of them. The InKey,
 * WaitKey and LineInput tests run a HeadlessConsole on a script of keys with delays, and check
 * times against its virtual clock, so long waits need not really pass. Keys are strings, and an
 * empty string means that no key was there.
 */
#include "console/runtime/keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/runtime/key_queue.h"
#include "console/scripted/scripted_console.h"
#include "tests/console/fake_devices.h"

namespace quarvel::console {
namespace {

using std::chrono_literals::operator""ms;

TEST(KeyTextTest, AltWithALetterDigitMinusOrEqualsIsTheExtendedKeyOfItsScanCode) {
  // Upper and lower case give the same key. The digits run from 120 for '1' to 128 for '9', and
  // '0' follows '9' with 129.
  const std::pair<char, int> cases[] = {
      {'q', 16}, {'p', 25}, {'a', 30},  {'l', 38},  {'z', 44},  {'m', 50},  {'x', 45},
      {'Q', 16}, {'M', 50}, {'1', 120}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
  };
  for (const auto& [character, scan_code] : cases) {
    EXPECT_EQ(AltKey(character), ExtendedKey(static_cast<char>(scan_code))) << character;
  }
  // '_' and '+' get no key, although '-' and '=' do.
  for (char other : {' ', '_', '+', '[', ';', '.', '\0', '\x1b', '\x82'}) {
    EXPECT_EQ(AltKey(other), std::nullopt) << int{other};
  }
}

// The PC's keyboard held 15 keys typed ahead and dropped the rest; keys that arrive together
// while the program reads are all kept.
TEST(KeyQueueTest, KeysTypedAheadStopAtFifteen) {
  KeyQueue queue;
  // Forty keys are offered, 'A' up to 'h'. The first 15 stay, so it is the newest that are
  // dropped.
  for (int i = 0; i < 40; ++i) queue.AddTypedAhead(std::string(1, static_cast<char>('A' + i)));
  std::string typed_ahead;
  while (!queue.empty()) typed_ahead += queue.Take();
  EXPECT_EQ(typed_ahead, "ABCDEFGHIJKLMNO");
  // Taking from an empty queue gives an empty string.
  EXPECT_EQ(queue.Take(), "");
  // Add has no such limit, so all 26 letters stay. The queue is then past 15, and the "!" typed
  // ahead after them is dropped.
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) queue.Add(std::string(1, c));
  queue.AddTypedAhead("!");
  std::string read;
  while (!queue.empty()) read += queue.Take();
  EXPECT_EQ(read, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Tones and pauses keep taking keys in, so that a terminal's input never fills behind them.
TEST(KeyQueueTest, TonesAndPausesKeepTakingKeysIn) {
  DeviceLog log;
  Console console(RecordingDevices(log), {});
  console.Tone(440, kTicksPerSecond);  // a second
  // At least 50 takes in one second means one every 20 ms on average; the two-second pause below
  // asks for the same rate.
  EXPECT_GE(log.typed_ahead_takes, 50);
  log.typed_ahead_takes = 0;
  console.Pause(Delay::kBreathingPause);  // two seconds
  EXPECT_GE(log.typed_ahead_takes, 100);
}

// A display that can sleep on its input is handed each tone and pause whole, instead of being
// woken every few milliseconds, and the wait keeps its length.
TEST(KeyQueueTest, ADisplayThatSleepsOnItsInputIsHandedTheWholeWait) {
  class SleepingFrontend : public RecordingFrontend {
   public:
    SleepingFrontend(DeviceLog& log, std::shared_ptr<Nanoseconds> now)
        : RecordingFrontend(log), now_(std::move(now)) {}
    // Stands in for a real sleep: it notes the length, moves the shared clock on by it and returns
    // true to say the wait is done.
    bool SleepTakingKeysTypedAhead(Nanoseconds length) override {
      sleeps.push_back(length);
      *now_ += length;
      return true;
    }
    std::vector<Nanoseconds> sleeps;

   private:
    // Shared with the console's VirtualClock, so time that passes in the sleep is also seen by the
    // console.
    std::shared_ptr<Nanoseconds> now_;
  };
  struct Case {
    const char* name;
    std::function<void(Console&)> wait;
    Nanoseconds length;
  };
  const Case cases[] = {
      {"star", [](Console& c) { c.Pause(Delay::kPressKeyStar); },
       DelayLength(Delay::kPressKeyStar)},
      {"breath", [](Console& c) { c.Pause(Delay::kBreathingPause); },
       DelayLength(Delay::kBreathingPause)},
      {"tone", [](Console& c) { c.Tone(440, kTicksPerSecond); }, std::chrono::seconds(1)},
  };
  for (const Case& c : cases) {
    DeviceLog log;
    const auto now = std::make_shared<Nanoseconds>(0);
    auto frontend = std::make_unique<SleepingFrontend>(log, now);
    // Taken before the pointer is moved into the console. The object itself does not move, so the
    // reference holds for as long as the console lives.
    SleepingFrontend& sleeping = *frontend;
    Console console({std::move(frontend), std::make_unique<VirtualClock>(now),
                     std::make_unique<RecordingSink>(log)},
                    {});
    c.wait(console);
    // Exactly one sleep of the full length: a wait cut into slices, or a second sleep after it,
    // would fail.
    EXPECT_EQ(sleeping.sleeps, std::vector<Nanoseconds>{c.length}) << c.name;
    EXPECT_EQ(*now, c.length) << c.name;
  }
}

TEST(InKeyTest, ReturnsScriptedKeysInOrderAndNothingBetween) {
  // The step with an empty key adds just its delay, so "b" is due at 0.5 + 0.25 = 0.75 seconds.
  HeadlessConsole headless({.script = {{"a"}, {kKeyUp}, {"", 0.5}, {"b", 0.25}}});
  Console& console = headless.console();
  EXPECT_EQ(console.InKey(), "a");
  EXPECT_EQ(console.InKey(), kKeyUp);
  std::string key;
  int empty_polls = 0;
  while ((key = console.InKey()).empty()) ++empty_polls;
  EXPECT_EQ(key, "b");
  // Each empty poll may take up just a small part of the gap, so a poll that slept until the key
  // came would fail here.
  EXPECT_GT(empty_polls, 10);
  EXPECT_NEAR(headless.NowSeconds(), 0.75, 0.011);
}

TEST(InKeyTest, BringsTheDisplayUpToDate) {
  HeadlessConsole headless({.script = {{"a"}}});
  const int before = headless.presents();
  headless.console().InKey();
  EXPECT_GT(headless.presents(), before);
}

TEST(InKeyTest, RepeatedEmptyPollsWithNothingWrittenWaitOnInput) {
  DeviceLog log;
  Console console(RecordingDevices(log), {});
  console.InKey();
  console.InKey();
  console.InKey();
  console.Print("x", LineEnd::kNone);
  console.InKey();
  console.InKey();
  const Nanoseconds idle = Settings{}.idle_key_poll_wait;
  // Were the idle wait zero, the list below could not tell an idle poll from a first one.
  ASSERT_GT(idle, Nanoseconds{0});
  // The first poll does not wait, and the two after it do. The printed "x" makes the next poll
  // immediate again, and then waiting resumes.
  const std::vector<Nanoseconds> expected = {Nanoseconds{0}, idle, idle, Nanoseconds{0}, idle};
  EXPECT_EQ(log.key_waits, expected);
}

TEST(WaitKeyTest, WaitsForTheNextKeyWithoutEcho) {
  HeadlessConsole headless({.script = {{FunctionKey(1), 3.0}}});
  Console& console = headless.console();
  console.Locate(4, 4);
  EXPECT_EQ(console.WaitKey(), FunctionKey(1));
  EXPECT_NEAR(headless.NowSeconds(), 3.0, 1e-6);
  // Neither a character on the row nor a moved cursor: the key is returned and nothing else.
  EXPECT_EQ(headless.RowText(4), std::string(80, ' '));
  EXPECT_EQ(headless.CursorColumn(), 4);
}

// The wait for a key is long, yet a key ends it when it comes, not at the end of a slice;
// and the screen is not brought up to date again and again while nothing changes.
TEST(WaitKeyTest, AKeyEndsTheWaitAtOnceAndTheWaitIsNotAPoll) {
  for (const double delay : {0.05, 0.3, 1.7, 12.25}) {
    HeadlessConsole headless({.script = {{"k", delay}}});
    // Only the difference is checked, so whatever was presented during setup does not matter.
    const int presents_before = headless.presents();
    EXPECT_EQ(headless.console().WaitKey(), "k") << delay;
    EXPECT_NEAR(headless.NowSeconds(), delay, 1e-6) << delay;
    EXPECT_EQ(headless.presents() - presents_before, 1) << delay;
  }
}

TEST(WaitKeyTest, AReadPastTheScriptThrowsAfterAVirtualMinute) {
  HeadlessConsole headless({.script = {{"a"}}});
  Console& console = headless.console();
  EXPECT_EQ(console.WaitKey(), "a");
  // The one key is used up at time 0, so the whole 60 seconds belong to this second wait.
  EXPECT_THROW(console.WaitKey(), ScriptExhausted);
  EXPECT_NEAR(headless.NowSeconds(), 60.0, 0.2);
}

TEST(WaitKeyTest, KeysAddedLaterAreRead) {
  HeadlessConsole headless({});
  headless.AddKeys({"x", "y"});
  // Steps with a delay can be added after plain keys, and the last WaitKey sits through that
  // second.
  headless.AddStep({.key = "z", .delay_seconds = 1});
  EXPECT_EQ(headless.console().WaitKey(), "x");
  EXPECT_EQ(headless.console().WaitKey(), "y");
  EXPECT_EQ(headless.console().WaitKey(), "z");
}

class LineInputTest : public ::testing::Test {
 protected:
  // Queues the keys first, as LineInput returns only once the line is ended. The list must
  // therefore close with "\r".
  std::string Type(const std::vector<std::string>& keys) {
    headless_.AddKeys(keys);
    return headless_.console().LineInput();
  }
  HeadlessConsole headless_{HeadlessSetup{}};
};

TEST_F(LineInputTest, EchoesEditsAndEndsWithEnter) {
  headless_.console().SetColours(14, 0);
  headless_.console().Locate(3, 30, false);
  // The "H" is taken back by the backspace and replaced by "h". Cursor left and "\x01" add
  // nothing, while the byte "\xE9" is kept as a character, so four characters fill columns 30 to
  // 33.
  EXPECT_EQ(Type({"s", "H", "\b", "h", kKeyLeft, "\x01", "\xE9", "w", "\r"}), "sh\xE9w");
  EXPECT_EQ(headless_.RowText(3).substr(29, 5), "sh\xE9w ");
  EXPECT_EQ(headless_.Attribute(3, 30), 0x0E);
  EXPECT_EQ(headless_.CursorRow(), 4);
  EXPECT_EQ(headless_.CursorColumn(), 1);
  // Locate turned the cursor off before the input, and it is off again or still off afterwards.
  EXPECT_FALSE(headless_.CursorVisible());
}

TEST_F(LineInputTest, BackspaceOnAnEmptyLineDoesNothing) {
  headless_.console().Locate(2, 5);
  // The third backspace removes the "a"; the other three find an empty line and must leave it so.
  EXPECT_EQ(Type({"\b", "\b", "a", "\b", "\b", "\r"}), "");
  EXPECT_EQ(headless_.RowText(2), std::string(80, ' '));
  EXPECT_EQ(headless_.Character(2, 4), ' ');
}

TEST_F(LineInputTest, BackspaceFollowsTheLineBackAcrossAWrap) {
  headless_.console().Locate(1, 78);
  // "a", "b" and "c" fill columns 78 to 80, and "d" wraps to row 2, column 1.
  headless_.AddKeys({"a", "b", "c", "d"});
  // The first backspace removes "d" from row 2, the second goes back up and removes "c" from
  // column 80, where "X" then lands.
  headless_.AddKeys({"\b", "\b"});
  headless_.AddKeys({"X", "\r"});
  EXPECT_EQ(headless_.console().LineInput(), "abX");
  EXPECT_EQ(headless_.RowText(1).substr(77), "abX");
  EXPECT_EQ(headless_.RowText(2), std::string(80, ' '));
  // Enter after a character in the last column moves down one row in all, not two.
  EXPECT_EQ(headless_.CursorRow(), 2);
  EXPECT_EQ(headless_.CursorColumn(), 1);
}

TEST_F(LineInputTest, AnEmptyLineIsJustEnter) {
  EXPECT_EQ(Type({"\r"}), "");
  EXPECT_EQ(headless_.CursorRow(), 2);
}

}  // namespace
}  // namespace quarvel::console
