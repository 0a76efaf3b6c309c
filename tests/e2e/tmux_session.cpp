#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quarvel::e2e {
namespace {

constexpr auto kPollInterval = 20ms;
const std::string kTarget = "quarvel";

// Runs the program in the pane and records its pid (the inner shell becomes the program)
// and its exit status in files: tmux itself does not always learn the status of a pane
// whose program ends at once after closing its terminal. Ctrl-C reaches the shell too: it
// waits for the program and records its status all the same.
const std::string kWrapper =
    "pid_file=$1; status_file=$2; shift 2\n"
    "trap : INT\n"
    "sh -c 'echo $$ >\"$0.tmp\" && mv \"$0.tmp\" \"$0\" && exec \"$@\"' \"$pid_file\" \"$@\"\n"
    "echo $? >\"$status_file.tmp\" && mv \"$status_file.tmp\" \"$status_file\"\n";

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs argv without a shell and returns its exit status and output (standard output and
// error). The output goes to an anonymous file, not a pipe: the tmux server that the first
// call starts keeps the descriptors it inherited open for as long as it runs.
Outcome RunCaptured(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  const int output_file = memfd_create("tmux-output", MFD_CLOEXEC);
  if (output_file < 0) throw std::runtime_error("memfd_create failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output_file, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output_file, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int error =
      posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    close(output_file);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  Outcome outcome;
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  std::array<char, 4096> buffer;
  ssize_t count;
  off_t position = 0;
  while ((count = pread(output_file, buffer.data(), buffer.size(), position)) > 0) {
    outcome.output.append(buffer.data(), static_cast<size_t>(count));
    position += count;
  }
  close(output_file);
  return outcome;
}

std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  return "quarvel-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// The pane stays when the program ends; no status line takes a row of the pane.
void WriteConfig(const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "set -g remain-on-exit on\n"
         "set -g status off\n"
         "set -g default-terminal tmux-256color\n"
         "set -g history-limit 1000\n"
         "set -g remain-on-exit-format \"\"\n"
         "set -s escape-time 0\n";
}

bool PollUntil(std::chrono::milliseconds timeout, const auto& condition) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace

TmuxSession::TmuxSession(TmuxOptions options)
    : socket_name_(UniqueSocketName()),
      config_file_(std::filesystem::temp_directory_path() / (socket_name_ + ".conf")),
      status_file_(std::filesystem::temp_directory_path() / (socket_name_ + ".status")),
      pid_file_(std::filesystem::temp_directory_path() / (socket_name_ + ".pid")) {
  WriteConfig(config_file_);
  options.environment.try_emplace("LANG", "C.UTF-8");
  options.environment.try_emplace("QUARVEL_SOUND", "off");
  std::vector<std::string> arguments = {"new-session", "-d",
                                        "-s",          kTarget,
                                        "-x",          std::to_string(options.width),
                                        "-y",          std::to_string(options.height),
                                        "-c",          options.working_folder.string()};
  // Through env, not the session's environment: tmux sets TERM in the pane after that.
  arguments.insert(arguments.end(), {"--", "env"});
  for (const auto& [name, value] : options.environment) arguments.push_back(name + "=" + value);
  arguments.insert(arguments.end(), {"sh", "-c", kWrapper, "quarvel-e2e", pid_file_.string(),
                                     status_file_.string()});
  arguments.insert(arguments.end(), options.command.begin(), options.command.end());
  Tmux(arguments);
}

TmuxSession::~TmuxSession() {
  int program = 0;
  std::ifstream(pid_file_) >> program;
  try {
    RunCaptured({"tmux", "-L", socket_name_, "kill-server"});
  } catch (const std::exception&) {
    // Nothing to clean up when tmux cannot even be started.
  }
  // The hang-up ends the program; one whose exit hangs (a sanitizer build's leak check has been
  // seen to spin for ever there) must not outlive its test and eat a processor.
  if (program > 0 && !PollUntil(5000ms, [&] { return kill(program, 0) != 0; })) {
    kill(program, SIGKILL);
  }
  std::error_code ignored;
  for (const auto& file : {config_file_, status_file_, pid_file_}) {
    std::filesystem::remove(file, ignored);
  }
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(),
                   {"tmux", "-u", "-L", socket_name_, "-f", config_file_.string()});
  Outcome outcome = RunCaptured(arguments);
  if (outcome.status != 0) {
    throw std::runtime_error("tmux " + arguments[6] + " failed: " + outcome.output);
  }
  return outcome.output;
}

std::string TmuxSession::Query(std::string_view format) {
  std::string text = Tmux({"display-message", "-p", "-t", kTarget, std::string(format)});
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void TmuxSession::SendKeys(const std::vector<std::string>& key_names) {
  for (const auto& key : key_names) Tmux({"send-keys", "-t", kTarget, key});
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", kTarget, "-l", std::string(text)});
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", kTarget, "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::string TmuxSession::Capture() { return Tmux({"capture-pane", "-p", "-t", kTarget}); }

std::string TmuxSession::CaptureWithEscapes() {
  return Tmux({"capture-pane", "-p", "-e", "-t", kTarget});
}

std::string TmuxSession::Row(int row) {
  const std::string screen = Capture();
  size_t start = 0;
  for (int line = 1; line < row && start != std::string::npos; ++line) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start >= screen.size()) return "";
  return screen.substr(start, screen.find('\n', start) - start);
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return PollUntil(timeout, [&] { return Capture().find(text) != std::string::npos; });
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  return PollUntil(timeout, [&] { return Ended(); });
}

bool TmuxSession::Ended() { return std::filesystem::exists(status_file_); }

std::optional<int> TmuxSession::ExitStatus() {
  if (!Ended()) return std::nullopt;
  int status = -1;
  std::ifstream(status_file_) >> status;
  return status;
}

int TmuxSession::ProgramPid() {
  int pid = 0;
  PollUntil(5000ms, [&] { return std::filesystem::exists(pid_file_); });
  std::ifstream(pid_file_) >> pid;
  return pid;
}

std::pair<int, int> TmuxSession::Cursor() {
  return {std::stoi(Query("#{cursor_y}")) + 1, std::stoi(Query("#{cursor_x}")) + 1};
}

std::filesystem::path TmuxSession::Program(std::string_view name) {
  return std::filesystem::path(QUARVEL_BUILD_DIR) / "bin" / name;
}

std::string Doubled(std::string_view text) {
  std::string doubled;
  for (char character : text) {
    doubled += character;
    doubled += ' ';
  }
  if (!doubled.empty()) doubled.pop_back();
  return doubled;
}

}  // namespace quarvel::e2e
