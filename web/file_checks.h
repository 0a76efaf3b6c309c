#ifndef QUARVEL_WEB_FILE_CHECKS_H_
#define QUARVEL_WEB_FILE_CHECKS_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quarvel::web {

// The largest file of each kind the page takes in: a screen file holds at most the colour
// card's 16 KiB, a show at most 128 records, a question file a few dozen lines.
inline constexpr std::size_t kLargestScreenFile = 7 + 16 * 1024;
inline constexpr std::size_t kLargestShowFile = 4 * 1024;
inline constexpr std::size_t kLargestQuestionFile = 64 * 1024;

// Why the programs could not use `bytes` as their file `name` (a screen "NAME.SCN", a show
// "NAME.shw", a question file "tunequiz.i" or "tunequiz.ii"), or "" when they can: the
// name, the size, then the content as the programs' own readers take it. The readers work
// on a copy in `scratch_folder`, which is left empty.
std::string FileProblem(std::string_view name, std::string_view bytes,
                        const std::filesystem::path& scratch_folder);

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_FILE_CHECKS_H_
