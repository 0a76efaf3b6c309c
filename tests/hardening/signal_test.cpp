// SIGHUP, SIGTERM, SIGINT and the other signals that end a process sent to a program in a
// real terminal - the editor while it edits and while it saves, the quiz on its title and
// during its tune, the puzzle on its title: the terminal's modes come back as they were, and the
// editor's show file is the earlier one, or the new one when the save was done before the signal
// was seen.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"
#include "viewreel/show_file.h"

namespace quarvel::hardening {
namespace {

namespace fs = std::filesystem;
using e2e::TmuxSession;

// The shell records the terminal's modes before and after the program, the program's
// process id and its exit status, in the folder above the show's.
constexpr std::string_view kWrapper =
    "ulimit -c 0\n"
    "stty -g > ../modes.before\n"
    "\"$@\" < /dev/tty &\n"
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

bool IsFault(int signal_number) {
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    if (signal_number == fault) return true;
  }
  return false;
}

enum class Moment { kEditing, kSaving, kOnTitle, kDuringTune };

struct SignalCase {
  std::string program;
  int signal_number;
  Moment moment;
};

// A 40-column screen takes two terminal columns a cell; a letter's second one is blank.
std::string Spaced(std::string_view text) {
  std::string spaced;
  for (char c : text) spaced += std::string{c, ' '};
  spaced.pop_back();  // the last one is trimmed off a captured row
  return spaced;
}

// Brings the program to the moment; the editor starts on its list, the others on their
// titles.
void Reach(TmuxSession& session, const SignalCase& signal_case) {
  switch (signal_case.moment) {
    case Moment::kEditing:
      session.SendKeys({"Enter"});
      session.SendText("NEWNAM");
      ASSERT_TRUE(session.WaitForText("NEWNAM")) << session.Capture();
      return;
    case Moment::kSaving:
      session.SendKeys({"Escape"});
      ASSERT_TRUE(session.WaitForText("Save and leave")) << session.Capture();
      session.SendKeys({"s"});
      ASSERT_TRUE(session.WaitForText("mode digit 1")) << session.Capture();
      session.SendKeys({"s"});
      return;
    case Moment::kOnTitle:
      return;
    case Moment::kDuringTune:
      // The title and three pages of instructions each take a key.
      for (int page = 0; page < 4; ++page) {
        session.SendKeys({"Space"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      ASSERT_TRUE(session.WaitForText(Spaced("Try to Remember!"))) << session.Capture();
      return;
  }
}

std::string FirstScreenText(const std::string& program) {
  if (program == "viewreel") return " DEMO.SHW ";
  return Spaced(program == "tunequiz" ? "A music quiz" : "LETTERMIXER #2");
}

class SignalTest : public ::testing::TestWithParam<SignalCase> {
 protected:
  SignalTest() {
    fs::create_directory(show_folder_);
    std::ofstream(show_folder_ / "DEMO.shw", std::ios::binary) << Show('1');
  }

  // Waits for the program's process id, written once the shell has started it.
  pid_t ProgramPid() {
    const fs::path pid_file = folder_.path() / "pid";
    for (int i = 0; i < 250 && ReadAll(pid_file).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return static_cast<pid_t>(std::stol("0" + ReadAll(pid_file)));
  }

  std::string Status() { return ReadAll(folder_.path() / "status"); }

  TempFolder folder_;
  fs::path show_folder_ = folder_.path() / "show";
};

TEST_P(SignalTest, RestoresTheTerminalAndKeepsTheShowWhole) {
  const SignalCase& signal_case = GetParam();
  std::vector<std::string> command = {"/bin/sh", "-c", std::string(kWrapper), "sh",
                                      TmuxSession::Program(signal_case.program).string()};
  if (signal_case.program == "viewreel") command.push_back("DEMO");
  std::map<std::string, std::string> environment;
  // A sanitizer would take a fault for a report of its own and keep the program's handler out.
  if (IsFault(signal_case.signal_number)) {
    environment["ASAN_OPTIONS"] =
        "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
  }
  TmuxSession session(
      {.command = command, .environment = environment, .working_folder = show_folder_});
  ASSERT_TRUE(session.WaitForText(FirstScreenText(signal_case.program))) << session.Capture();
  const pid_t program = ProgramPid();
  ASSERT_GT(program, 0);
  Reach(session, signal_case);
  if (HasFatalFailure()) return;
  ::kill(program, signal_case.signal_number);
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();

  const std::string interrupted = std::to_string(128 + signal_case.signal_number) + "\n";
  const std::string status = Status();
  const std::string show = ReadAll(show_folder_ / "DEMO.shw");
  if (signal_case.moment == Moment::kSaving) {
    // The save had either not begun or was finished when the signal was seen.
    EXPECT_TRUE(status == interrupted || status == "0\n") << status;
    EXPECT_EQ(show, Show(status == "0\n" ? '0' : '1'));
  } else {
    EXPECT_EQ(status, interrupted);
    EXPECT_EQ(show, Show('1'));
  }
  const std::string modes_before = ReadAll(folder_.path() / "modes.before");
  ASSERT_FALSE(modes_before.empty()) << "the shell recorded the terminal's modes";
  EXPECT_EQ(ReadAll(folder_.path() / "modes.after"), modes_before);
  EXPECT_EQ(session.Query("#{keypad_cursor_flag}#{keypad_flag}"), "00") << "keypad mode is off";
  EXPECT_EQ(session.Query("#{alternate_on}"), "0") << "the terminal's ordinary screen";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(show_folder_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"DEMO.shw"}) << "no temporary file is left";
}

// Every signal whose default ends the process; the faults sent from outside take their own
// course once the terminal is given back.
constexpr std::pair<int, std::string_view> kSignalNames[] = {
    {SIGHUP, "Hup"},   {SIGTERM, "Term"}, {SIGINT, "Int"},   {SIGQUIT, "Quit"}, {SIGUSR1, "Usr1"},
    {SIGALRM, "Alrm"}, {SIGPWR, "Pwr"},   {SIGSEGV, "Segv"}, {SIGABRT, "Abrt"}, {SIGBUS, "Bus"},
    {SIGFPE, "Fpe"},   {SIGILL, "Ill"},   {SIGTRAP, "Trap"}, {SIGSYS, "Sys"},
};

std::string CaseName(const SignalCase& signal_case) {
  std::string_view signal_name;
  for (const auto& [number, name] : kSignalNames) {
    if (number == signal_case.signal_number) signal_name = name;
  }
  constexpr std::string_view kMoments[] = {"WhileEditing", "WhileSaving", "OnTitle", "DuringTune"};
  return signal_case.program + std::string(signal_name) +
         std::string(kMoments[static_cast<int>(signal_case.moment)]);
}

std::vector<SignalCase> SignalCases() {
  std::vector<SignalCase> cases;
  for (int signal_number : {SIGHUP, SIGTERM, SIGINT}) {
    for (const auto& [program, moment] :
         {std::pair{"viewreel", Moment::kEditing}, std::pair{"viewreel", Moment::kSaving},
          std::pair{"tunequiz", Moment::kOnTitle}, std::pair{"tunequiz", Moment::kDuringTune},
          std::pair{"letmix2", Moment::kOnTitle}}) {
      cases.push_back({program, signal_number, moment});
    }
  }
  for (int signal_number : {SIGQUIT, SIGUSR1, SIGALRM, SIGPWR, SIGSEGV, SIGABRT}) {
    cases.push_back({"viewreel", signal_number, Moment::kEditing});
    cases.push_back({"tunequiz", signal_number, Moment::kDuringTune});
  }
  for (int signal_number : {SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
    cases.push_back({"letmix2", signal_number, Moment::kOnTitle});
  }
  return cases;
}

void PrintTo(const SignalCase& signal_case, std::ostream* out) { *out << CaseName(signal_case); }

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::ValuesIn(SignalCases()),
                         [](const auto& test) { return CaseName(test.param); });

}  // namespace
}  // namespace quarvel::hardening
