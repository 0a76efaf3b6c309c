// The window display under a virtual X server: what it shows, the keys it reads, and
// closing it.
#include "console/window/window_frontend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/pixels/frame.h"
#include "console/runtime/ending.h"
#include "console/runtime/keys.h"
#include "tests/console/pixels/frame_reader.h"
#include "tests/console/video_cells.h"
#include "tests/console/window/window_check.h"
#include "tests/console/window/x_session.h"

namespace quarvel::console {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Without a display server there is no window to open: one clear error, not a program that
// runs where nobody sees it.
TEST(WindowWithoutDisplayTest, IsAnErrorNamingTheMissingDisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  try {
    MakeWindowFrontend();
    FAIL() << "a window frontend was made without a display";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.message, "window: no display to open a window on (DISPLAY is not set)");
  }
}

class WindowFrontendTest : public XTest {
 protected:
  void SetUp() override {
    XTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    setenv("DISPLAY", server().display().c_str(), 1);
    frontend_ = MakeWindowFrontend(folder(), EncodePng);
  }
  void TearDown() override {
    if (frontend_) frontend_->Close();
    XTest::TearDown();
  }

  void Put(int row, int column, std::string_view text, uint8_t attribute) {
    PutText(*memory_, video_, row, column, text, attribute);
  }

  // Keeps the window's events flowing until the dumped pictures pass `check`.
  bool ShowsSoon(const std::function<bool(const Image& frame, const Image& window)>& check) {
    return harness::WaitFor(
        [&] {
          frontend_->ReadKey(milliseconds(10));
          auto dump = ReadDump(folder());
          if (!dump) return false;
          frame_ = std::move(dump->frame);
          window_ = std::move(dump->window);
          return check(*frame_, *window_);
        },
        seconds(10));
  }

  bool Type(const std::string& keys) {
    return FocusWindow(server(), Title()) && RunXdotool(server(), "key --delay 30 " + keys);
  }

  static std::string Title() { return program_invocation_short_name; }

  std::unique_ptr<Frontend> frontend_;
  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  VideoState video_{.cursor_row = 25, .cursor_column = 80, .cursor_visible = false};
  std::optional<Image> frame_;
  std::optional<Image> window_;
};

TEST_F(WindowFrontendTest, EightyColumnScreenFillsTheWindow) {
  Put(1, 1, "Quarvel", 0x1E);
  Put(2, 1, "\xC9\xCD\xBB", 0x4F);  // a frame's corner and line, white on red
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(ShowsSoon([&](const Image& frame, const Image&) {
    auto screen = ReadFrame(frame, font(), 80);
    return screen && screen->RowText(1).starts_with("Quarvel");
  }));
  const ReadScreen screen = *ReadFrame(*frame_, font(), 80);
  EXPECT_EQ(screen.At(1, 1).foreground, 14);
  EXPECT_EQ(screen.At(1, 1).background, 1);
  EXPECT_EQ(screen.RowText(2).substr(0, 3), "\xC9\xCD\xBB");
  EXPECT_TRUE(CellShowsGlyph(*frame_, 2, 2, 1, font().glyphs[0xCD], 0xFFFFFF, 0xAA0000));
  EXPECT_TRUE(CellShowsGlyph(*frame_, 1, 1, 1, font().glyphs['Q'], 0xFFFF55, 0x0000AA));
  EXPECT_EQ(window_->width, 1280);  // twice the picture: what fits on the 1280 x 1024 screen
  EXPECT_EQ(window_->height, 960);
  EXPECT_TRUE(WindowShowsFrame(*window_, *frame_));
}

TEST_F(WindowFrontendTest, LaterChangesReachTheWindow) {
  Put(1, 1, "Quarvel", 0x1E);
  frontend_->Present(*memory_, video_);
  Put(10, 40, "\xDB\xDB", 0x0C);
  Put(1, 1, "q", 0x1E);
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(ShowsSoon([&](const Image& frame, const Image&) {
    auto screen = ReadFrame(frame, font(), 80);
    return screen && screen->RowText(1).starts_with("quarvel") &&
           screen->At(10, 41).foreground == 12;
  }));
  EXPECT_TRUE(WindowShowsFrame(*window_, *frame_));
}

TEST_F(WindowFrontendTest, FortyColumnScreenLetterboxedInAResizedWindow) {
  video_.columns = 40;
  Put(12, 15, "HUBSTART", 0x0A);
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(RunXdotool(server(), "search --sync --onlyvisible --name '^" + Title() +
                                       "$' windowsize --sync 1000 600"));
  ASSERT_TRUE(ShowsSoon([&](const Image& frame, const Image& window) {
    return window.width == 1000 && window.height == 600 && ReadFrame(frame, font(), 40);
  }));
  const ReadScreen screen = *ReadFrame(*frame_, font(), 40);
  EXPECT_EQ(screen.RowText(12).substr(14, 8), "HUBSTART");
  EXPECT_FALSE(ReadFrame(*frame_, font(), 80).has_value());
  EXPECT_TRUE(CellShowsGlyph(*frame_, 12, 15, 2, font().glyphs['H'], 0x55FF55, 0x000000));
  // 640 x 480 in the middle of 1000 x 600: black bands of 180 at the sides, 60 above.
  EXPECT_TRUE(WindowShowsFrame(*window_, *frame_));
  EXPECT_EQ(window_->At(179, 300), 0u);
  EXPECT_EQ(window_->At(999, 599), 0u);
}

TEST_F(WindowFrontendTest, BlinkingTextAndCursorAlternateWithoutNewPresents) {
  Put(5, 5, "*", 0x8E);  // blinking yellow
  Put(7, 9, " ", 0x07);  // the cursor takes the cell's foreground
  video_.cursor_row = 7;
  video_.cursor_column = 9;
  video_.cursor_visible = true;
  frontend_->Present(*memory_, video_);
  bool seen_shown = false;
  bool seen_hidden = false;
  // Each phase reaches the window, which is sent only the cells that changed.
  ASSERT_TRUE(ShowsSoon([&](const Image& frame, const Image& window) {
    auto screen = ReadFrame(frame, font(), 80);
    if (!screen || !WindowShowsFrame(window, frame)) return false;
    const bool star = screen->At(5, 5).character == '*';
    const bool cursor = screen->cursor == std::pair{7, 9};
    if (star != cursor) return false;  // one phase for both
    (star ? seen_shown : seen_hidden) = true;
    return seen_shown && seen_hidden;
  }));
}

TEST_F(WindowFrontendTest, KeysTypedInTheWindowAreReadAsKeyTexts) {
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(
      Type("a shift+b Escape Return BackSpace Tab Up Down Left "
           "Right Prior Next Home End Insert Delete F1 F10 alt+Return space"));
  const std::vector<std::string> expected = {
      "a",      "B",      kKeyEsc,  kKeyEnter, kKeyBackspace,  kKeyTab,
      kKeyUp,   kKeyDown, kKeyLeft, kKeyRight, kKeyPgUp,       kKeyPgDn,
      kKeyHome, kKeyEnd,  kKeyIns,  kKeyDel,   FunctionKey(1), FunctionKey(10),
      " "};
  for (const std::string& key : expected) EXPECT_EQ(frontend_->ReadKey(seconds(2)), key);
  EXPECT_EQ(frontend_->ReadKey(milliseconds(100)), "");
}

// Alt with a letter, digit, "-" or "=" is the PC's extended key, and its character is not
// typed too; Alt with other punctuation is no key at all.
TEST_F(WindowFrontendTest, AltWithALetterOrDigitIsAnExtendedKey) {
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(
      Type("alt+q alt+shift+m alt+1 alt+0 alt+minus alt+equal alt+period alt+semicolon "
           "alt+bracketleft x"));
  for (const char* key : {"\0\x10", "\0\x32", "\0\x78", "\0\x81", "\0\x82", "\0\x83"}) {
    EXPECT_EQ(frontend_->ReadKey(seconds(2)), std::string(key, 2));
  }
  EXPECT_EQ(frontend_->ReadKey(seconds(2)), "x");
  EXPECT_EQ(frontend_->ReadKey(milliseconds(100)), "");
}

// While the program is busy (a tone, a pause) the window holds 15 keys, as the PC did.
TEST_F(WindowFrontendTest, KeysTypedWhileBusyStopAtFifteen) {
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(Type("a b c d e f g h i j k l m n o p q r s t"));
  const auto until = std::chrono::steady_clock::now() + seconds(1);
  while (std::chrono::steady_clock::now() < until) frontend_->TakeKeysTypedAhead();
  std::string read;
  for (std::string key; !(key = frontend_->ReadKey(milliseconds(100))).empty();) read += key;
  EXPECT_EQ(read, "abcdefghijklmno");
}

// Leaving full screen again needs a window manager to restore the size, which the
// virtual server lacks; entering it does not.
TEST_F(WindowFrontendTest, AltEnterGoesFullScreenAndIsNoKey) {
  Put(1, 1, "Quarvel", 0x07);
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(Type("alt+Return x"));
  EXPECT_EQ(frontend_->ReadKey(seconds(2)), "x");
  EXPECT_TRUE(ShowsSoon([](const Image&, const Image& window) {
    return window.width == 1280 && window.height == 1024;
  }));
  EXPECT_TRUE(WindowShowsFrame(*window_, *frame_));
}

TEST_F(WindowFrontendTest, ReadKeyWaitsOnlyAsLongAsAsked) {
  frontend_->Present(*memory_, video_);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(frontend_->ReadKey(milliseconds(0)), "");
  EXPECT_EQ(frontend_->ReadKey(milliseconds(300)), "");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, seconds(2));
}

TEST_F(WindowFrontendTest, ClosingTheWindowEndsTheProgramAsSigtermDoes) {
  frontend_->Present(*memory_, video_);
  ASSERT_TRUE(RequestClose(server(), Title()));
  try {
    for (int i = 0; i < 100; ++i) frontend_->ReadKey(milliseconds(50));
    FAIL() << "the window closed, yet the keys are still read";
  } catch (const Interrupted& interrupted) {
    EXPECT_EQ(interrupted.signal_number, SIGTERM);
  }
}

std::string RefusingEncoder(int, int, std::span<const uint32_t>, std::string_view) {
  throw std::runtime_error("no memory for the picture");
}

// A picture dump that cannot be written ends the run with a report that names the file and
// why, never as an internal error.
TEST_F(WindowFrontendTest, ADumpThatCannotBeWrittenIsReportedByItsFile) {
  frontend_->Close();
  std::ofstream(folder() / "plain-file") << "not a folder";
  const struct {
    std::filesystem::path dump_folder;
    EncodePngFunction encode_png;
    std::string reason;
  } cases[] = {
      {folder() / "missing", EncodePng, "cannot be written"},
      {folder() / "plain-file", EncodePng, "cannot be written"},
      {folder(), RefusingEncoder, "no memory for the picture"},
  };
  for (const auto& c : cases) {
    frontend_ = MakeWindowFrontend(c.dump_folder, c.encode_png);
    try {
      frontend_->Present(*memory_, video_);
      ADD_FAILURE() << c.dump_folder << ": the picture was shown as if dumped";
    } catch (const PlatformError& error) {
      EXPECT_TRUE(error.message.starts_with((c.dump_folder / "frame.png").string()))
          << error.message;
      EXPECT_TRUE(error.message.ends_with(": " + c.reason)) << error.message;
    }
    frontend_->Close();
  }
  EXPECT_FALSE(std::filesystem::exists(folder() / "frame.png"));
}

}  // namespace
}  // namespace quarvel::console
