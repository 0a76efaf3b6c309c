/*
 * Hands a command line that starts with the check option to RunCheckCommand, and any other to
 * RunMain.
 */
#include "console/main.h"

#include <string_view>

#include "tunequiz/check_command.h"
#include "tunequiz/tunequiz.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == quarvel::tunequiz::kCheckOption) {
    return quarvel::tunequiz::RunCheckCommand(argc, argv);
  }
  return quarvel::console::RunMain(argc, argv, quarvel::tunequiz::kProgram, quarvel::tunequiz::Run);
}
