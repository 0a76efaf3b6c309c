/*
 * Drives the whole editor from a list of scripted keys on a headless console and reports how the
 * run ended. A Session owns the console and the editor on it; Run starts the program and enters
 * the key loop, and Resume feeds more keys to the same editor. Exceptions thrown by the console
 * are what stop the loop, and they are turned into an Outcome. The remaining helpers build key
 * lists and show files, and read back the screen and the tones.
 */
#include "tests/viewreel/session.h"

#include <cmath>
#include <stdexcept>

#include "viewreel/list_screen.h"
#include "viewreel/startup.h"

namespace quarvel::viewreel::testing {
namespace {

console::HeadlessSetup SetupFor(const TempFolder& folder, std::string command_text,
                                std::vector<std::string> keys, std::filesystem::path data_folder) {
  console::HeadlessSetup setup;
  for (auto& key : keys) setup.script.push_back({.key = std::move(key)});
  setup.program_name = "viewreel";
  setup.command_text = std::move(command_text);
  setup.data_folder = std::move(data_folder);
  setup.data_file_names = {"viewreel.wnd"};
  setup.current_folder = folder.path();
  return setup;
}

// Counts tones less than 1 Hz from the wanted pitch, because a pitch worked out from a divisor is
// rarely a whole number.
int TonesNear(const std::vector<console::LoggedTone>& tones, double hertz) {
  int count = 0;
  for (const auto& tone : tones) count += std::abs(tone.hertz - hertz) < 1 ? 1 : 0;
  return count;
}

}  // namespace

std::filesystem::path DataFolder() {
  return std::filesystem::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";
}

ShowTable CompleteEntries(int n) {
  ShowTable table;
  // Entries are stored from index 1. Entry 10, for example, becomes "S10", "A", "10", "2", 4, as
  // the letter repeats after nine entries and the fourth field is k % 8.
  for (int k = 1; k <= n; ++k) {
    table.entries[k] = {"S" + std::to_string(k),
                        std::string(1, static_cast<char>('A' + (k - 1) % 9)), std::to_string(k),
                        std::to_string(k % 8), 4};
  }
  table.count = static_cast<int16_t>(n);
  return table;
}

// The editor is built on the console inside headless_, so headless_ has to be declared before
// editor_ in the class.
Session::Session(const TempFolder& folder, std::string command_text, std::vector<std::string> keys,
                 std::filesystem::path data_folder)
    : headless_(SetupFor(folder, std::move(command_text), std::move(keys), std::move(data_folder))),
      editor_(headless_.console()) {}

Outcome Session::Run() {
  return Until([this] {
    StartUp(editor_);
    OpenListScreen(editor_);
    RunKeyLoop(editor_);
  });
}

// Skips start-up, so the editor goes on from the state in which the previous keys left it.
Outcome Session::Resume(const std::vector<std::string>& keys) {
  headless_.AddKeys(keys);
  return Until([this] { RunKeyLoop(editor_); });
}

// A run that returns normally counts as keys used up. Exceptions of other types pass through to
// the test.
Outcome Session::Until(const std::function<void()>& run) {
  try {
    run();
  } catch (const console::ScriptExhausted&) {
    return Outcome::kKeysUsedUp;
  } catch (const console::ProgramEnded&) {
    return Outcome::kEnded;
  } catch (const console::PlatformError& error) {
    failure_ = error.message;
    return Outcome::kFailed;
  }
  return Outcome::kKeysUsedUp;
}

std::string Session::Text(int row, int column, int length) const {
  // Columns count from 1. A column of 0, or one far enough past the end of the row, makes substr
  // throw.
  return headless_.RowText(row).substr(column - 1, length);
}

std::vector<uint8_t> Session::Page() {
  const uint8_t* video = headless_.console().memory().data() +
                         console::Memory::Linear(console::kColourVideoSegment, 0);
  // 25 rows of 80 two-byte cells, copied out so that later output does not alter the result.
  return {video, video + 4000};
}

// The page as the eye sees it: a blank shows no foreground, so its attribute is cut to the
// background bits, 0x1E becoming 0x10. The character codes stay, so a space and a zero still
// compare as different.
std::vector<uint8_t> Session::Looks() {
  std::vector<uint8_t> cells = Page();
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    const bool blank = cells[i] == ' ' || cells[i] == 0 || cells[i] == 0xFF;
    if (blank) cells[i + 1] &= 0x70;
  }
  return cells;
}

// The division gives about 92.8 Hz.
int Session::Buzzes() const { return TonesNear(headless_.tones(), 1193182.0 / 0x3233); }
int Session::Bells() const { return TonesNear(headless_.tones(), 800); }

// With 0 entries no show file is written. The expectation is not fatal, so the session is returned
// even after a failed start.
Session& SessionTest::Open(int entries, std::vector<std::string> keys) {
  if (entries > 0) folder_.Write("SHOW.shw", ComposeShowFile(CompleteEntries(entries), '0'));
  Start(std::move(keys));
  EXPECT_EQ(outcome_, Outcome::kKeysUsedUp) << session_->failure();
  return *session_;
}

Session& SessionTest::Start(std::vector<std::string> keys, const std::string& show) {
  // Replaces any earlier session but keeps the folder, so files written before are there for the
  // new one.
  session_ = std::make_unique<Session>(folder_, show, std::move(keys));
  outcome_ = session_->Run();
  return *session_;
}

std::vector<std::string> Times(int count, const std::string& key) {
  return std::vector<std::string>(count, key);
}

std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> keys;
  // Joins the parts in order, so Keys({Typed("ab"), Times(2, "x")}) gives "a", "b", "x", "x".
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

std::vector<std::string> Typed(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

}  // namespace quarvel::viewreel::testing
