/*
 * Reads the tool's input and guards and writes its output, turning each failure it detects into an
 * ArtError whose text gives the reason without the file's name. Both readers ask for at most one
 * byte more than kLargestArt, so oversized input is noticed without being read whole.
 */
#include "tools/scntool/files.h"

#include <optional>
#include <string>

#include "console/dos/host_files.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {
namespace {

std::vector<uint8_t> NotTooLarge(std::vector<uint8_t> bytes) {
  CheckArtSize(bytes.size());
  return bytes;
}

}  // namespace

std::vector<uint8_t> ReadInputFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (std::optional<std::string> failure = console::ReadStartOfFile(path, kLargestArt + 1, bytes)) {
    throw ArtError(*failure);
  }
  return NotTooLarge(std::move(bytes));
}

std::vector<uint8_t> ReadInputStream(std::istream& in) {
  std::vector<uint8_t> bytes(kLargestArt + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Input shorter than the buffer ends in eof and fail, which is normal; only bad means a read
  // error. gcount then gives the true length.
  if (in.bad()) throw ArtError("cannot be read");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return NotTooLarge(std::move(bytes));
}

void CheckOutputFree(const std::filesystem::path& path, bool replace) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  if (!replace && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    throw ArtError("exists already (--force replaces it)");
  }
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  if (std::optional<std::string> failure = console::ReplaceFileContent(path, bytes)) {
    throw ArtError(*failure);
  }
}

}  // namespace quarvel::scntool
