/*
 * Gives the fuzz bodies a check that aborts, a scratch folder and a reader of raw input. Each read
 * shortens the reader's span from the front, so call order decides which bytes become which value.
 * One folder, made on first use, serves the whole process, so files stay from one input to the
 * next until overwritten.
 */
#include "fuzz/targets/fuzz_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quarvel::fuzz {
namespace {

class OwnFolder {
 public:
  OwnFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarvel-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~OwnFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

const std::filesystem::path& ScratchFolder() {
  static const OwnFolder folder;
  return folder.path();
}

void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  Require(file.good(), "the scratch file is written");
}

uint8_t ByteReader::Byte() {
  if (bytes_.empty()) return 0;
  const uint8_t byte = bytes_.front();
  bytes_ = bytes_.subspan(1);
  return byte;
}

uint16_t ByteReader::Word() {
  // Read in its own statement because | does not fix operand order: 34 12 gives 0x1234, a lone 34
  // gives 0x0034.
  const uint8_t low = Byte();
  return static_cast<uint16_t>(low | Byte() << 8);
}

std::span<const uint8_t> ByteReader::Take(std::size_t count) {
  // Clamped because first() past the span's end is undefined.
  const std::span<const uint8_t> taken = bytes_.first(std::min(count, bytes_.size()));
  bytes_ = bytes_.subspan(taken.size());
  return taken;
}

std::string ByteReader::Text() {
  // A length byte of 5 with 3 bytes left gives 3 characters.
  const std::span<const uint8_t> text = Take(Byte());
  return std::string(text.begin(), text.end());
}

console::ScriptedSetup ScratchSetup(std::string program_name) {
  console::ScriptedSetup setup;
  setup.program_name = std::move(program_name);
  setup.current_folder = ScratchFolder();
  return setup;
}

}  // namespace quarvel::fuzz
