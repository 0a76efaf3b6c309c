#include "console/terminal/terminal_frontend.h"

#include <curses.h>
#include <langinfo.h>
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
#include "console/terminal/palette.h"
#include "console/terminal/row_shift.h"
#include "console/terminal/screen_text.h"
#include "console/terminal/terminal_description.h"
#include "console/terminal/terminal_rescue.h"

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
  explicit TerminalFrontend(TerminalOptions options)
      : full_redraw_(options.full_redraw), ending_signals_(options.ending_signals) {
    const char* term = TerminalName();
    // The size comes from the terminal itself and follows its resizes: exported COLUMNS and
    // LINES (a shell's, from another window) would pin it. ncurses' own switch for this
    // (use_env) stops it following resizes, so they go; the next program gets no stale ones.
    unsetenv("COLUMNS");
    unsetenv("LINES");
    modes_known_ = tcgetattr(STDIN_FILENO, &shell_modes_) == 0;
    screen_ = newterm(term, stdout, stdin);
    if (!screen_) throw TerminalSetupFailure(term);
    if (!TerminalCanMoveTheCursor()) {
      endwin();
      delscreen(screen_);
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
    painter_ = CellPainter(LoadedTerminalCapabilities());
    painter_.SetCursorShape(kPcCursorShape);
    Send();
    modes_known_ = modes_known_ && tcgetattr(STDIN_FILENO, &program_modes_) == 0;
    ArmRescue();
  }

  ~TerminalFrontend() override { Close(); }

  void Present(const Memory& memory, const VideoState& video) override {
    if (closed_) return;
    Show(ScreenImage::Take(memory, video));
  }

  std::string ReadKey(Nanoseconds wait) override {
    if (!keys_.empty()) return keys_.Take();
    const SteadyClock::time_point deadline = SteadyClock::now() + wait;
    const WakingSignalsHeld held(ending_signals_);
    for (;;) {
      ThrowIfInterrupted();
      std::string key;
      if (ReadInput(0, key)) {
        if (!key.empty()) return key;
      } else if (!SleepOnInput(deadline, held)) {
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
    const WakingSignalsHeld held(ending_signals_);
    ThrowIfInterrupted();
    while (SleepOnInput(deadline, held)) {
      ThrowIfInterrupted();
      TakeKeysTypedAhead();
    }
    return true;
  }

  // The last screen stays in the terminal: ncurses gives the terminal back as it found it,
  // so the screen is written out again as plain text, and the shell's prompt follows it.
  void Close() override {
    if (closed_) return;
    closed_ = true;
    const bool screen_was_shown = latest_.columns != 0 && !TooSmall();
    painter_.GiveBack(kTerminalDefaultCursorShape);
    Send();
    endwin();
    DisarmTerminalRescue();
    if (screen_was_shown) {
      std::fputs("\x1b[H\x1b[2J", stdout);
      std::fputs(ScreenText(latest_, painter_.depth()).c_str(), stdout);
    }
    std::fflush(stdout);
    delscreen(screen_);
  }

 private:
  // For a fault or a stop, which the display does not see coming; again whenever the
  // terminal's height, and with it the bottom row, changes.
  void ArmRescue() {
    if (!modes_known_) return;
    rescued_rows_ = LINES;
    const std::string leave = painter_.Leaving(kTerminalDefaultCursorShape, LINES);
    const std::string enter = painter_.Entering();
    ArmTerminalRescue({.shell_modes = shell_modes_,
                       .program_modes = program_modes_,
                       .leave = leave,
                       .enter = enter});
  }

  // After a stop the shell has had the terminal: nothing of what it shows is known.
  bool TerminalRetaken() {
    if (!TakeRedrawRequest()) return false;
    painter_.Forget();
    painter_.SetCursorShape(kPcCursorShape);
    cursor_placed_ = false;
    return true;
  }

  // ncurses takes the terminal over at its first refresh (its modes, the screen cleared).
  // The screen is drawn by the painter from then on, so ncurses' picture of it is left alone:
  // with nothing in it changed, reading a key never draws it over the screen.
  static void TakeOverTheScreen() { refresh(); }

  // Each update in one write, so that the terminal shows it whole.
  void Send() {
    std::string_view bytes = painter_.output();
    while (!bytes.empty()) {
      const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    painter_.ClearOutput();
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
      if (notice_shown_) key.clear();
    }
    return true;
  }

  // Sleeps until input comes, a signal arrives or `deadline` passes; false once it has.
  static bool SleepOnInput(SteadyClock::time_point deadline, const WakingSignalsHeld& held) {
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= deadline) return false;
    const Nanoseconds wait = std::min<Nanoseconds>(deadline - now, kLongestInputWait);
    switch (WaitForInput(STDIN_FILENO, wait, held)) {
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

  static bool TooSmall() { return LINES < kTerminalRows || COLS < kTerminalColumns; }

  void Show(const ScreenImage& next) {
    const bool first = latest_.columns == 0;
    const bool mode_changed = !first && next.columns != latest_.columns;
    const ScreenImage previous = latest_;
    latest_ = next;
    const bool retaken = TerminalRetaken();
    if (TooSmall()) {
      if (!notice_shown_ || retaken) ShowNotice();
      return;
    }
    if (retaken || notice_shown_ || first || mode_changed) {
      Redraw();
      return;
    }
    const std::vector<CellSpan> changes = Changes(previous, latest_);
    const bool changed = !changes.empty();
    if (full_redraw_ && changed) {
      // The benchmarks' baseline without change tracking: the whole screen at every update.
      DrawAll();
    } else if (changed) {
      DrawChanges(previous, changes);
    }
    // Drawing leaves the terminal's cursor behind the last cell drawn.
    if (changed || CursorMoved(previous)) {
      PlaceCursor();
      Send();
    }
  }

  // Everything again: after a resize, a change of mode, or the notice.
  void Redraw() {
    if (LINES != rescued_rows_) ArmRescue();
    if (TooSmall() || latest_.columns == 0) {
      ShowNotice();
      return;
    }
    notice_shown_ = false;
    origin_row_ = (LINES - kTerminalRows) / 2;
    origin_column_ = (COLS - kTerminalColumns) / 2;
    painter_.Clear();
    DrawAll();
    PlaceCursor();
    Send();
  }

  // Both sizes, so that the user sees at once what to change: on one line where it fits,
  // else split after its first clause; never wider than the terminal, which would wrap it.
  void ShowNotice() {
    painter_.Clear();
    painter_.ShowCursor(false);
    cursor_placed_ = false;
    const std::string now =
        "The terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ";";
    const std::string wanted = "please make it at least " + std::to_string(kTerminalColumns) +
                               " x " + std::to_string(kTerminalRows) + ".";
    const size_t width = static_cast<size_t>(std::max(COLS, 0));
    if (now.size() + 1 + wanted.size() <= width) {
      painter_.DrawText(now + " " + wanted, 0, 0);
    } else {
      painter_.DrawText(now.substr(0, width), 0, 0);
      painter_.DrawText(wanted.substr(0, width), 1, 0);
    }
    Send();
    notice_shown_ = true;
  }

  // Rows that moved together are scrolled on the terminal, and only what differs from that is
  // drawn.
  void DrawChanges(const ScreenImage& previous, const std::vector<CellSpan>& changes) {
    const std::optional<RowShift> shift =
        painter_.CanScroll() ? FindRowShift(previous, latest_, changes) : std::nullopt;
    if (!shift) {
      for (const CellSpan& span : changes) DrawCells(span);
      return;
    }
    painter_.ScrollRows(origin_row_ + shift->top - 1, origin_row_ + shift->bottom - 1, shift->by,
                        LINES);
    for (int row = shift->first_blank_row(); row <= shift->last_blank_row(); ++row) {
      DrawCells({row, 1, latest_.columns});
    }
    for (const CellSpan& span : Changes(Scrolled(previous, latest_, *shift), latest_)) {
      DrawCells(span);
    }
  }

  void DrawAll() {
    for (int row = 1; row <= latest_.rows; ++row) DrawCells({row, 1, latest_.columns});
  }

  void DrawCells(const CellSpan& span) {
    painter_.DrawCells(latest_, span, origin_row_ + span.row - 1,
                       origin_column_ + (span.first_column - 1) * CellWidth(latest_));
  }

  bool CursorMoved(const ScreenImage& previous) const {
    return !cursor_placed_ || previous.cursor_visible != latest_.cursor_visible ||
           previous.cursor_row != latest_.cursor_row ||
           previous.cursor_column != latest_.cursor_column;
  }

  // The terminal's cursor where the program's stands, shown or hidden as the program has it;
  // on a doubled cell it stands on the cell's first column.
  void PlaceCursor() {
    cursor_placed_ = true;
    const int row = std::clamp(latest_.cursor_row, 1, kTerminalRows) - 1;
    const int column = std::clamp(latest_.cursor_column, 1, latest_.columns) - 1;
    painter_.PlaceCursor(origin_row_ + row, origin_column_ + column * CellWidth(latest_),
                         latest_.cursor_visible);
  }

  const bool full_redraw_;
  const sigset_t ending_signals_;
  SCREEN* screen_ = nullptr;
  bool modes_known_ = false;
  termios shell_modes_{};
  termios program_modes_{};
  int rescued_rows_ = 0;
  CellPainter painter_;
  ScreenImage latest_;  // columns 0 until the first screen
  bool notice_shown_ = false;
  bool cursor_placed_ = false;
  int origin_row_ = 0;
  int origin_column_ = 0;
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

}  // namespace quarvel::console
