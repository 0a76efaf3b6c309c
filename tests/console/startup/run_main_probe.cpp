// A program for the start-up tests: the first argument says what it does.
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "console/main.h"

namespace {

using quarvel::console::Console;

void Act(Console& console) {
  const std::string& command = console.settings().command_text;
  if (command == "end") console.End();
  if (command == "fail") console.Fail("subject", "reason");
  if (command.starts_with("replace ")) console.RunProgram(command.substr(8));
  if (command == "tone then wait") console.Tone(440, 2);
  if (command == "out of memory") throw std::bad_alloc();
  if (command == "out of range") (void)std::vector<int>().at(7);
  if (command == "filesystem") (void)std::filesystem::file_size("/nonexistent/x");
  if (command == "grow a file") {
    std::error_code error;
    std::filesystem::resize_file(std::filesystem::path("big"), 1 << 20, error);
    std::fprintf(stderr, "%s; ", error ? error.message().c_str() : "grown");
  }
  // Keys as hex on standard error until Esc; "00:48" for an extended key. "keys" on the
  // screen tells a test that the display has taken the terminal.
  console.Print("keys");
  for (;;) {
    const std::string key = console.WaitKey();
    for (size_t i = 0; i < key.size(); ++i) {
      std::fprintf(stderr, i == 0 ? "%02x" : ":%02x", static_cast<unsigned char>(key[i]));
    }
    std::fprintf(stderr, " ");
    if (key == "\x1b") console.End();
  }
}

}  // namespace

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, {.name = "probe", .data_file_names = {}}, Act);
}
