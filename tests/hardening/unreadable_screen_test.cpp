// A screen file that its user may not read (mode 000) previews as not found, as a missing one
// does. Root reads any file, so the editor runs as nobody in a child process.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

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

// The number commonly given to the nobody user on Linux; the group below takes the same number.
constexpr uid_t kNobody = 65534;

// What the editor showed on rows 12 and 14 at the preview.
std::string PreviewAsNobody(const fs::path& folder) {
  // The group goes first, because setgid needs the rights that setuid gives up. A refusal becomes
  // the returned text, which fails the comparison in the parent.
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return "cannot run as nobody";
  console::HeadlessSetup setup;
  setup.command_text = "SHOW";
  setup.current_folder = folder;
  setup.data_folder = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";
  setup.data_file_names = {"viewreel.wnd"};
  console::HeadlessConsole headless(std::move(setup));
  Viewreel v(headless.console());
  // Stays empty if the key loop returns before the script runs out, and the comparison then fails.
  std::string seen;
  try {
    StartUp(v);
    OpenListScreen(v);
    headless.AddKeys({console::kKeyLeft, console::kKeyEnter});
    RunKeyLoop(v);
  } catch (const console::ScriptExhausted&) {
    // The expected ending: the loop asks for a key past Enter, so the preview is still on the
    // screen to be read.
    seen = headless.RowText(12) + "|" + headless.RowText(14);
  } catch (const console::PlatformError& error) {
    return "failed: " + error.message;
  }
  return seen;
}

TEST(UnreadableScreen, IsNotFound) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as nobody";
  // The folder is opened with 0755 so that nobody can enter it and read the show file; just the
  // screen file's own mode stands in the way.
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  ShowTable table;
  table.entries[1] = {"LOCKED", "A", "1", "1", 4};
  table.count = 1;
  folder.Write("SHOW.shw", ComposeShowFile(table, '0'));
  ::chmod(folder.Write("LOCKED.SCN", std::string(4007, 'L')).c_str(), 0);
  // Dropping root cannot be taken back, so it happens in a child, which sends the rows it saw
  // through this pipe.
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    const std::string seen = PreviewAsNobody(folder.path());
    (void)!::write(pipe_ends[1], seen.data(), seen.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string seen;
  char buffer[512];
  // The read ends with 0 once no write end is open, which is why the parent closes its own copy
  // first.
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  // The name fills columns 35 to 44; both rows are padded to the full 80 columns that RowText
  // gives.
  std::string expected = std::string(34, ' ') + "LOCKED.SCN";
  expected.resize(80, ' ');
  std::string message = std::string(17, ' ') + " File not found -- press any key to continue";
  message.resize(80, ' ');
  EXPECT_EQ(seen, expected + "|" + message);
}

}  // namespace
}  // namespace quarvel::viewreel
