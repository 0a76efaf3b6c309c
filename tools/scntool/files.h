#ifndef QUARVEL_TOOLS_SCNTOOL_FILES_H_
#define QUARVEL_TOOLS_SCNTOOL_FILES_H_

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string_view>
#include <vector>

#include "tools/scntool/art/art_import.h"

namespace quarvel::scntool {

// The whole file; an ArtError with the reason when it cannot be read, is not a regular file, or is
// larger than any art (kLargestArt).
std::vector<uint8_t> ReadInputFile(const std::filesystem::path& path);
// The same for a stream (standard input).
std::vector<uint8_t> ReadInputStream(std::istream& in);

// Refuses an output that exists unless `replace`; an ArtError with the reason otherwise.
void CheckOutputFree(const std::filesystem::path& path, bool replace);

// Writes the file atomically, as the editor's saves do: the target is the old file or the
// new one, never half of it.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_FILES_H_
