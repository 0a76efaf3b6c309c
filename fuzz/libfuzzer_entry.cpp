// The libFuzzer entry of one target, chosen by name when the target is built.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/fuzz_targets.h"

namespace {

const quarvel::fuzz::Target& ThisTarget() {
  static const quarvel::fuzz::Target* target = [] {
    const auto found = std::ranges::find(quarvel::fuzz::kTargets, QUARVEL_FUZZ_TARGET,
                                         &quarvel::fuzz::Target::name);
    if (found == quarvel::fuzz::kTargets.end()) {
      std::fprintf(stderr, "no fuzz target named %s\n", QUARVEL_FUZZ_TARGET);
      std::abort();
    }
    return &*found;
  }();
  return *target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ThisTarget().body({data, size});
  return 0;
}
