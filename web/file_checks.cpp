/*
 * Judges a file in three steps, stopping at the first problem: the kind its name stands for, the
 * size allowed for that kind, then the content. Screens are checked against their header in
 * memory, while shows and question files are copied to a scratch folder and read by the programs'
 * own loaders on a scripted console. Problems travel as text, and an empty string means none was
 * found. Because size comes before content, an oversized file is never copied.
 */
#include "web/file_checks.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "console/dos/dos_names.h"
#include "console/dos/image_header.h"
#include "console/runtime/ending.h"
#include "console/scripted/scripted_console.h"
#include "tunequiz/question_set.h"
#include "tunequiz/tunequiz.h"
#include "viewreel/screen_file.h"
#include "viewreel/show_file.h"
#include "web/art_extensions.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;

enum class Kind { kScreen, kShow, kQuestions };

// Quoted in the size message as the usual size; the limit that is enforced is kLargestScreenFile.
constexpr std::size_t kFullScreenFile = viewreel::kScreenHeaderBytes + viewreel::kVisiblePageBytes;

// Holds either a kind with an empty problem, or no kind and the reason.
struct NamedKind {
  std::optional<Kind> kind;
  std::string problem{};
};

// Question files are matched by their whole name, before the tests that go by extension. A known
// extension on an unusable name gets its own reason instead of the general one at the end.
NamedKind KindOf(std::string_view name) {
  for (const std::string& question_file : tunequiz::kProgram.data_file_names) {
    if (console::SameDosName(name, question_file)) return {Kind::kQuestions};
  }
  if (console::HasDosExtension(name, ".SCN")) {
    // Drops the four characters of the extension just matched.
    const std::string_view base = name.substr(0, name.size() - 4);
    if (console::IsShortDosName(name) && viewreel::IsTypableScreenName(base)) {
      return {Kind::kScreen};
    }
    return {{}, "not a screen name the editor can type (1 to 8 letters and digits)"};
  }
  if (console::HasDosExtension(name, ".shw")) {
    if (console::IsShortDosName(name)) return {Kind::kShow};
    return {{},
            "not a name DOS takes (at most 8 characters before .shw, none of them a space or "
            "\"*+,/:;<=>?[\\]|)"};
  }
  return {{},
          "not a screen (.SCN), a show (.shw), a question file (" +
              std::string(tunequiz::kFirstQuestionFile) + ", " +
              std::string(tunequiz::kSecondQuestionFile) + ") or art (" + ArtExtensionList() + ")"};
}

std::string ScreenProblem(std::string_view bytes) {
  const std::optional<console::ImageHeader> header =
      console::ReadImageHeader({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  if (!header || header->type != console::kImageType) {
    return "not a screen file: it does not start with a screen file's header";
  }
  const std::size_t length = header->length;
  // The subtraction is unsigned, so it relies on a header having been read from at least
  // kScreenHeaderBytes bytes.
  const std::size_t held = bytes.size() - viewreel::kScreenHeaderBytes;
  // Tested before the comparison, since a bare header announcing 0 bytes would match the 0 bytes
  // held and pass.
  if (length == 0) return "not a screen file: its header announces no screen";
  // The lengths must agree exactly: 4000 announced with 3999 or 4001 held is refused.
  if (length != held) {
    return "not a screen file: its header announces " + std::to_string(length) +
           " bytes of screen, and it holds " + std::to_string(held);
  }
  return "";
}

// The reason of a report, without the file name it starts with.
std::string ReasonOf(const console::PlatformError& error, std::string_view name) {
  // Turns "NAME.shw: reason" into "reason"; a message without that prefix is kept whole.
  const std::string prefix = std::string(name) + ": ";
  return error.message.starts_with(prefix) ? error.message.substr(prefix.size()) : error.message;
}

// Runs `read` on a console whose folder holds `bytes` as the file `name`; the reason of the
// report it ends with, or "".
template <typename Read>
std::string ReadingProblem(std::string_view name, std::string_view bytes,
                           const fs::path& scratch_folder, Read read) {
  std::error_code ignored;
  fs::create_directories(scratch_folder, ignored);
  const fs::path file = scratch_folder / name;
  // Not a stream: its locale machinery would be a fifth of the module.
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    // Closing flushes the copy, which has to be complete before the reader opens it.
    std::fclose(out);
  }
  std::string problem;
  try {
    // Created inside the try so that its own reports are caught too, and so that it is gone before
    // the copy is removed.
    console::ScriptedConsole scratch({.current_folder = scratch_folder});
    problem = read(scratch.console());
  } catch (const console::PlatformError& error) {
    problem = ReasonOf(error, name);
  }
  // Reached after a good reading and after a PlatformError alike; the folder itself stays for the
  // next check.
  fs::remove(file, ignored);
  return problem;
}

std::string ShowProblem(std::string_view name, std::string_view bytes, const fs::path& scratch) {
  // The loader takes the show's name without its extension: SAMPLE for SAMPLE.shw.
  const std::string_view show = name.substr(0, name.rfind('.'));
  const std::string problem = ReadingProblem(name, bytes, scratch, [&](console::Console& console) {
    viewreel::ShowTable table;
    viewreel::LoadShowFile(console, show, table);
    // A line that fails these checks shows as a count of 0 and not as an exception, so it has to
    // be tested here.
    return table.count == 0 ? std::string("its line fails the show file's length or count check")
                            : std::string();
  });
  return problem.empty() ? "" : "not a show file: " + problem;
}

std::string QuestionProblem(std::string_view name, std::string_view bytes,
                            const fs::path& scratch) {
  const std::string problem = ReadingProblem(name, bytes, scratch, [&](console::Console& console) {
    // The questions read are discarded; what counts is whether the reading ends in a
    // PlatformError.
    auto set = std::make_unique<tunequiz::QuestionSet>();
    tunequiz::ReadQuestionFile(console, name, *set);
    return std::string();
  });
  return problem.empty() ? "" : "not a question file: " + problem;
}

std::string SizeProblem(Kind kind, std::size_t size) {
  struct Limit {
    std::size_t bytes;
    std::string what;
  };
  const std::string full_screen = std::to_string(kFullScreenFile);
  // Whatever is neither a screen nor a show gets the question file's limit, so a new Kind needs a
  // branch here.
  const Limit limit =
      kind == Kind::kScreen
          ? Limit{kLargestScreenFile, "a screen file (one is " + full_screen + " bytes)"}
      : kind == Kind::kShow ? Limit{kLargestShowFile, "a show file"}
                            : Limit{kLargestQuestionFile, "a question file"};
  // The limit itself is allowed: a screen file of 16391 bytes passes and one of 16392 does not.
  if (size <= limit.bytes) return "";
  return std::to_string(size) + " bytes, too large for " + limit.what;
}

}  // namespace

std::string FileProblem(std::string_view name, std::string_view bytes,
                        const fs::path& scratch_folder) {
  const NamedKind named = KindOf(name);
  // The steps below dereference the kind, so a name without one must leave here.
  if (!named.kind) return named.problem;
  if (std::string problem = SizeProblem(*named.kind, bytes.size()); !problem.empty())
    return problem;
  switch (*named.kind) {
    case Kind::kScreen:
      return ScreenProblem(bytes);
    case Kind::kShow:
      return ShowProblem(name, bytes, scratch_folder);
    case Kind::kQuestions:
      return QuestionProblem(name, bytes, scratch_folder);
  }
  return "";
}

}  // namespace quarvel::web
