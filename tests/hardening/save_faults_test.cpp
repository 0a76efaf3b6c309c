// Saving a show when the file system refuses: the earlier show file stays byte for byte,
// no temporary file is left, and the editor shows the platform's report naming the show
// file until a key, then the list again. Each case runs the editor in a child process,
// where the fault is set up.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/runtime/keys.h"
#include "console/scripted/scripted_console.h"
#include "gtest/gtest.h"
#include "tests/temp_folder.h"
#include "viewreel/editor_state.h"
#include "viewreel/list_screen.h"
#include "viewreel/show_file.h"
#include "viewreel/startup.h"

namespace quarvel::viewreel {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr std::string_view kShowName = "DEMO";
constexpr std::string_view kShowFile = "DEMO.shw";

// What the child saw when the editor had ended.
struct Report {
  std::string skip{};      // why the fault cannot be set up here
  std::string outcome{};   // "keys used up", "ended", "failed: <report>", ...
  std::string shown{};     // the notice's row 12 while the editor waited for a key
  bool list_back = false;  // the list's text came back after the key
  std::string show_bytes{};
  mode_t show_mode = 0;
  std::vector<std::string> names{};  // the folder's entries
};

std::string Serialise(const Report& report) {
  std::string text;
  auto add = [&](std::string_view part) { text += std::to_string(part.size()) + ":" += part; };
  add(report.skip);
  add(report.outcome);
  add(report.shown);
  add(report.list_back ? "1" : "0");
  add(report.show_bytes);
  add(std::to_string(report.show_mode));
  for (const std::string& name : report.names) add(name);
  return text;
}

Report Deserialise(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t colon = text.find(':');
    const std::size_t length = std::stoul(std::string(text.substr(0, colon)));
    parts.emplace_back(text.substr(colon + 1, length));
    text.remove_prefix(colon + 1 + length);
  }
  if (parts.size() < 6) return {.outcome = "no report from the child"};
  return {.skip = parts[0],
          .outcome = parts[1],
          .shown = parts[2],
          .list_back = parts[3] == "1",
          .show_bytes = parts[4],
          .show_mode = static_cast<mode_t>(std::stoul(parts[5])),
          .names = {parts.begin() + 6, parts.end()}};
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The earlier show: three complete entries, saved with mode digit 1 so that a save with S
// (mode 0) would change it.
std::string EarlierShow() {
  ShowTable table;
  for (int k = 1; k <= 3; ++k) {
    table.entries[k] = {"SCREEN" + std::to_string(k), "A", std::to_string(k), "1", 4};
  }
  table.count = 3;
  return ComposeShowFile(table, '1');
}

// How a case breaks the file system: before the editor starts, and between loading the
// show and the keys that save it. A fault that changes the show file makes the save ask
// before replacing it.
struct Fault {
  std::function<std::optional<std::string>(const fs::path& folder)> before_start{};
  std::function<void(const fs::path& folder)> before_save = [](const fs::path&) {};
  bool changes_the_show = false;
};

std::string ScreenText(console::HeadlessConsole& headless) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += headless.RowText(row);
  return text;
}

std::string Trimmed(const std::string& row) {
  const std::size_t first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// Saves with S, answers Y where the save asks, and presses a key at the report.
void RunEditor(const fs::path& folder, const Fault& fault, Report& report) {
  console::HeadlessSetup setup;
  setup.program_name = "viewreel";
  setup.command_text = std::string(kShowName);
  setup.current_folder = folder;
  setup.data_folder = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";
  setup.data_file_names = {"viewreel.wnd"};
  console::HeadlessConsole headless(std::move(setup));
  headless.AddKeys({console::kKeyEsc, "s", "s"});
  if (fault.changes_the_show) headless.AddKeys({"y"});
  headless.AddKeys({"x"});
  Viewreel v(headless.console());
  std::string list;
  try {
    StartUp(v);
    OpenListScreen(v);
    list = ScreenText(headless);
    fault.before_save(folder);
    RunKeyLoop(v);
    report.outcome = "returned";
  } catch (const console::ProgramEnded&) {
    report.outcome = "ended";
  } catch (const console::PlatformError& error) {
    report.outcome = "failed: " + error.message;
  } catch (const console::ScriptExhausted&) {
    report.outcome = "keys used up";
  }
  const std::vector<std::string> shown = headless.PresentedRowHistory(12);
  for (const std::string& row : shown) {
    if (row.find(kShowFile) != std::string::npos) report.shown = Trimmed(row);
  }
  report.list_back = !list.empty() && ScreenText(headless) == list;
}

void ReportOn(const fs::path& folder, Report& report) {
  const fs::path show = folder / kShowFile;
  struct stat status {};
  if (::stat(show.c_str(), &status) == 0) report.show_mode = status.st_mode & 07777;
  // The owner may read its own file again; the mode was taken first.
  ::chmod(show.c_str(), report.show_mode | S_IRUSR);
  if (fs::is_regular_file(show)) report.show_bytes = ReadAll(show);
  for (const auto& entry : fs::directory_iterator(folder)) {
    report.names.push_back(entry.path().filename().string());
  }
}

// Runs the editor in a child process with the fault set up there.
Report SaveUnderFault(const fs::path& folder, const Fault& fault) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {.outcome = "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    Report report;
    if (const std::optional<std::string> skip = fault.before_start(folder)) {
      report.skip = *skip;
    } else {
      RunEditor(folder, fault, report);
      ReportOn(folder, report);
    }
    const std::string text = Serialise(report);
    (void)!::write(pipe_ends[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  return Deserialise(text);
}

bool IsRoot() { return ::geteuid() == 0; }

// A mount namespace of the child's own, so that its mounts vanish with it.
std::optional<std::string> PrivateMounts() {
  if (!IsRoot()) return "mounting needs root";
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("no private mount namespace: ") + std::strerror(errno);
  }
  return std::nullopt;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes until the file system has no room left.
void FillUp(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  const std::string block(512, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // The last byte that may still fit where a block did not.
  [[maybe_unused]] const ssize_t last = ::write(fd, "x", 1);
  ::close(fd);
}

// As root, permissions do not stop anything: the editor runs as nobody, who owns the folder
// and the show.
std::optional<std::string> RunAsNobody(const fs::path& folder) {
  if (!IsRoot()) return std::nullopt;
  const bool dropped = ::chown(folder.c_str(), kNobody, kNobody) == 0 &&
                       ::chown((folder / kShowFile).c_str(), kNobody, kNobody) == 0 &&
                       ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
  if (!dropped) return std::string("cannot run as nobody: ") + std::strerror(errno);
  return std::nullopt;
}

std::optional<std::string> SmallFileSystem(const fs::path& folder, const char* options) {
  if (auto skip = PrivateMounts()) return skip;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) {
    return std::string("no tmpfs: ") + std::strerror(errno);
  }
  WriteFile(folder / kShowFile, EarlierShow());
  return std::nullopt;
}

struct FaultCase {
  std::string name{};
  Fault fault{};
  std::string reason{};                    // the report on screen, after "DEMO.shw: "
  std::vector<std::string> names_after{};  // the folder's entries after the failed save
  std::string show_after = EarlierShow();
  mode_t mode_after = 0644;
};

std::vector<FaultCase> FaultCases() {
  const std::string show(kShowFile);
  return {
      {.name = "FileSizeLimit",
       .fault = {.before_start = [](const fs::path&) -> std::optional<std::string> {
         const rlimit limit{.rlim_cur = 50, .rlim_max = 50};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         std::signal(SIGXFSZ, SIG_IGN);
         return std::nullopt;
       }},
       .reason = "File too large",
       .names_after = {show}},
      {.name = "FullFileSystem",
       .fault = {.before_start = [](const fs::path& folder) -> std::optional<std::string> {
         if (auto skip = SmallFileSystem(folder, "size=16k")) return skip;
         FillUp(folder / "FILLER");
         return std::nullopt;
       }},
       .reason = "No space left on device",
       .names_after = {show, "FILLER"}},
      // No new file fits, while the show's own blocks would take the new bytes: the show
      // must not be written in place for that.
      {.name = "InodeTableFull",
       .fault = {.before_start = [](const fs::path& folder) -> std::optional<std::string> {
         return SmallFileSystem(folder, "size=64k,nr_inodes=2");
       }},
       .reason = "cannot create a file in its folder: No space left on device",
       .names_after = {show}},
      {.name = "ReadOnlyFolder",
       .fault = {.before_start = [](const fs::path& folder) -> std::optional<std::string> {
         // A folder without write permission only makes the save write the file in place:
         // a read-only mount refuses both.
         if (auto skip = PrivateMounts()) return skip;
         if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                 0) {
           return std::string("no read-only bind mount: ") + std::strerror(errno);
         }
         return std::nullopt;
       }},
       .reason = "Read-only file system",
       .names_after = {show}},
      {.name = "ShowFileBecameUnreadable",
       .fault = {.before_start = RunAsNobody,
                 .before_save =
                     [](const fs::path& folder) { ::chmod((folder / kShowFile).c_str(), 0); },
                 .changes_the_show = true},
       .reason = "Permission denied",
       .names_after = {show},
       .mode_after = 0},
      {.name = "FolderInTheShowFilesPlace",
       .fault = {.before_start = [](const fs::path&) { return std::optional<std::string>(); },
                 .before_save =
                     [](const fs::path& folder) {
                       fs::remove(folder / kShowFile);
                       fs::create_directory(folder / kShowFile);
                     },
                 .changes_the_show = true},
       .reason = "access denied",
       .names_after = {show},
       .show_after = "",
       .mode_after = 0755},
  };
}

void PrintTo(const FaultCase& fault_case, std::ostream* out) { *out << fault_case.name; }

class SaveFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFaultTest, KeepsTheEarlierShowAndTheEditorReportsTheFailure) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  folder.Write(std::string(kShowFile), EarlierShow());
  const Report report = SaveUnderFault(folder.path(), GetParam().fault);
  if (!report.skip.empty()) GTEST_SKIP() << report.skip;
  EXPECT_EQ(report.outcome, "keys used up") << "the editor goes on after the key";
  EXPECT_EQ(report.shown, std::string(kShowFile) + ": " + GetParam().reason);
  EXPECT_TRUE(report.list_back);
  EXPECT_EQ(report.show_bytes, GetParam().show_after);
  EXPECT_EQ(report.show_mode, GetParam().mode_after);
  std::vector<std::string> names = report.names;
  std::ranges::sort(names);
  EXPECT_EQ(names, GetParam().names_after) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(FaultCases()),
                         [](const auto& test) { return test.param.name; });

// The same save without a fault replaces the file, so the cases above test the fault.
TEST(SaveWithoutFault, ReplacesTheShow) {
  TempFolder folder;
  folder.Write(std::string(kShowFile), EarlierShow());
  const Report report = SaveUnderFault(folder.path(), {.before_start = [](const fs::path&) {
                                         return std::optional<std::string>();
                                       }});
  EXPECT_EQ(report.outcome, "ended");
  std::string expected = EarlierShow();
  expected[expected.size() - 3] = '0';
  EXPECT_EQ(report.show_bytes, expected);
  EXPECT_EQ(report.names, std::vector<std::string>{std::string(kShowFile)});
}

}  // namespace
}  // namespace quarvel::viewreel
