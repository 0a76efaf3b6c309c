#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/sdl_module/sdl_module.h"
#include "console/startup/sdl_module_loader.h"
#include "tests/console/sound/wav_reader.h"
#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the probe (a copy in a fresh folder, so the programs next to it are the test's own)
// through the shell line `script`, in which PROBE stands for the probe.
class RunMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(QUARVEL_BUILD_DIR) / "tests" / "run_main_probe", probe_);
  }

  Outcome Shell(std::string script) {
    for (size_t at; (at = script.find("PROBE")) != std::string::npos;) {
      script.replace(at, 5, probe_.string());
    }
    const std::string line =
        "cd '" + folder_.path().string() + "' && { " + script + "; } >out.txt 2>err.txt";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder_.Read("out.txt"),
            folder_.Read("err.txt")};
  }

  Outcome Headless(const std::string& command, const std::string& input = "") {
    folder_.Write("in.bin", input);
    return Shell("QUARVEL_DISPLAY=headless QUARVEL_SOUND=off PROBE " + command + " <in.bin");
  }

  // The probe from here on as a program is installed: in a folder of programs, with the
  // SDL module where a program looks for it.
  void InstallProbeWithTheModule() {
    const fs::path programs = folder_.path() / "bin";
    const fs::path modules = (programs / QUARVEL_MODULE_DIR_FROM_BIN).lexically_normal();
    fs::create_directories(programs);
    fs::create_directories(modules);
    fs::copy_file(probe_, programs / "probe");
    fs::create_symlink(QUARVEL_SDL_MODULE, modules / kSdlModuleFile);
    probe_ = programs / "probe";
  }

  // The window display on an X display that nobody serves.
  Outcome WindowOnAnUnreachableDisplay() {
    // The leak checker of a sanitizer build would add its own note on the suppression it used.
    return Shell(
        "unset WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER; LSAN_OPTIONS=print_suppressions=0 "
        "DISPLAY=:9999 QUARVEL_DISPLAY=window QUARVEL_SOUND=off PROBE end </dev/null");
  }

  TempFolder folder_;
  fs::path probe_ = folder_.path() / "probe";
};

TEST_F(RunMainTest, EndIsASuccess) {
  const Outcome run = Headless("end");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST_F(RunMainTest, ErrorReportIsOneLineNamingTheProgram) {
  const Outcome run = Headless("fail");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "probe: subject: reason\n");
}

// A failure of the standard library is the same one line, in words, not its exception.
TEST_F(RunMainTest, StandardExceptionsBecomeTheErrorReport) {
  const std::pair<const char*, const char*> cases[] = {
      {"'out of memory'", "probe: out of memory\n"},
      {"'out of range'", "probe: internal error\n"},
      {"filesystem", "probe: /nonexistent/x: No such file or directory\n"},
  };
  for (const auto& [command, report] : cases) {
    const Outcome run = Headless(command);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, report) << command;
  }
}

TEST_F(RunMainTest, BadSettingIsOneLine) {
  const Outcome run = Shell("QUARVEL_SOUND=loud PROBE end </dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "probe: QUARVEL_SOUND: \"loud\" is not auto, off or wav:PATH\n");
}

TEST_F(RunMainTest, TerminalDisplayNeedsATerminal) {
  const Outcome run = Shell("QUARVEL_SOUND=off PROBE end </dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "probe: standard input: not a terminal\n");
}

TEST_F(RunMainTest, WindowWithoutAReachableDisplayIsOneLine) {
  InstallProbeWithTheModule();
  const Outcome run = WindowOnAnUnreachableDisplay();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("probe: window: no display")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(RunMainTest, WindowWithoutItsModuleIsOneLine) {
  const Outcome run = WindowOnAnUnreachableDisplay();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("probe: window: the display cannot be loaded: ")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Without the recommended SDL library the window display names what to install.
TEST(WindowModuleReportTest, NamesTheMissingPackage) {
  const std::string library = QUARVEL_SDL_LIBRARY;
  const std::string package = QUARVEL_SDL_PACKAGE;
  ASSERT_FALSE(library.empty()) << "the build found no SDL library";
  const std::string report =
      WindowModuleReport("/usr/lib/quarvel/quarvel-sdl.so: " + library +
                         ": cannot open shared object file: No such file or directory");
  EXPECT_EQ(report, package.empty()
                        ? "window: the display needs " + library + ", which is not installed"
                        : "window: the display needs the package " + package + " (" + library +
                              "), which is not installed");
  const std::string other = "/usr/lib/quarvel/quarvel-sdl.so: invalid ELF header";
  EXPECT_EQ(WindowModuleReport(other), "window: the display cannot be loaded: " + other);
}

TEST_F(RunMainTest, ReplacedByAProgramFromItsOwnFolder) {
  const fs::path standin =
      folder_.Write("STANDIN", "#!/bin/sh\necho \"started with $# arguments\"\nexit 7\n");
  fs::permissions(standin, fs::perms::owner_all);
  const Outcome run = Headless("replace STANDIN");
  EXPECT_EQ(run.status, 7);
  EXPECT_EQ(run.out, "started with 0 arguments\n");
}

TEST_F(RunMainTest, TheNextProgramDoesNotWriteOverTheRecording) {
  const fs::path standin = folder_.Write("STANDIN", "#!/bin/sh\necho \"$QUARVEL_SOUND\"\n");
  fs::permissions(standin, fs::perms::owner_all);
  const Outcome recorded =
      Shell("QUARVEL_DISPLAY=headless QUARVEL_SOUND=wav:run.wav PROBE replace STANDIN </dev/null");
  EXPECT_EQ(recorded.out, "off\n");
  const Outcome played =
      Shell("QUARVEL_DISPLAY=headless QUARVEL_SOUND=auto PROBE replace STANDIN </dev/null");
  EXPECT_EQ(played.out, "auto\n");
}

TEST_F(RunMainTest, ProgramThatCannotStartIsReported) {
  EXPECT_EQ(Headless("replace NOSUCH").err, "probe: NOSUCH: cannot start: not found\n");
  folder_.Write("BROKEN", "not a program");
  fs::permissions(folder_.path() / "BROKEN", fs::perms::owner_all);
  const Outcome run = Headless("replace BROKEN");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "probe: BROKEN: cannot start: Exec format error\n");
}

TEST_F(RunMainTest, NextProgramThatIsAFolderOrNotExecutableIsReportedAsSuch) {
  fs::create_directory(folder_.path() / "FOLDER");
  folder_.Write("PLAIN", "#!/bin/sh\n");
  fs::permissions(folder_.path() / "PLAIN", fs::perms::owner_read | fs::perms::owner_write);
  const Outcome folder = Headless("replace FOLDER");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "probe: FOLDER: cannot start: " + (folder_.path() / "FOLDER").string() +
                            " is a folder\n");
  EXPECT_EQ(Headless("replace PLAIN").err,
            "probe: PLAIN: cannot start: " + (folder_.path() / "PLAIN").string() +
                " is not executable\n");
}

// Between the two programs the terminal is in its ordinary mode: its Ctrl-\ and Ctrl-Z must
// do nothing there, so the next program starts with SIGQUIT and SIGTSTP ignored.
TEST_F(RunMainTest, NextProgramStartsWithQuitAndStopIgnored) {
  const fs::path standin =
      folder_.Write("STANDIN", "#!/bin/sh\ngrep SigIgn /proc/$$/status | cut -f2\n");
  fs::permissions(standin, fs::perms::owner_all);
  const Outcome run = Headless("replace STANDIN");
  const unsigned long ignored = std::stoul(run.out, nullptr, 16);
  EXPECT_NE(ignored & (1ul << (SIGQUIT - 1)), 0u) << run.out;
  EXPECT_NE(ignored & (1ul << (SIGTSTP - 1)), 0u) << run.out;
}

// ... and once its display is up, SIGQUIT ends it in order all the same.
TEST_F(RunMainTest, HandedOverProgramStillEndsBySigquit) {
  fs::copy_file(probe_, folder_.path() / "NEXT");
  const Outcome run = Shell(
      "rm -f keys.fifo; mkfifo keys.fifo; "
      "QUARVEL_DISPLAY=headless QUARVEL_SOUND=off PROBE replace NEXT <keys.fifo & "
      "pid=$!; exec 3>keys.fifo; sleep 0.5; kill -QUIT $pid; sleep 0.5; kill -TERM $pid "
      "2>/dev/null; "
      "wait $pid; echo $?; exec 3>&-");
  EXPECT_EQ(run.out, std::to_string(128 + SIGQUIT) + "\n");
}

TEST_F(RunMainTest, HeadlessKeysAreRawBytesAndTheInputsEndIsAHangUp) {
  // Esc right before a letter or digit is Alt with it, as a terminal sends Alt keys; before
  // anything else it stays Esc.
  const Outcome keys = Headless("keys", std::string("a\0H\r", 4) +
                                            "\x1bq\x1bM\x1b"
                                            "1\x1b"
                                            "0\x1b ");
  EXPECT_EQ(keys.status, 0);
  EXPECT_EQ(keys.err, "61 00:48 0d 00:10 00:32 00:78 00:81 1b ");
  const Outcome cut_short = Headless("keys", "b");
  EXPECT_EQ(cut_short.status, 128 + 1);
  EXPECT_EQ(cut_short.err, "62 ");
}

// Under a file-size limit the kernel answers the program's own write past it with SIGXFSZ as
// well as "File too large" (a sound library's shared memory asks for 64 MiB at start-up).
TEST_F(RunMainTest, OwnWritePastTheFileSizeLimitFailsWithoutEndingTheProgram) {
  folder_.Write("in.bin", "\x1b");
  const Outcome run = Shell(
      ": > big; ulimit -f 8; QUARVEL_DISPLAY=headless QUARVEL_SOUND=off PROBE grow a file "
      "<in.bin");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "File too large; 1b ");
}

TEST_F(RunMainTest, SignalsEndTheProgramWithTheWavFileComplete) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case signal : {Case{"INT", 2}, Case{"TERM", 15}, Case{"HUP", 1}, Case{"XFSZ", 25}}) {
    // The probe waits for keys on a pipe that stays open until it has ended.
    const Outcome run = Shell(
        "rm -f keys.fifo; mkfifo keys.fifo; "
        "QUARVEL_DISPLAY=headless QUARVEL_SOUND=wav:out.wav PROBE tone then wait <keys.fifo & "
        "pid=$!; exec 3>keys.fifo; sleep 0.5; kill -" +
        std::string(signal.name) + " $pid; wait $pid; echo $?; exec 3>&-");
    EXPECT_EQ(run.out, std::to_string(128 + signal.number) + "\n") << signal.name;
    const WavFile wav = ReadWav(folder_.path() / "out.wav");
    EXPECT_EQ(wav.samples.size(), 4846u) << signal.name;  // 2 ticks of 440 Hz
    EXPECT_EQ(wav.data_size, wav.samples.size() * 2) << signal.name;
  }
}

}  // namespace
}  // namespace quarvel::console
