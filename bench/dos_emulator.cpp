#include "bench/dos_emulator.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "bench/pty_program.h"
#include "harness/temp_folder.h"

namespace quarvel::bench {
namespace {

using std::chrono_literals::operator""ms;

// A .COM program loaded at 0100h: poll the keyboard through the BIOS until a key waits,
// take it, poll again; it never ends.
constexpr std::array<uint8_t, 12> kKeyPollLoop = {
    0xB4, 0x01,  // 0100 mov ah, 01h     ; is a key waiting?
    0xCD, 0x16,  // 0102 int 16h
    0x74, 0xFA,  // 0104 jz 0100h        ; none: ask again
    0xB4, 0x00,  // 0106 mov ah, 00h     ; take the key
    0xCD, 0x16,  // 0108 int 16h
    0xEB, 0xF4,  // 010A jmp 0100h
};

// Defaults but for sound: no speaker, no sound cards, no MIDI, no mixer output.
std::string Configuration(const std::filesystem::path& drive_c) {
  return "[sdl]\nfullscreen=false\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         "[sblaster]\nsbtype=none\n"
         "[gus]\ngus=false\n"
         "[midi]\nmpu401=none\nmididevice=none\n"
         "[autoexec]\nmount c \"" +
         drive_c.string() + "\"\nc:\nLOOP.COM\n";
}

// Long enough for the emulator to open its window and reach the loop.
constexpr auto kStartUp = 2500ms;

}  // namespace

std::optional<std::filesystem::path> FindDosEmulator() {
  for (const char* folder : {"/usr/bin", "/usr/games", "/usr/local/bin"}) {
    const std::filesystem::path path = std::filesystem::path(folder) / "dosbox";
    if (std::filesystem::exists(path)) return path;
  }
  return std::nullopt;
}

EmulatorIdle MeasureDosEmulatorIdle(const std::filesystem::path& emulator,
                                    const std::string& display, std::chrono::milliseconds span) {
  const TempFolder scratch;
  const std::filesystem::path drive_c = scratch.path() / "c";
  std::filesystem::create_directories(drive_c);
  std::ofstream(drive_c / "LOOP.COM", std::ios::binary)
      .write(reinterpret_cast<const char*>(kKeyPollLoop.data()), kKeyPollLoop.size());
  const std::filesystem::path configuration = scratch.Write("bench.conf", Configuration(drive_c));
  // HOME in the scratch folder: the emulator's own settings file of the user stays out.
  PtyProgram program(emulator, {"-conf", configuration.string()}, scratch.path(),
                     {"DISPLAY=" + display, "HOME=" + scratch.path().string()});
  program.Drain(kStartUp);
  const double cpu_percent = program.CpuPercentOver(span);
  const long peak_kib = program.PeakMemoryKib();
  if (peak_kib < 0) throw std::runtime_error(emulator.string() + " ended before it was measured");
  return {cpu_percent, static_cast<double>(peak_kib) / 1024.0};
}

}  // namespace quarvel::bench
