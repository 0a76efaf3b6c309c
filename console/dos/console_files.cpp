/*
 * Carries out the console's whole-file services on DOS names, mapping each name to a host path
 * before the host is touched. Failures mostly end the program through Fail, which does not return;
 * CanCreateFile and StampOf answer without it. LoadImage builds on ReadFileStart, which reports
 * its name and read errors, and adds the header arithmetic and the copy into emulated memory.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/dos/host_files.h"

namespace quarvel::console {
namespace {

std::string_view MappingReason(const MappedName& mapped) {
  return mapped.refused ? "invalid file name" : DosErrorText(mapped.error);
}

}  // namespace

TextFile Console::OpenTextForReading(std::string_view dos_name) {
  // What the program put on screen before reading (a "loading" notice) is seen while it reads.
  Refresh();
  const MappedName mapped = names_.ForReading(dos_name);
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  const OpenedFile opened = OpenRegularFile(mapped.path, O_RDONLY);
  if (opened.fd < 0) Fail(dos_name, opened.failure);
  std::FILE* file = ::fdopen(opened.fd, "rb");
  if (!file) {
    // A failed fdopen leaves the descriptor open, so it is closed here; errno is saved first
    // because close may change it.
    const int error = errno;
    ::close(opened.fd);
    Fail(dos_name, std::strerror(error));
  }
  return TextFile(*this, std::string(dos_name), file);
}

// ForUpdating does not fall back to the data folder, so a file found only there is reported as
// missing, not deleted.
void Console::DeleteFile(std::string_view dos_name) {
  const MappedName mapped = names_.ForUpdating(dos_name);
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  if (std::remove(mapped.path.c_str()) != 0) Fail(dos_name, std::strerror(errno));
}

bool Console::CanCreateFile(std::string_view dos_name) const {
  const MappedName mapped = names_.ForCreating(dos_name);
  std::error_code error;
  // symlink_status does not follow links, so a link to nothing still counts as a taken name.
  return mapped.error == 0 &&
         std::filesystem::symlink_status(mapped.path, error).type() ==
             std::filesystem::file_type::not_found &&
         FolderTakesNewFile(mapped.path);
}

void Console::SaveFile(std::string_view dos_name, std::string_view bytes) {
  const MappedName mapped = names_.ForCreating(dos_name);
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  if (auto failure = ReplaceFileContent(mapped.path, bytes)) Fail(dos_name, *failure);
}

FileStamp Console::StampOf(std::string_view dos_name) const {
  const MappedName mapped = names_.ForCreating(dos_name);
  // A name that cannot be mapped gives a default stamp instead of ending the program.
  return mapped.error == 0 ? console::StampOf(mapped.path) : FileStamp{};
}

std::vector<uint8_t> Console::ReadFileStart(std::string_view dos_name, std::size_t max_bytes) {
  const MappedName mapped = names_.ForReading(dos_name);
  if (mapped.error != 0) Fail(dos_name, MappingReason(mapped));
  std::vector<uint8_t> bytes;
  if (auto failure = ReadStartOfFile(mapped.path, max_bytes, bytes)) {
    Fail(dos_name, *failure);
  }
  return bytes;
}

bool Console::LoadImage(std::string_view dos_name, uint16_t segment, uint16_t offset,
                        std::size_t max_bytes) {
  // Capping first also keeps the sum with the header size from overflowing for a huge max_bytes.
  const std::size_t wanted = std::min(max_bytes, kLargestImageBytes);
  const std::vector<uint8_t> file = ReadFileStart(dos_name, kImageHeaderBytes + wanted);
  if (file.size() < kImageHeaderBytes) return false;
  const size_t length = std::min(size_t{file[5]} | size_t{file[6]} << 8, wanted);
  // A file shorter than its header claims gives what it holds.
  const size_t stored = std::min(length, file.size() - kImageHeaderBytes);
  for (size_t i = 0; i < stored; ++i) {
    memory_.Write8(segment, offset + static_cast<uint32_t>(i), file[kImageHeaderBytes + i]);
  }
  // A header length of 16384 with 10000 image bytes in the file stores 10000 and gives false; with
  // max_bytes 4000 it stores 4000 and gives true.
  return stored == length;
}

}  // namespace quarvel::console
