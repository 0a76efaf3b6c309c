#ifndef QUARVEL_BENCH_DOS_EMULATOR_H_
#define QUARVEL_BENCH_DOS_EMULATOR_H_

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace quarvel::bench {

// What a user would run instead of the suite: the programs in a DOS emulator (Debian's
// dosbox package). The benchmark measures it waiting for a key, as the suite's rows do.
std::optional<std::filesystem::path> FindDosEmulator();

struct EmulatorIdle {
  double cpu_percent;
  double peak_memory_mib;
};

// Runs the emulator on `display` (an X display name), sound off, with a DOS program that does
// nothing but ask the BIOS whether a key is waiting; measures it over `span` once it runs.
EmulatorIdle MeasureDosEmulatorIdle(const std::filesystem::path& emulator,
                                    const std::string& display, std::chrono::milliseconds span);

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_DOS_EMULATOR_H_
