/*
 * Plays the quiz in a tmux pane from its title to its exit, then checks the sound it wrote. The
 * screen checks take the answers from the question file the program itself is given, so they hold
 * whichever question comes up first. The same file's tune gives the pitches and lengths looked for
 * in the WAV file. The order matters: the sound is read only after the program has ended, and the
 * buzz is searched for only from the tune onwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/pc/cp437.h"
#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

// About 55 ms, the unit in which the lengths of notes and of the buzz are reckoned below.
constexpr double kTickSeconds = 1 / 18.2;
// Taken as the WAV file's rate without reading its header, so every time and frequency measured
// here depends on it.
constexpr int kSampleRate = 44100;

// The 40 cells of a captured row: a 40-column screen takes two terminal columns a cell, and
// a character beyond ASCII takes several bytes of UTF-8.
std::string Cells(const std::string& row) {
  // Keeps the characters in columns 1, 3, 5 and so on, so "A B C" gives "ABC". Captured rows lose
  // their trailing blanks, so the result can be shorter than 40 cells.
  std::string cells;
  bool first_column = true;
  for (size_t i = 0; i < row.size();) {
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a whole character counts as one
    // column.
    while (i + length < row.size() && (static_cast<uint8_t>(row[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    if (first_column) cells += row.substr(i, length);
    first_column = !first_column;
    i += length;
  }
  return cells;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped question file's pairs (question to answer) and file tune, read plainly.
struct ShippedSet {
  std::map<std::string, std::string> answers;
  double length_scale = 0;
  std::vector<std::pair<int, int>> notes;
};

// A line's PC characters as the terminal shows them.
std::string Utf8(const std::string& cp437) {
  std::string text;
  for (const char byte : cp437) {
    console::AppendUtf8(text, console::Cp437Glyph(static_cast<uint8_t>(byte)));
  }
  return text;
}

ShippedSet ReadShippedSet(const fs::path& path) {
  std::istringstream in(ReadAll(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Without this a file with CR LF line ends would never match "END" below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(Utf8(line));
  }
  ShippedSet set;
  size_t i = 0;
  // Leaves i just past the third "END" line; the file must hold that many.
  for (int terminators = 0; terminators < 3; ++i) terminators += lines[i] == "END";
  // Question and answer lines alternate until two "END" lines in a row. A repeated question keeps
  // its last answer.
  for (; lines[i] != "END" || lines[i + 1] != "END"; i += 2) set.answers[lines[i]] = lines[i + 1];
  std::string numbers;
  // Skips both "END" lines. The added comma keeps the last number of a line apart from the first
  // of the next once commas become blanks.
  for (i += 2; i < lines.size(); ++i) numbers += lines[i] + ",";
  std::replace(numbers.begin(), numbers.end(), ',', ' ');
  std::istringstream fields(numbers);
  double unused = 0;
  fields >> unused >> set.length_scale;
  // The tune ends at the pair 0, 0 or where the numbers run out; a pair with only one zero is
  // still a note.
  for (int pitch, length; fields >> pitch >> length && (pitch != 0 || length != 0);) {
    set.notes.push_back({pitch, length});
  }
  return set;
}

// A stretch of sound in a WAV file between silences.
struct SoundRun {
  size_t start = 0;
  size_t end = 0;
  std::vector<size_t> rising_edges;  // sample positions where the wave goes from - to +

  double Seconds() const { return double(end - start) / kSampleRate; }
  // The mean frequency over the edges within [from, to) seconds of the run.
  double Hertz(double from, double to) const {
    std::vector<size_t> inside;
    for (size_t edge : rising_edges) {
      const double at = double(edge - start) / kSampleRate;
      if (at >= from && at < to) inside.push_back(edge);
    }
    // One edge bounds no full period. With n edges there are n - 1 periods: edges at 0, 441 and
    // 882 give 44100 * 2 / 882 = 100 Hz.
    if (inside.size() < 2) return 0;
    return kSampleRate * double(inside.size() - 1) / double(inside.back() - inside.front());
  }
};

// Reads the data as one channel of 16-bit little-endian samples after a 44-byte header, which must
// be there.
std::vector<SoundRun> SoundRuns(const std::string& wav) {
  constexpr size_t kHeader = 44;
  constexpr size_t kSilenceSamples = 200;  // about 5 ms
  constexpr int kQuiet = 100;
  std::vector<SoundRun> runs;
  size_t quiet_since = 0;
  bool in_run = false;
  int16_t previous = 0;
  const size_t count = (wav.size() - kHeader) / 2;
  for (size_t i = 0; i < count; ++i) {
    const auto low = static_cast<uint8_t>(wav[kHeader + 2 * i]);
    const auto high = static_cast<uint8_t>(wav[kHeader + 2 * i + 1]);
    const auto sample = static_cast<int16_t>(low | high << 8);
    if (std::abs(sample) > kQuiet) {
      if (!in_run) runs.push_back({.start = i, .end = i, .rising_edges = {}});
      in_run = true;
      // One past the last loud sample. If that was sample 999, the run closes at sample 1200 but
      // its end stays 1000, so the silence adds nothing to its length.
      quiet_since = i + 1;
      runs.back().end = i + 1;
      if (previous <= 0 && sample > 0) runs.back().rising_edges.push_back(i);
    } else if (in_run && i - quiet_since >= kSilenceSamples) {
      in_run = false;
    }
    // Zeros are passed over, so a wave that goes from + to 0 and back to + counts no false edge.
    if (sample != 0) previous = sample;
  }
  return runs;
}

// The program copied into a fresh folder beside a stand-in menu program, with the built
// question files as its data.
class TunequizInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "bin");
    fs::copy_file(TmuxSession::Program("tunequiz"), folder_ / "bin" / "tunequiz");
    const fs::path menu = folder_ / "bin" / "HUBSTART";
    std::ofstream(menu) << "#!/bin/sh\necho STAND-IN MENU STARTED\n";
    // A file made by ofstream has no execute permission, which the script needs to be started.
    fs::permissions(menu, fs::perms::owner_all);
  }

  fs::path DataFolder() const {
    return TmuxSession::Program("tunequiz").parent_path().parent_path() / "share" / "quarvel";
  }

  TempFolder temp_;
  // Must stay below temp_: members are initialised in the order of declaration, and this refers to
  // temp_'s path.
  const fs::path& folder_ = temp_.path();
};

TEST_F(TunequizInTerminal, FromTheTitleToTheFirstQuestionAndFromEscToTheMenuProgram) {
  const fs::path wav = folder_ / "sound.wav";
  // The sound setting given here takes the place of the "off" that TmuxSession would otherwise
  // add.
  TmuxSession session({.command = {(folder_ / "bin" / "tunequiz").string()},
                       .environment = {{"QUARVEL_SEED", "11"},
                                       {"QUARVEL_SOUND", "wav:" + wav.string()},
                                       {"QUARVEL_DATA", DataFolder().string()}},
                       .working_folder = folder_});
  const std::string press_a_key = Doubled("press a key");
  ASSERT_TRUE(session.WaitForText(press_a_key));
  EXPECT_EQ(Trimmed(Cells(session.Row(5))), "Platterama");
  EXPECT_EQ(Trimmed(Cells(session.Row(16))), "Quarvel");
  session.SendKeys({"Space"});
  for (const char* page : {"Welcome to an", "Please note that", "Also... you can"}) {
    // The page's own words are awaited first: the prompt is the same on each page, so one left
    // from the page before would match at once.
    ASSERT_TRUE(session.WaitForText(Doubled(page))) << page;
    ASSERT_TRUE(session.WaitForText(press_a_key));
    session.SendKeys({"Space"});
  }
  ASSERT_TRUE(session.WaitForText(Doubled("Try to Remember!")));
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText(Doubled("Please select (A/B/Q)...")));
  // After the menu's warble, so that the tune's first note stands apart from it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  session.SendKeys({"a"});
  ASSERT_TRUE(session.WaitForText(Doubled("PLATTERAMA I: POP AND ROCK")));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // a few notes of its tune
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText(press_a_key));
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText(Doubled("Select (number) or <ESC> to quit")));

  EXPECT_EQ(Trimmed(Cells(session.Row(2))), ":              Platterama              :");
  EXPECT_EQ(Trimmed(Cells(session.Row(5))), "Platterama I");
  EXPECT_EQ(Cells(session.Row(21)).substr(4, 26), "Question # 1 of 95  Score ");
  const ShippedSet shipped = ReadShippedSet(DataFolder() / "tunequiz.i");
  const std::string question = Trimmed(Cells(session.Row(9)));
  ASSERT_TRUE(shipped.answers.count(question)) << question;
  int wrong_choice = 0;
  // The choices stand on rows 11, 13, 15, 17 and 19. The loop stops at the first that is not the
  // answer: choice 1, or 2 when 1 is right.
  for (int k = 1; k <= 5 && wrong_choice == 0; ++k) {
    const std::string line = Trimmed(Cells(session.Row(9 + 2 * k)));
    ASSERT_EQ(line.substr(0, 3), std::to_string(k) + ") ");
    if (line.substr(3) != shipped.answers.at(question)) wrong_choice = k;
  }
  session.SendKeys({std::to_string(wrong_choice)});
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the buzz
  EXPECT_EQ(Trimmed(Cells(session.Row(9 + 2 * wrong_choice))), "");

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText(Doubled("YOU HAVEN'T TAKEN THE QUIZ YET!")));
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText(Doubled("Would you like to play again?")));
  session.SendKeys({"n"});
  ASSERT_TRUE(session.WaitForText(Doubled("BYE FOR NOW!")));
  // Not doubled, unlike the quiz's own screens: the script's echo writes ordinary terminal text.
  ASSERT_TRUE(session.WaitForText("STAND-IN MENU STARTED", std::chrono::milliseconds(10000)));
  EXPECT_NE(session.Capture().find(Doubled("Returning to Quarvel")), std::string::npos);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);

  // The sound as written: the file tune's first notes, then the buzz of the wrong choice.
  const std::vector<SoundRun> runs = SoundRuns(ReadAll(wav));
  // A pitch of 36 means 15840 / 36 = 440 Hz, accepted within 4.4 Hz; a length of 8 at scale 16
  // means 8 ticks, about 0.44 s, accepted within 4 ms.
  auto matches_note = [&](const SoundRun& run, const std::pair<int, int>& note) {
    const double hertz = std::round(15840.0 / note.first);
    const double seconds = note.second * shipped.length_scale / 16 * kTickSeconds;
    return std::abs(run.Hertz(0, 1e9) - hertz) < hertz * 0.01 &&
           std::abs(run.Seconds() - seconds) < 0.004;
  };
  // runs.size() stands for "not found". Three notes in a row must match, so that one stray sound
  // of the right pitch and length is not taken for the tune.
  size_t tune_start = runs.size();
  for (size_t i = 0; i + 3 <= runs.size() && tune_start == runs.size(); ++i) {
    if (matches_note(runs[i], shipped.notes[0]) && matches_note(runs[i + 1], shipped.notes[1]) &&
        matches_note(runs[i + 2], shipped.notes[2])) {
      tune_start = i;
    }
  }
  ASSERT_LT(tune_start, runs.size()) << "the file tune's first three notes";
  const auto buzz = std::find_if(runs.begin() + static_cast<long>(tune_start), runs.end(),
                                 [](const SoundRun& run) { return run.Hertz(0, 1e9) < 60; });
  ASSERT_NE(buzz, runs.end());
  EXPECT_NEAR(buzz->Seconds(), 10 * kTickSeconds, 0.004);
  // Only the first and last of the ten ticks are measured, to show the pitch falling from 59 to 50
  // Hz. A tick holds only about three periods, hence the tolerance of 1 Hz.
  EXPECT_NEAR(buzz->Hertz(0, kTickSeconds), 59, 1);
  EXPECT_NEAR(buzz->Hertz(9 * kTickSeconds, 10 * kTickSeconds), 50, 1);
}

}  // namespace
}  // namespace quarvel::e2e
