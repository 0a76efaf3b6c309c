#include "console/main.h"

#include "viewreel/viewreel.h"

int main(int argc, char** argv) {
  return quarvel::console::RunMain(argc, argv, {"viewreel", {"viewreel.wnd"}},
                                   quarvel::viewreel::Run);
}
