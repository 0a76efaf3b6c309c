/*
 * Checks where a program is looked for by name: first in the executable's own folder, then in the
 * folders of a search path from left to right. Each test creates real files in a temporary folder
 * and passes the search path as a string.
 */
#include "console/program_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

class ProgramPathTest : public ::testing::Test {
 protected:
  std::optional<fs::path> Find(std::string_view name, const fs::path& executable_folder) {
    return FindProgram(name, executable_folder, search_path_);
  }

  // Sets the file's permissions outright: the owner may do everything, or just read, which leaves
  // the file unable to run.
  fs::path Program(const std::string& relative, bool executable = true) {
    const fs::path file = folder_.Write(relative, "#!/bin/sh\n");
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
    return file;
  }

  // Must stay above `search_path_`, whose initialiser uses this folder's path.
  TempFolder folder_;
  const std::string search_path_ =
      (folder_.path() / "path1").string() + ":" + (folder_.path() / "path2").string();
};

TEST_F(ProgramPathTest, OwnFolderComesBeforePath) {
  const fs::path own = Program("bin/HUBSTART");
  Program("path1/HUBSTART");
  EXPECT_EQ(Find("HUBSTART", folder_.path() / "bin"), own);
}

TEST_F(ProgramPathTest, PathInOrderWhenNotInOwnFolder) {
  const fs::path first = Program("path1/tunequiz");
  Program("path2/tunequiz");
  EXPECT_EQ(Find("tunequiz", folder_.path() / "bin"), first);
  // An empty own folder is accepted, and the search goes on to the path.
  EXPECT_EQ(Find("tunequiz", fs::path()), first);
}

TEST_F(ProgramPathTest, SkipsFilesThatCannotRunAndFolders) {
  Program("bin/letmix2", false);
  // Folders usually carry execute permission too, so permission alone cannot rule this one out.
  fs::create_directories(folder_.path() / "path1" / "letmix2");
  const fs::path runnable = Program("path2/letmix2");
  EXPECT_EQ(Find("letmix2", folder_.path() / "bin"), runnable);
}

TEST_F(ProgramPathTest, NothingForMissingOrPathLikeNames) {
  Program("bin/viewreel");
  EXPECT_EQ(Find("missing", folder_.path() / "bin"), std::nullopt);
  EXPECT_EQ(Find("", folder_.path() / "bin"), std::nullopt);
  // The path leads to a file that exists and can run, so it is the form of the name that gets it
  // refused.
  EXPECT_EQ(Find("../bin/viewreel", folder_.path() / "bin"), std::nullopt);
}

}  // namespace
}  // namespace quarvel::console
