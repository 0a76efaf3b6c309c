#include "console/main.h"

#include "tunequiz/tunequiz.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, {"tunequiz", {"tunequiz.i", "tunequiz.ii"}},
                                   quarvel::tunequiz::Run);
}
