#ifndef QUARVEL_VIEWREEL_HOST_FILES_H_
#define QUARVEL_VIEWREEL_HOST_FILES_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel::viewreel {

// At most max_bytes from the start of a file; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileStart(const std::filesystem::path& path,
                                                  std::size_t max_bytes);

// Writes the bytes to a temporary file beside the target, flushes it to disk and renames
// it over the target, so the target is either the old file or the new one. A target that
// may not be written is refused. Returns the reason of a failure, after which the target
// is unchanged and no temporary file is left.
std::optional<std::string> ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_HOST_FILES_H_
