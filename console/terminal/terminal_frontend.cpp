#include "console/terminal/terminal_frontend.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/pc/screen_image.h"
#include "console/runtime/ending.h"
#include "console/runtime/key_queue.h"
#include "console/runtime/keys.h"
#include "console/terminal/cell_painter.h"
#include "console/terminal/input_wait.h"
#include "console/terminal/key_translation.h"
#include "console/terminal/terminal_colours.h"
#include "console/terminal/terminal_description.h"
#include "console/terminal/terminal_rescue.h"
#include "console/terminal/terminal_screen.h"
#include "console/terminal/terminal_text.h"

namespace quarvel::console {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Long enough to take an escape sequence in one piece, short enough that Esc answers at once.
constexpr int kEscapeDelayMilliseconds = 25;
// The longest single wait for input; the signals that matter cut it short anyway.
constexpr Nanoseconds kLongestInputWait = std::chrono::seconds(1);
// The PC's cursor is a blinking underline; 0 gives the terminal its user's own cursor back.
constexpr int kPcCursorShape = 3;
constexpr int kTerminalDefaultCursorShape = 0;

// ncursesw needs a UTF-8 locale to draw the PC's glyphs and to read typed characters.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  if (codeset != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The terminal's input as ncurses delivers it: what has already arrived, without waiting.
class NcursesInput : public TerminalInputSource {
 public:
  // One piece within the current ncurses timeout.
  static std::optional<TerminalInput> Read() {
    wint_t value = 0;
    const int kind = get_wch(&value);
    if (kind == ERR) return std::nullopt;
    return TerminalInput{kind == KEY_CODE_YES, static_cast<unsigned>(value)};
  }

  std::optional<TerminalInput> Next() override {
    timeout(0);
    return Read();
  }

  void PutBack(TerminalInput input) override {
    if (input.function_key) {
      ungetch(static_cast<int>(input.value));
    } else {
      unget_wch(static_cast<wchar_t>(input.value));
    }
  }
};

class TerminalFrontend : public Frontend {
 public:
  explicit TerminalFrontend(TerminalOptions options) {
    const char* term = TerminalName();
    // The size comes from the terminal itself and follows its resizes: exported COLUMNS and
    // LINES (a shell's, from another window) would pin it. ncurses' own switch for this
    // (use_env) stops it following resizes, so they go; the next program gets no stale ones.
    unsetenv("COLUMNS");
    unsetenv("LINES");
    modes_known_ = tcgetattr(STDIN_FILENO, &shell_modes_) == 0;
    ncurses_ = newterm(term, stdout, stdin);
    if (!ncurses_) throw TerminalSetupFailure(term);
    // After ncurses has put its own resize handler in place.
    WakeOnResize();
    if (!TerminalCanMoveTheCursor()) {
      endwin();
      delscreen(ncurses_);
      throw UnusableTerminal("cannot be used: it cannot move the cursor");
    }
    raw();
    LetControlCInterrupt();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    BindCommonKeySequences();
    meta(stdscr, TRUE);
    set_escdelay(kEscapeDelayMilliseconds);
    TakeOverTheScreen();
    screen_ = TerminalScreen(CellPainter(LoadedTerminalCapabilities()), options.full_redraw);
    painter().SetCursorShape(kPcCursorShape);
    Send();
    modes_known_ = modes_known_ && tcgetattr(STDIN_FILENO, &program_modes_) == 0;
    ArmRescue();
  }

  ~TerminalFrontend() override { Close(); }

  void Present(const Memory& memory, const VideoState& video) override {
    if (closed_) return;
    if (TerminalRetaken()) Redraw();
    screen_.Show(memory, video, Size());
    Send();
  }

  std::string ReadKey(Nanoseconds wait) override {
    if (!keys_.empty()) return keys_.Take();
    const SteadyClock::time_point deadline = SteadyClock::now() + wait;
    for (;;) {
      ThrowIfInterrupted();
      std::string key;
      if (ReadInput(0, key)) {
        if (!key.empty()) return key;
      } else if (!SleepOnInput(deadline)) {
        return "";
      }
    }
  }

  void TakeKeysTypedAhead() override {
    std::string key;
    while (ReadInput(0, key)) {
      if (!key.empty()) keys_.AddTypedAhead(std::move(key));
    }
  }

  bool SleepTakingKeysTypedAhead(Nanoseconds length) override {
    const SteadyClock::time_point deadline = SteadyClock::now() + length;
    ThrowIfInterrupted();
    while (SleepOnInput(deadline)) {
      ThrowIfInterrupted();
      TakeKeysTypedAhead();
    }
    return true;
  }

  // The last screen stays in the terminal: ncurses gives the terminal back as it found it,
  // so the whole screen is written out again as plain text, and the shell's prompt follows it.
  void Close() override {
    if (closed_) return;
    closed_ = true;
    const bool screen_was_shown = screen_.latest().columns != 0 && !screen_.notice_shown();
    painter().GiveBack(kTerminalDefaultCursorShape);
    Send();
    endwin();
    DisarmTerminalRescue();
    if (screen_was_shown) {
      std::fputs("\x1b[H\x1b[2J", stdout);
      const std::string last_screen =
          ScreenText(screen_.latest(), painter().depth(), ScreenExtent::kWholeScreen);
      std::fputs(last_screen.c_str(), stdout);
    }
    std::fflush(stdout);
    delscreen(ncurses_);
  }

 private:
  // For a fault or a stop, which the display does not see coming; again whenever the
  // terminal's height, and with it the bottom row, changes.
  void ArmRescue() {
    if (!modes_known_) return;
    rescued_rows_ = LINES;
    const std::string leave = painter().Leaving(kTerminalDefaultCursorShape, LINES);
    const std::string enter = painter().Entering();
    ArmTerminalRescue({.shell_modes = shell_modes_,
                       .program_modes = program_modes_,
                       .leave = leave,
                       .enter = enter});
  }

  // After a stop the shell has had the terminal: nothing of what it shows is known.
  bool TerminalRetaken() {
    if (!TakeRedrawRequest()) return false;
    painter().Forget();
    painter().SetCursorShape(kPcCursorShape);
    return true;
  }

  // ncurses takes the terminal over at its first refresh (its modes, the screen cleared).
  // The screen is drawn by the painter from then on, so ncurses' picture of it is left alone:
  // with nothing in it changed, reading a key never draws it over the screen.
  static void TakeOverTheScreen() { refresh(); }

  // Each update in one write, so that the terminal shows it whole.
  void Send() {
    std::string_view bytes = painter().output();
    while (!bytes.empty()) {
      const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    painter().ClearOutput();
  }

  // Ctrl-C sends SIGINT, so that it ends the program at once even during a tune or a pause;
  // the terminal's other signal keys stay plain keys, as raw mode has them. The input typed
  // before it stays: flushed, it could leave a read that input was seen for waiting forever.
  static void LetControlCInterrupt() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_lflag |= ISIG | NOFLSH;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }

  // One piece of input within `milliseconds`: false when none came. `key` is its key text,
  // or "" for input without a PC key (a resize is handled here) and for keys typed while the
  // notice hides the screen.
  bool ReadInput(int milliseconds, std::string& key) {
    if (TerminalRetaken()) Redraw();
    timeout(milliseconds);
    const std::optional<TerminalInput> input = NcursesInput::Read();
    if (!input) return false;
    key.clear();
    if (input->function_key && input->value == KEY_RESIZE) {
      // ncurses has marked its picture of the screen changed by the resize: taken as sent,
      // so that the next key read does not draw it.
      wnoutrefresh(stdscr);
      Redraw();
    } else {
      NcursesInput rest;
      key = KeyFor(*input, rest);
      // Typed while the program could not be seen: acting on it would change a screen the
      // user never saw (Ctrl-C is a signal and still ends the program).
      if (screen_.notice_shown()) key.clear();
    }
    return true;
  }

  // Sleeps until input comes, a signal arrives or `deadline` passes; false once it has.
  bool SleepOnInput(SteadyClock::time_point deadline) {
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= deadline) return false;
    const Nanoseconds wait = std::min<Nanoseconds>(deadline - now, kLongestInputWait);
    switch (input_wait_.Wait(wait)) {
      case InputWait::kReady:
        return true;
      case InputWait::kTimedOut:
        return wait == kLongestInputWait;
      case InputWait::kHungUp:
        RequestInterrupt(SIGHUP);
        return true;
    }
    return true;
  }

  static TerminalSize Size() { return {.rows = LINES, .columns = COLS}; }

  CellPainter& painter() { return screen_.painter(); }

  // Everything again: after a resize, or once the terminal was taken back.
  void Redraw() {
    if (LINES != rescued_rows_) ArmRescue();
    screen_.Redraw(Size());
    Send();
  }

  // Made before the first wait, so that no signal's wake is lost.
  InputWaiter input_wait_{STDIN_FILENO};
  SCREEN* ncurses_ = nullptr;
  bool modes_known_ = false;
  termios shell_modes_{};
  termios program_modes_{};
  int rescued_rows_ = 0;
  TerminalScreen screen_;
  bool closed_ = false;
  KeyQueue keys_;
};

}  // namespace

std::unique_ptr<Frontend> MakeTerminalFrontend(TerminalOptions options) {
  if (!isatty(STDIN_FILENO)) throw PlatformError{"standard input: not a terminal"};
  if (!isatty(STDOUT_FILENO)) throw PlatformError{"standard output: not a terminal"};
  UseUtf8Locale();
  return std::make_unique<TerminalFrontend>(options);
}

std::string ScreenForStandardOutput(const ScreenImage& screen) {
  const ColourDepth depth = DescribeTerminalForOutput();
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
      size.ws_col > 0 && size.ws_col < kTerminalColumns) {
    throw UnusableTerminal("is " + std::to_string(size.ws_col) + " columns wide; a screen needs " +
                           std::to_string(kTerminalColumns));
  }
  const std::string text = ScreenText(screen, depth, ScreenExtent::kShownPart);
  return text.empty() ? "\n" : text;  // a blank screen is one empty line
}

}  // namespace quarvel::console
