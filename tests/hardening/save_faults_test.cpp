// Saving a show when the file system refuses: the earlier show file stays byte for byte,
// no temporary file is left, and the program ends with the platform's report naming the
// show file. Each case runs the editor in a child process, where the fault is set up.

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
  std::string skip{};     // why the fault cannot be set up here
  std::string outcome{};  // "ended", "failed: <report>", or what else stopped the editor
  std::string show_bytes{};
  mode_t show_mode = 0;
  std::vector<std::string> names{};  // the folder's entries
};

std::string Serialise(const Report& report) {
  std::string text;
  auto add = [&](std::string_view part) { text += std::to_string(part.size()) + ":" += part; };
  add(report.skip);
  add(report.outcome);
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
  if (parts.size() < 4) return {.outcome = "no report from the child"};
  return {.skip = parts[0],
          .outcome = parts[1],
          .show_bytes = parts[2],
          .show_mode = static_cast<mode_t>(std::stoul(parts[3])),
          .names = {parts.begin() + 4, parts.end()}};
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
// show and the keys that save it.
struct Fault {
  std::function<std::optional<std::string>(const fs::path& folder)> before_start{};
  std::function<void(const fs::path& folder)> before_save = [](const fs::path&) {};
};

std::string RunEditor(const fs::path& folder, const Fault& fault) {
  console::HeadlessSetup setup;
  setup.program_name = "viewreel";
  setup.command_text = std::string(kShowName);
  setup.current_folder = folder;
  setup.data_folder = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";
  setup.data_file_names = {"viewreel.wnd"};
  setup.script = {{.key = console::kKeyEsc}, {.key = "s"}, {.key = "s"}};
  console::HeadlessConsole headless(std::move(setup));
  Viewreel v(headless.console());
  try {
    StartUp(v);
    OpenListScreen(v);
    fault.before_save(folder);
    RunKeyLoop(v);
  } catch (const console::ProgramEnded&) {
    return "ended";
  } catch (const console::PlatformError& error) {
    return "failed: " + error.message;
  } catch (const console::ScriptExhausted&) {
    return "keys used up";
  }
  return "returned";
}

Report ReportOn(const fs::path& folder, std::string outcome) {
  Report report{.outcome = std::move(outcome)};
  const fs::path show = folder / kShowFile;
  struct stat status {};
  if (::stat(show.c_str(), &status) == 0) report.show_mode = status.st_mode & 07777;
  // The owner may read its own file again; the mode was taken first.
  ::chmod(show.c_str(), report.show_mode | S_IRUSR);
  report.show_bytes = ReadAll(show);
  for (const auto& entry : fs::directory_iterator(folder)) {
    report.names.push_back(entry.path().filename().string());
  }
  return report;
}

// Runs the editor in a child process with the fault set up there.
Report SaveUnderFault(const fs::path& folder, const Fault& fault) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {.outcome = "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    const std::optional<std::string> skip = fault.before_start(folder);
    const std::string text =
        Serialise(skip ? Report{.skip = *skip} : ReportOn(folder, RunEditor(folder, fault)));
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
  ::write(fd, "x", 1);
  ::close(fd);
}

struct FaultCase {
  std::string name{};
  Fault fault{};
  std::vector<std::string> names_after{};  // the folder's entries after the failed save
  mode_t mode_after = 0644;
};

std::vector<FaultCase> FaultCases() {
  return {
      {.name = "FileSizeLimit",
       .fault = {.before_start = [](const fs::path&) -> std::optional<std::string> {
         const rlimit limit{.rlim_cur = 50, .rlim_max = 50};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         std::signal(SIGXFSZ, SIG_IGN);
         return std::nullopt;
       }},
       .names_after = {std::string(kShowFile)}},
      {.name = "FullFileSystem",
       .fault = {.before_start = [](const fs::path& folder) -> std::optional<std::string> {
         if (auto skip = PrivateMounts()) return skip;
         if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
           return std::string("no tmpfs: ") + std::strerror(errno);
         }
         WriteFile(folder / kShowFile, EarlierShow());
         FillUp(folder / "FILLER");
         return std::nullopt;
       }},
       .names_after = {std::string(kShowFile), "FILLER"}},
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
       .names_after = {std::string(kShowFile)}},
      {.name = "ShowFileBecameUnreadable",
       .fault = {
           .before_start = [](const fs::path& folder) -> std::optional<std::string> {
             if (!IsRoot()) return std::nullopt;
             // As root, permissions do not stop anything: the editor runs as nobody.
             const bool dropped = ::chown(folder.c_str(), kNobody, kNobody) == 0 &&
                                  ::chown((folder / kShowFile).c_str(), kNobody, kNobody) == 0 &&
                                  ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
             if (!dropped) return std::string("cannot run as nobody: ") + std::strerror(errno);
             return std::nullopt;
           },
           .before_save = [](const fs::path& folder) { ::chmod((folder / kShowFile).c_str(), 0); }},
       .names_after = {std::string(kShowFile)},
       .mode_after = 0},
  };
}

void PrintTo(const FaultCase& fault_case, std::ostream* out) { *out << fault_case.name; }

class SaveFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFaultTest, KeepsTheEarlierShowAndReportsTheFailure) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  folder.Write(std::string(kShowFile), EarlierShow());
  const Report report = SaveUnderFault(folder.path(), GetParam().fault);
  if (!report.skip.empty()) GTEST_SKIP() << report.skip;
  EXPECT_TRUE(report.outcome.starts_with("failed: " + std::string(kShowFile) + ": "))
      << report.outcome;
  EXPECT_EQ(report.show_bytes, EarlierShow());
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
