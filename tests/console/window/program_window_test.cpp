// The suite's programs in the window display, each under a virtual X server: their first
// screen as the window shows it, and a key typed into the window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/pixels/frame.h"
#include "tests/console/pixels/frame_reader.h"
#include "tests/console/window/window_check.h"
#include "tests/console/window/x_session.h"

namespace quarvel::console {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using ScreenCheck = std::function<bool(const ReadScreen&)>;

struct ProgramCase {
  std::string name;
  int columns;
  ScreenCheck first_screen;
  std::string keys;  // xdotool key names
  ScreenCheck after_keys;
  int columns_after_keys = columns;
};

void PrintTo(const ProgramCase& program, std::ostream* out) { *out << program.name; }

bool TextAt(const ReadScreen& screen, int row, int column, std::string_view text) {
  return screen.RowText(row).substr(column - 1, text.size()) == text;
}

bool RowHas(const ReadScreen& screen, int row, std::string_view text) {
  return screen.RowText(row).find(text) != std::string::npos;
}

bool ShowsTheShowNamePrompt(const ReadScreen& screen) {
  return TextAt(screen, 1, 1, "Enter the name of the file to edit") &&
         screen.At(1, 1).foreground == 10;
}

bool ShowsTheMenu(const ReadScreen& screen) {
  for (int row = 1; row <= 25; ++row) {
    if (RowHas(screen, row, "Quarvel")) return true;
  }
  return false;
}

const ProgramCase kPrograms[] = {
    {"viewreel", 80, ShowsTheShowNamePrompt, "q",
     [](const ReadScreen& s) { return TextAt(s, 3, 30, "q") && s.At(3, 30).foreground == 14; }},
    {"tunequiz", 40,
     [](const ReadScreen& s) {
       const size_t at = s.RowText(5).find(" Platterama ");
       return at != std::string::npos && s.At(5, static_cast<int>(at) + 2).foreground == 0 &&
              s.At(5, static_cast<int>(at) + 2).background == 7;
     },
     "space",
     [](const ReadScreen& s) {
       return (TextAt(s, 4, 3, "Welcome to an interesting and") ||
               TextAt(s, 4, 3, "Please note that each time you")) &&
              s.At(4, 3).foreground == 12;
     }},
    {"letmix2", 40,
     [](const ReadScreen& s) {
       return TextAt(s, 14, 3, "ENTER 1 FOR PUZZLE 1, 2 FOR PUZZLE 2,") &&
              s.At(14, 3).foreground == 14 && s.At(1, 1).background == 4;
     },
     "1",
     [](const ReadScreen& s) {
       return TextAt(s, 7, 10, " Puzzle 1 ") && s.At(7, 11).foreground == 1 &&
              s.At(7, 11).background == 2;
     }},
    // The menu's 1 starts the show editor in its place, in a window of its own.
    {"HUBSTART", 40, ShowsTheMenu, "1", ShowsTheShowNamePrompt, 80},
};

class ProgramTest : public XTest {
 protected:
  static std::filesystem::path Executable(const std::string& name) {
    return std::filesystem::path(QUARVEL_BUILD_DIR) / "bin" / name;
  }

  void Start(const std::string& name) {
    program_.emplace(
        std::vector<std::string>{Executable(name).string()}, folder(),
        std::vector<std::string>{"DISPLAY=" + server().display(), "QUARVEL_DISPLAY=window",
                                 "QUARVEL_SOUND=off", "QUARVEL_SEED=1",
                                 "QUARVEL_WINDOW_DUMP=" + folder().string()});
  }

  // Waits until the dumped frame reads as a screen of `columns` that passes `check`.
  bool ShowsSoon(int columns, const ScreenCheck& check, std::chrono::milliseconds timeout) {
    return WaitFor(
        [&] {
          auto dump = ReadDump(folder());
          if (!dump) return false;
          screen_ = ReadFrame(dump->frame, font(), columns);
          dump_ = std::move(dump);
          return screen_ && check(*screen_);
        },
        timeout);
  }

  bool TypeIntoWindow(const std::string& title, const std::string& keys) {
    return FocusWindow(server(), title) && RunXdotool(server(), "key --delay 30 " + keys);
  }

  void TearDown() override {
    program_.reset();
    XTest::TearDown();
  }

  std::optional<ChildProcess> program_;
  std::optional<DumpedPictures> dump_;
  std::optional<ReadScreen> screen_;
};

class ProgramWindowTest : public ProgramTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramWindowTest, ShowsItsScreenAndReadsKeysFromTheWindow) {
  const ProgramCase& program = GetParam();
  if (!std::filesystem::exists(Executable(program.name))) {
    GTEST_SKIP() << program.name << " is not built";
  }
  Start(program.name);
  ASSERT_TRUE(ShowsSoon(program.columns, program.first_screen, seconds(20)))
      << program.name << ": first screen not seen";
  if (program.columns == 40) {
    // Each cell is 16 pixels wide: read at 80 columns, the same frame is no text screen.
    EXPECT_FALSE(ReadFrame(dump_->frame, font(), 80).has_value());
  }
  EXPECT_TRUE(WindowShowsFrame(dump_->window, dump_->frame));
  // A key that arrives while the program still discards waiting keys is lost: type it
  // again until the program has taken one. A window that is no longer there to type into
  // belongs to a program that took the key and started the next one.
  bool answered = false;
  for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
    const bool typed = TypeIntoWindow(program.name, program.keys);
    answered = ShowsSoon(program.columns_after_keys, program.after_keys, seconds(typed ? 3 : 10));
    if (!typed) break;
  }
  EXPECT_TRUE(answered) << program.name << ": the key was not read";
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramWindowTest, ::testing::ValuesIn(kPrograms),
                         [](const auto& test) { return test.param.name; });

using HubWindowTest = ProgramTest;

TEST_F(HubWindowTest, EscInTheWindowEndsTheMenu) {
  if (!std::filesystem::exists(Executable("HUBSTART"))) GTEST_SKIP() << "HUBSTART is not built";
  Start("HUBSTART");
  ASSERT_TRUE(ShowsSoon(40, ShowsTheMenu, seconds(20)));
  ASSERT_TRUE(TypeIntoWindow("HUBSTART", "Escape"));
  const auto status = program_->WaitForExit(seconds(5));
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// Closing the window ends the program the way SIGTERM does.
TEST_F(HubWindowTest, ClosingTheWindowEndsTheProgramLikeSigterm) {
  if (!std::filesystem::exists(Executable("HUBSTART"))) GTEST_SKIP() << "HUBSTART is not built";
  Start("HUBSTART");
  ASSERT_TRUE(ShowsSoon(40, ShowsTheMenu, seconds(20)));
  kill(program_->pid(), SIGTERM);
  const auto by_signal = program_->WaitForExit(seconds(5));
  ASSERT_TRUE(by_signal.has_value()) << "SIGTERM did not end it";

  std::filesystem::remove(folder() / "frame.png");
  Start("HUBSTART");
  ASSERT_TRUE(ShowsSoon(40, ShowsTheMenu, seconds(20)));
  ASSERT_TRUE(RequestClose(server(), "HUBSTART"));
  const auto by_closing = program_->WaitForExit(seconds(5));
  ASSERT_TRUE(by_closing.has_value()) << "closing the window did not end it";
  EXPECT_EQ(*by_closing, *by_signal);
}

}  // namespace
}  // namespace quarvel::console
