/*
 * Starts the tool with the current folder, the local date and the standard streams, and returns
 * its exit status.
 */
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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return quarvel::scntool::RunScntool(
      arguments, {std::filesystem::current_path(), Today(), std::cout, std::cerr});
}
