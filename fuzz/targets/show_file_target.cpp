// A show file of arbitrary bytes: LoadShowFile gives a table of at most 99 entries whose
// records are the file's own bytes, or an empty table.

#include <string>

#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "viewreel/show_file.h"

namespace quarvel::fuzz {
namespace {

constexpr std::string_view kShowName = "FUZZ";

void RequireEntryShapes(const viewreel::ShowTable& table) {
  for (int k = 1; k <= viewreel::kMaxEntries + 1; ++k) {
    const viewreel::ShowEntry& entry = table.entries[k];
    if (k > table.count) {
      Require(!entry.HoldsData() && entry.filled == 0, "entries past the count stay empty");
      continue;
    }
    Require(entry.name.size() == 26 && entry.letter.size() == 1 && entry.number.size() == 2 &&
                entry.colour.size() == 1 && entry.filled == 4,
            "a loaded entry has the record's field widths and counts as complete");
  }
  Require(!table.entries[0].HoldsData(), "entry 0 stays empty");
}

}  // namespace

void ShowFileInput(Input input) {
  static console::ScriptedConsole scripted(ScratchSetup("viewreel"));
  WriteBytes(ScratchFolder() / viewreel::ShowFileName(kShowName), input);
  viewreel::ShowTable table;
  viewreel::LoadShowFile(scripted.console(), kShowName, table);
  Require(table.count >= 0 && table.count <= viewreel::kMaxEntries, "the count is 0 to 99");
  RequireEntryShapes(table);
  // Saved again, the records come back byte for byte as the file held them.
  const std::string composed = viewreel::ComposeShowFile(table, '0');
  const std::size_t records = static_cast<std::size_t>(table.count) * viewreel::kRecordLength;
  Require(composed.size() == records + 4, "a composed file is its records, check, mode, CR LF");
  Require(std::string_view(composed).substr(0, records) ==
              std::string_view(reinterpret_cast<const char*>(input.data()), records),
          "loaded records are the file's first bytes");
}

}  // namespace quarvel::fuzz
