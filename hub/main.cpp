#include "console/main.h"

#include "hub/hub.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, {.name = "HUBSTART", .data_file_names = {}},
                                   quarvel::hub::Run);
}
