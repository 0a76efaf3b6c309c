/*
 * Opens, deletes and loads files that programs name in DOS style. Each name is first mapped to a
 * host path through names_, and a failed mapping or host call goes to Fail, which does not return,
 * so the code after a check can count on success. Text files are handed on as TextFile objects,
 * while an image is copied straight into the emulated memory.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "console/console.h"

namespace quarvel::console {
namespace {

constexpr size_t kImageHeaderBytes = 7;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A refused name carries a DOS error number as well, so the flag is tested first; otherwise the
// report would read "path not found".
std::string_view MappingReason(const MappedName& mapped) {
  return mapped.refused ? "invalid file name" : DosErrorText(mapped.error);
}

}  // namespace

TextFile Console::OpenText(std::string_view dos_name, const MappedName& mapped, const char* mode) {
  // What the program put on screen before reading (a "loading" notice) is seen while it reads.
  Refresh();
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  std::FILE* file = std::fopen(mapped.path.c_str(), mode);
  if (!file) Fail(dos_name, std::strerror(errno));
  return TextFile(*this, std::string(dos_name), file);
}

TextFile Console::OpenTextForReading(std::string_view dos_name) {
  return OpenText(dos_name, names_.ForReading(dos_name), "rb");
}

TextFile Console::CreateText(std::string_view dos_name) {
  return OpenText(dos_name, names_.ForCreating(dos_name), "wb");
}

void Console::DeleteFile(std::string_view dos_name) {
  const MappedName mapped = names_.ForUpdating(dos_name);
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  if (std::remove(mapped.path.c_str()) != 0) Fail(dos_name, std::strerror(errno));
}

void Console::LoadImage(std::string_view dos_name, uint16_t segment, uint16_t offset) {
  const MappedName mapped = names_.ForReading(dos_name);
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  const FileHandle file(std::fopen(mapped.path.c_str(), "rb"));
  if (!file) Fail(dos_name, std::strerror(errno));
  uint8_t header[kImageHeaderBytes];
  const size_t header_read = std::fread(header, 1, sizeof header, file.get());
  // The length is little-endian: bytes 0x00 and 0x40 give 0x4000, or 16384. A header cut short
  // gives 0, so nothing is stored.
  const size_t length = header_read == sizeof header ? (header[5] | header[6] << 8) : 0;
  // A file shorter than its header claims gives what it holds.
  std::vector<uint8_t> image(length);
  const size_t image_read = std::fread(image.data(), 1, image.size(), file.get());
  // A short count may just be the end of the file. Checking for an error before the copy leaves
  // memory untouched when reading fails.
  if (std::ferror(file.get())) Fail(dos_name, std::strerror(errno));
  for (size_t i = 0; i < image_read; ++i) {
    memory_.Write8(segment, offset + static_cast<uint32_t>(i), image[i]);
  }
}

uint8_t Console::Peek(uint16_t segment, uint16_t offset) const {
  return memory_.Read8(segment, offset);
}

}  // namespace quarvel::console
