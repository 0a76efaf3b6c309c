// SIGHUP, SIGTERM and SIGINT sent to the editor in a real terminal, while it edits and
// while it saves: the terminal's modes come back as they were, and the show file is the
// earlier one, or the new one when the save was done before the signal was seen.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "tests/console/temp_folder.h"
#include "tests/e2e/tmux_session.h"
#include "viewreel/show_file.h"

namespace quarvel::hardening {
namespace {

namespace fs = std::filesystem;
using e2e::TmuxSession;

// The shell records the terminal's modes before and after the editor, the editor's process
// id and its exit status, in the folder above the show's.
constexpr std::string_view kWrapper =
    "stty -g > ../modes.before\n"
    "\"$0\" DEMO < /dev/tty &\n"
    "echo $! > ../pid\n"
    "wait $!\n"
    "echo $? > ../status\n"
    "stty -g > ../modes.after\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Show(char mode_digit) {
  viewreel::ShowTable table;
  for (int k = 1; k <= 2; ++k) {
    table.entries[k] = {"SCREEN" + std::to_string(k), "B", std::to_string(k), "2", 4};
  }
  table.count = 2;
  return viewreel::ComposeShowFile(table, mode_digit);
}

enum class Moment { kEditing, kSaving };

struct SignalCase {
  int signal_number;
  Moment moment;
};

class SignalTest : public ::testing::TestWithParam<SignalCase> {
 protected:
  SignalTest() {
    fs::create_directory(show_folder_);
    std::ofstream(show_folder_ / "DEMO.shw", std::ios::binary) << Show('1');
  }

  // Waits for the editor's process id, written once the shell has started it.
  pid_t EditorPid() {
    const fs::path pid_file = folder_.path() / "pid";
    for (int i = 0; i < 250 && ReadAll(pid_file).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return static_cast<pid_t>(std::stol("0" + ReadAll(pid_file)));
  }

  std::string Status() { return ReadAll(folder_.path() / "status"); }

  console::TempFolder folder_;
  fs::path show_folder_ = folder_.path() / "show";
};

TEST_P(SignalTest, RestoresTheTerminalAndKeepsTheShowWhole) {
  const auto [signal_number, moment] = GetParam();
  TmuxSession session({.command = {"/bin/sh", "-c", std::string(kWrapper),
                                   TmuxSession::Program("viewreel").string()},
                       .working_folder = show_folder_});
  ASSERT_TRUE(session.WaitForText(" DEMO.SHW ")) << session.Capture();
  const pid_t editor = EditorPid();
  ASSERT_GT(editor, 0);
  if (moment == Moment::kEditing) {
    session.SendKeys({"Enter"});
    session.SendText("NEWNAM");
    ASSERT_TRUE(session.WaitForText("NEWNAM")) << session.Capture();
  } else {
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("Save and leave")) << session.Capture();
    session.SendKeys({"s"});
    ASSERT_TRUE(session.WaitForText("mode digit 1")) << session.Capture();
    session.SendKeys({"s"});
  }
  ::kill(editor, signal_number);
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();

  const std::string interrupted = std::to_string(128 + signal_number) + "\n";
  const std::string status = Status();
  const std::string show = ReadAll(show_folder_ / "DEMO.shw");
  if (moment == Moment::kEditing) {
    EXPECT_EQ(status, interrupted);
    EXPECT_EQ(show, Show('1'));
  } else {
    // The save had either not begun or was finished when the signal was seen.
    EXPECT_TRUE(status == interrupted || status == "0\n") << status;
    EXPECT_EQ(show, Show(status == "0\n" ? '0' : '1'));
  }
  const std::string modes_before = ReadAll(folder_.path() / "modes.before");
  ASSERT_FALSE(modes_before.empty()) << "the shell recorded the terminal's modes";
  EXPECT_EQ(ReadAll(folder_.path() / "modes.after"), modes_before);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(show_folder_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"DEMO.shw"}) << "no temporary file is left";
}

std::string CaseName(const SignalCase& signal_case) {
  const std::string signal_name = signal_case.signal_number == SIGHUP    ? "Hup"
                                  : signal_case.signal_number == SIGTERM ? "Term"
                                                                         : "Int";
  return signal_name + (signal_case.moment == Moment::kEditing ? "WhileEditing" : "WhileSaving");
}

void PrintTo(const SignalCase& signal_case, std::ostream* out) { *out << CaseName(signal_case); }

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalTest,
    ::testing::Values(SignalCase{SIGHUP, Moment::kEditing}, SignalCase{SIGTERM, Moment::kEditing},
                      SignalCase{SIGINT, Moment::kEditing}, SignalCase{SIGHUP, Moment::kSaving},
                      SignalCase{SIGTERM, Moment::kSaving}, SignalCase{SIGINT, Moment::kSaving}),
    [](const auto& test) { return CaseName(test.param); });

}  // namespace
}  // namespace quarvel::hardening
