// Arbitrary DOS names through the name mapping, over a small folder tree: a name maps
// into the current folder (or, for a data file, the data folder) and never above it, onto
// what is there, or fails with a DOS error and no path.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/dos/dos_names.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"

namespace quarvel::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::array<uint16_t, 3> kMappingErrors = {
    console::kDosFileNotFound, console::kDosPathNotFound, console::kDosAccessDenied};

struct Tree {
  Tree()
      : current(ScratchFolder() / "names" / "current"), data(ScratchFolder() / "names" / "data") {
    for (const char* folder : {"Shows", "shows2", "Shows/Deep", "SUB.DIR"}) {
      fs::create_directories(current / folder);
    }
    fs::create_directories(data);
    for (const fs::path& file : {current / "TITLE.SCN", current / "title.scn", current / "Demo.shw",
                                 current / "Shows" / "Deep" / "x.txt", current / "SUB.DIR" / "A",
                                 data / "tunequiz.i", data / "viewreel.wnd"}) {
      std::ofstream(file) << "x";
    }
  }

  fs::path current;
  fs::path data;
};

// Whether the path lies inside the folder, without a step back out of it.
bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder);
  if (relative.empty() || relative.is_absolute()) return false;
  return std::ranges::none_of(relative, [](const fs::path& part) { return part == ".."; });
}

void RequireMapped(const console::MappedName& mapped, const Tree& tree, bool may_be_new) {
  if (mapped.error != 0) {
    Require(std::ranges::find(kMappingErrors, mapped.error) != kMappingErrors.end(),
            "a failure is file not found, path not found or access denied");
    Require(mapped.path.empty(), "a failure gives no path");
    Require(!mapped.refused || mapped.error == console::kDosPathNotFound,
            "a refused name fails as path not found");
    return;
  }
  Require(Inside(mapped.path, tree.current) || Inside(mapped.path, tree.data),
          "a name maps inside the current or the data folder");
  std::error_code error;
  Require(!fs::is_directory(mapped.path, error), "a name maps onto a file, not a folder");
  if (may_be_new) {
    Require(fs::is_directory(mapped.path.parent_path(), error), "a new file's folder exists");
  } else {
    Require(fs::is_regular_file(mapped.path, error), "a file to read exists");
  }
}

}  // namespace

void DosNamesInput(Input input) {
  static const Tree tree;
  static const console::DosNames names(tree.current, tree.data, {"tunequiz.i", "viewreel.wnd"});
  const std::string name(input.begin(), input.end());
  RequireMapped(names.ForReading(name), tree, false);
  RequireMapped(names.ForUpdating(name), tree, false);
  const console::MappedName created = names.ForCreating(name);
  RequireMapped(created, tree, true);
  if (created.error == 0) {
    Require(Inside(created.path, tree.current), "a file is created in the current folder");
  }
}

}  // namespace quarvel::fuzz
