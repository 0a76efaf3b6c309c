/*
 * Runs letmix2 through RunMain, whose result becomes the exit status.
 */
#include "console/main.h"

#include "letmix2/letmix2.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, quarvel::letmix2::kProgram, quarvel::letmix2::Run);
}
