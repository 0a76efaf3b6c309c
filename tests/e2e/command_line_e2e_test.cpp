// The programs' command lines: --help and --version, and names beyond ASCII, which come in
// the user's locale and are UTF-8 on the disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel" / "samples";

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Runs a program in `folder`, with nothing on standard input and its output in files: no
// terminal at all, as when a shell script asks.
ProgramRun RunProgram(const TempFolder& folder, const std::string& program,
                      const std::string& argument) {
  const fs::path out = fs::temp_directory_path() / ("quarvel-out-" + std::to_string(getpid()));
  const fs::path err = out.string() + ".err";
  const std::string line = "cd '" + folder.path().string() + "' && '" +
                           TmuxSession::Program(program).string() + "' " + argument +
                           " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(line.c_str());
  ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ""};
  std::ifstream out_file(out), err_file(err);
  run.out.assign(std::istreambuf_iterator<char>(out_file), {});
  run.err.assign(std::istreambuf_iterator<char>(err_file), {});
  fs::remove(out);
  fs::remove(err);
  return run;
}

class HelpAndVersion : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpAndVersion, AreTheWholeCommandLineAndTouchNothing) {
  const std::string& program = GetParam();
  TempFolder folder;
  const ProgramRun help = RunProgram(folder, program, "--help");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with(program + " " QUARVEL_VERSION ": the Quarvel ")) << help.out;
  EXPECT_NE(help.out.find("\nUsage: " + program), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\nKeys: "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("QUARVEL_DISPLAY=terminal|window|headless"), std::string::npos);
  EXPECT_TRUE(help.out.ends_with("\nManual: man 6 " + program + "\n")) << help.out;

  const ProgramRun version = RunProgram(folder, program, "--version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, program + " (Quarvel) " QUARVEL_VERSION "\n");
  EXPECT_TRUE(folder.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpAndVersion,
                         ::testing::Values("HUBSTART", "viewreel", "tunequiz", "letmix2"));

// Anything but the whole command line "--help" stays the show name.
TEST(CommandLineE2e, AnOptionLikeShowNameIsStillAShowName) {
  TempFolder folder;
  TmuxSession session({.command = {TmuxSession::Program("viewreel").string(), "--Help2"},
                       .working_folder = folder.path()});
  ASSERT_TRUE(session.WaitForText(" --HELP2.SHW ")) << session.Capture();
}

class AccentedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* screen :
         {"WELCOME.SCN", "KEYS.SCN", "HOWTO01.SCN", "HOWTO02.SCN", "THEEND.SCN"}) {
      fs::copy_file(kSamples / screen, folder_.path() / screen);
    }
  }
  TmuxSession Viewreel(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TmuxSession::Program("viewreel").string());
    return TmuxSession({.command = arguments, .working_folder = folder_.path()});
  }
  static void SaveAndLeave(TmuxSession& session) {
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("Save and leave")) << session.Capture();
    session.SendKeys({"s"});
    ASSERT_TRUE(session.WaitForText("mode digit 1")) << session.Capture();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  }

  TempFolder folder_;
};

// `viewreel café` and "café" typed at the prompt open one file, café.shw on the disk.
TEST_F(AccentedNames, CommandLineAndPromptNameTheSameUtf8File) {
  fs::copy_file(kSamples / "SAMPLE.shw", folder_.path() / "caf\xC3\xA9.shw");
  {
    TmuxSession session = Viewreel({"caf\xC3\xA9"});
    ASSERT_TRUE(session.WaitForText(" CAF\xC3\xA9.SHW ")) << session.Capture();
    EXPECT_NE(session.Row(7).find("WELCOME"), std::string::npos) << session.Capture();
  }
  TmuxSession session = Viewreel({});
  ASSERT_TRUE(session.WaitForText("automatically be added).")) << session.Capture();
  session.SendText("caf\xC3\xA9");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText(" caf\xC3\xA9.SHW ")) << session.Capture();
  EXPECT_NE(session.Row(11).find("THEEND"), std::string::npos) << session.Capture();
  SaveAndLeave(session);
  std::vector<std::string> shows;
  for (const std::string& name : folder_.Names()) {
    if (name.ends_with(".shw")) shows.push_back(name);
  }
  EXPECT_EQ(shows, std::vector<std::string>{"caf\xC3\xA9.shw"});
}

// A new show named on the command line is saved under its UTF-8 name, in capitals but for
// the accented letters.
TEST_F(AccentedNames, ANewShowIsSavedUnderItsUtf8Name) {
  TmuxSession session = Viewreel({"\xC3\xA9t\xC3\xA9"});  // été
  ASSERT_TRUE(session.WaitForText(" \xC3\xA9T\xC3\xA9.SHW ")) << session.Capture();
  session.SendKeys({"Enter"});
  session.SendText("welcome");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("WELCOME")) << session.Capture();
  SaveAndLeave(session);
  EXPECT_TRUE(folder_.Exists("\xC3\xA9T\xC3\xA9.shw"));
}

// A character that the PC lacks makes the name one that DOS refuses.
TEST_F(AccentedNames, ACharacterThePcLacksIsAFileNameError) {
  TmuxSession session = Viewreel({"Dvo\xC5\x99\xC3\xA1k"});  // Dvořák
  ASSERT_TRUE(session.WaitForText("Filename error (DVO?\xC3\xA1K), please retry"))
      << session.Capture();
}

}  // namespace
}  // namespace quarvel::e2e
