/*
 * Passes the menu's program record and its Run function to RunMain.
 */
#include "console/main.h"

#include "hub/hub.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, quarvel::hub::kProgram, quarvel::hub::Run);
}
