#include "tools/scntool/files.h"

#include <optional>
#include <string>

#include "console/dos/host_files.h"
#include "tools/scntool/screen.h"

namespace quarvel::scntool {
namespace {

// Far beyond 99 screens of the most verbose art.
constexpr std::size_t kLargestInput = 16 << 20;

}  // namespace

std::vector<uint8_t> ReadInputFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (std::optional<std::string> failure =
          console::ReadStartOfFile(path, kLargestInput + 1, bytes)) {
    throw ArtError(*failure);
  }
  if (bytes.size() > kLargestInput) {
    throw ArtError("larger than " + std::to_string(kLargestInput >> 20) + " MiB: not art");
  }
  return bytes;
}

void CheckOutputFree(const std::filesystem::path& path, bool replace) {
  std::error_code error;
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
