#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <iostream>

#include "tools/scntool/scntool.h"

namespace {

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Eight digits and the closing NUL fit in 16 bytes.
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", &local);
  return date;
}

// A standard stream that was closed stays closed: its number is taken by a descriptor that
// refuses the stream's use, so that no file the tool opens can get it and take its output.
void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return quarvel::scntool::RunScntool(
      arguments, {std::filesystem::current_path(), Today(), std::cin, std::cout, std::cerr});
}
