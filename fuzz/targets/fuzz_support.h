#ifndef QUARVEL_FUZZ_TARGETS_FUZZ_SUPPORT_H_
#define QUARVEL_FUZZ_TARGETS_FUZZ_SUPPORT_H_

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "console/scripted/scripted_console.h"

namespace quarvel::fuzz {

// A property that must hold for every input; when it does not, the process stops so that
// the fuzzer keeps the input like a crash.
void Require(bool holds, std::string_view what);

// A folder of this process's own for the files the bodies write, removed at exit.
const std::filesystem::path& ScratchFolder();

void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Takes an input apart front to back; past its end every read gives zeros.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool empty() const { return bytes_.empty(); }
  uint8_t Byte();
  uint16_t Word();  // little-endian
  // Up to count bytes.
  std::span<const uint8_t> Take(std::size_t count);
  // A text whose length comes first, as one byte.
  std::string Text();

 private:
  std::span<const uint8_t> bytes_;
};

// A headless console whose current folder is the scratch folder; keys can be added later.
console::HeadlessSetup ScratchSetup(std::string program_name);

}  // namespace quarvel::fuzz

#endif  // QUARVEL_FUZZ_TARGETS_FUZZ_SUPPORT_H_
