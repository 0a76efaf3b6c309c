/*
 * Hands kProgram and Run to RunMain, whose result becomes the exit code.
 */
#include "console/main.h"

#include "viewreel/viewreel.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, quarvel::viewreel::kProgram, quarvel::viewreel::Run);
}
