/*
 * Runs a Console without a display: keys come from a script, time is a number that moves only when
 * something sleeps or polls for a key, and tones and screens are recorded. The frontend, the clock
 * and the tone log are handed to the Console but work on one shared state, which HeadlessConsole
 * also keeps in order to add script steps and read the records. A step's delay counts from the
 * moment the step before it was taken.
 */
#include "console/scripted/scripted_console.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "console/scripted/virtual_clock.h"

namespace quarvel::console {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// How far a key poll that does not wait moves virtual time, and how long the program may
// go on reading keys after the script has run out.
constexpr Nanoseconds kPollStep = 10ms;
constexpr Nanoseconds kGraceAfterScript = 60s;

double ToSeconds(Nanoseconds time) { return std::chrono::duration<double>(time).count(); }

// What the headless devices share: virtual time, the key script, the tone log.
struct HeadlessState {
  // Held by its own pointer because VirtualClock shares it: sleeping and polling for keys move the
  // same time.
  std::shared_ptr<Nanoseconds> now = std::make_shared<Nanoseconds>(0);
  std::vector<ScriptStep> script;
  size_t next_step = 0;
  Nanoseconds previous_step_taken{0};
  // Set by the first poll that finds the script used up at its start, and cleared again if steps
  // are added later.
  std::optional<Nanoseconds> script_ran_out;
  std::vector<LoggedTone> tones;
  int presents = 0;
  std::vector<std::vector<std::string>> row_history;  // by zero-based row
  std::vector<ScreenImage> screens;
};

class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(std::shared_ptr<HeadlessState> shared) : shared_(std::move(shared)) {}

  void Present(const Memory& memory, const VideoState& video) override {
    ++shared_->presents;
    std::vector<std::vector<std::string>>& history = shared_->row_history;
    // Grows but never shrinks, so the history of lower rows survives a change to a screen with
    // fewer rows.
    history.resize(std::max<size_t>(history.size(), video.rows));
    for (int row = 0; row < video.rows; ++row) {
      std::string text(video.columns, ' ');
      for (int column = 0; column < video.columns; ++column) {
        text[column] = static_cast<char>(
            memory.Read8(video.segment, static_cast<uint32_t>((row * video.columns + column) * 2)));
      }
      // Compared with the latest entry only: a row that shows A, then B, then A again has three
      // entries.
      if (history[row].empty() || history[row].back() != text) history[row].push_back(text);
    }
    ScreenImage screen = ScreenImage::Take(memory, video);
    if (shared_->screens.empty() || shared_->screens.back() != screen) {
      shared_->screens.push_back(std::move(screen));
    }
  }

  // Moves time forward at most once a call, and by no more than the wait. With a key due in 0.5
  // seconds and waits of 0.2, the first two calls return "" at 0.2 and 0.4; the third moves only
  // the 0.1 that is left and returns the key at 0.5.
  std::string ReadKey(Nanoseconds wait) override {
    HeadlessState& s = *shared_;
    Nanoseconds& now = *s.now;
    // Even a poll that does not wait costs some virtual time; otherwise a program polling in a
    // loop would never reach the next key.
    const Nanoseconds longest_advance = wait > Nanoseconds{0} ? wait : kPollStep;
    bool advanced = false;
    while (s.next_step < s.script.size()) {
      s.script_ran_out.reset();
      const ScriptStep& step = s.script[s.next_step];
      // This may lie in the past, as after a long pause or for a step added late; the step is then
      // taken at once.
      const Nanoseconds ready = s.previous_step_taken + FromSeconds(step.delay_seconds);
      if (now >= ready) {
        // The time it was taken, not the time it was due, so a program that reads late pushes back
        // the steps that follow.
        s.previous_step_taken = now;
        ++s.next_step;
        if (!step.key.empty()) return step.key;
        continue;  // a pure delay
      }
      if (advanced) return "";
      now += std::min(longest_advance, ready - now);
      advanced = true;
    }
    // The script's last step was a pure delay that ended during this call. The call has used its
    // advance, so the grace period starts with the next one.
    if (advanced) return "";
    if (!s.script_ran_out) s.script_ran_out = now;
    // Counted in virtual time, sleeps included: a script that ran out at 5 seconds ends the
    // program at the first poll from 65 seconds on.
    if (now - *s.script_ran_out >= kGraceAfterScript) throw ScriptExhausted{};
    now += longest_advance;
    return "";
  }

  void Close() override {}

 private:
  std::shared_ptr<HeadlessState> shared_;
};

class ToneLog : public SoundSink {
 public:
  explicit ToneLog(std::shared_ptr<HeadlessState> shared) : shared_(std::move(shared)) {}
  // Only records the tone, silent gaps included; time does not move here but in the sleep that
  // follows on the clock.
  void Tone(double hertz, Nanoseconds start, Nanoseconds length) override {
    shared_->tones.push_back({hertz, ToSeconds(start), ToSeconds(length)});
  }
  void Finish() override {}

 private:
  std::shared_ptr<HeadlessState> shared_;
};

}  // namespace

// A named type of its own lets the header declare it without showing HeadlessState, and its
// pointer converts to the one the devices take.
struct HeadlessConsole::Shared : HeadlessState {};

HeadlessConsole::HeadlessConsole(HeadlessSetup setup) : shared_(std::make_shared<Shared>()) {
  shared_->script = std::move(setup.script);
  Devices devices{.frontend = std::make_unique<HeadlessFrontend>(shared_),
                  .clock = std::make_unique<VirtualClock>(shared_->now),
                  .sound = std::make_unique<ToneLog>(shared_)};
  Settings settings{.program_name = std::move(setup.program_name),
                    .command_text = std::move(setup.command_text),
                    .data_folder = std::move(setup.data_folder),
                    .executable_folder = std::move(setup.executable_folder),
                    .program_search_path = std::move(setup.program_search_path),
                    .data_file_names = std::move(setup.data_file_names),
                    .seed = setup.seed,
                    .current_folder = std::move(setup.current_folder)};
  console_ = std::make_unique<Console>(std::move(devices), std::move(settings));
}

HeadlessConsole::~HeadlessConsole() = default;

void HeadlessConsole::AddKeys(const std::vector<std::string>& keys) {
  // No delay, so each key is ready as soon as the one before it has been taken.
  for (const std::string& key : keys) AddStep({.key = key});
}

void HeadlessConsole::AddStep(ScriptStep step) { shared_->script.push_back(std::move(step)); }

// Reads the console's present cells, not the recorded screens.
std::string HeadlessConsole::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= console_->columns(); ++column) {
    text.push_back(static_cast<char>(console_->CellCharacter(row, column)));
  }
  return text;
}

uint8_t HeadlessConsole::Character(int row, int column) const {
  return console_->CellCharacter(row, column);
}

uint8_t HeadlessConsole::Attribute(int row, int column) const {
  return console_->CellAttribute(row, column);
}

int HeadlessConsole::CursorRow() const { return console_->cursor_row(); }
int HeadlessConsole::CursorColumn() const { return console_->cursor_column(); }
bool HeadlessConsole::CursorVisible() const { return console_->cursor_visible(); }
// The list behind this reference grows as the program runs, so iterators and references to its
// elements may not outlast the next tone.
const std::vector<LoggedTone>& HeadlessConsole::tones() const { return shared_->tones; }
double HeadlessConsole::NowSeconds() const { return ToSeconds(*shared_->now); }
int HeadlessConsole::presents() const { return shared_->presents; }

const std::vector<ScreenImage>& HeadlessConsole::PresentedScreens() const {
  return shared_->screens;
}

std::vector<std::string> HeadlessConsole::PresentedRowHistory(int row) const {
  const std::vector<std::vector<std::string>>& history = shared_->row_history;
  // Row 1 is entry 0; a row outside what was ever presented gives an empty list.
  return row >= 1 && row <= static_cast<int>(history.size()) ? history[row - 1]
                                                             : std::vector<std::string>{};
}

}  // namespace quarvel::console
