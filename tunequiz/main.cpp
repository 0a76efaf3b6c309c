/*
 * Hands the quiz's kProgram and Run to the console's RunMain.
 */
#include "console/main.h"

#include "tunequiz/tunequiz.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, quarvel::tunequiz::kProgram, quarvel::tunequiz::Run);
}
