#ifndef QUARVEL_TESTS_E2E_TMUX_SESSION_H_
#define QUARVEL_TESTS_E2E_TMUX_SESSION_H_

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel::e2e {

using std::chrono_literals::operator""ms;

struct TmuxOptions {
  std::vector<std::string> command = {};  // the program and its arguments
  // Added to the program's environment (TERM too); LANG=C.UTF-8 and QUARVEL_SOUND=off are
  // there unless given here.
  std::map<std::string, std::string> environment = {};
  std::filesystem::path working_folder = std::filesystem::current_path();
  int width = 80;
  int height = 25;
};

// A program running in a detached tmux pane of its own private tmux server, so tests can
// run in parallel. The pane stays after the program ends so its last screen can be read.
// The program runs under a small shell that records how it ended; the shell writes nothing
// to the pane.
// The server is killed on destruction.
class TmuxSession {
 public:
  explicit TmuxSession(TmuxOptions options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name, one key each: "Escape", "Enter", "Up", "F1", "C-c", "a".
  void SendKeys(const std::vector<std::string>& key_names);
  // Text typed as it stands (UTF-8).
  void SendText(std::string_view text);
  void Resize(int width, int height);

  // The pane's rows, joined by '\n', trailing blanks of each row removed.
  std::string Capture();
  // The same with the terminal's escape sequences for colours and attributes.
  std::string CaptureWithEscapes();
  // One row (1-based) of Capture().
  std::string Row(int row);

  // Poll the pane until the text appears (true) or the timeout passes (false).
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 5000ms);
  // Poll until the program has ended (true) or the timeout passes (false).
  bool WaitForExit(std::chrono::milliseconds timeout = 5000ms);
  bool Ended();
  // The program's exit status once it has ended (128 + n for signal n).
  std::optional<int> ExitStatus();
  // The process id of the program, for sending it signals.
  int ProgramPid();
  // The pane's cursor, 1-based row and column.
  std::pair<int, int> Cursor();
  // A tmux format about the pane, e.g. "#{pane_pid}" or "#{alternate_on}".
  std::string Query(std::string_view format);

  // A built program: QUARVEL_BUILD_DIR/bin/<name>.
  static std::filesystem::path Program(std::string_view name);

 private:
  std::string Tmux(std::vector<std::string> arguments);

  std::string socket_name_;
  std::filesystem::path config_file_;
  std::filesystem::path status_file_;  // written by the pane's shell when the program ends
  std::filesystem::path pid_file_;
};

// A text as a 40-column screen shows it in the terminal: every cell takes two columns, so
// each character is followed by a blank (the last one's is not captured).
std::string Doubled(std::string_view text);

}  // namespace quarvel::e2e

#endif  // QUARVEL_TESTS_E2E_TMUX_SESSION_H_
