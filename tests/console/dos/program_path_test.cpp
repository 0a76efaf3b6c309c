/*
 * Checks the search for a program by name: first the executable's own folder, then the folders of
 * a colon-separated path in order. Program writes small scripts with or without the right to run,
 * and Find looks for them; no script is started.
 */
#include "console/dos/program_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

class ProgramPathTest : public ::testing::Test {
 protected:
  FoundProgram Find(std::string_view name, const fs::path& executable_folder) {
    return FindProgram(name, executable_folder, search_path_);
  }

  fs::path Program(const std::string& relative, bool executable = true) {
    const fs::path file = folder_.Write(relative, "#!/bin/sh\n");
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
    return file;
  }

  TempFolder folder_;
  // Needs folder_ to be built before it. The folders it names exist only once a test writes into
  // them.
  const std::string search_path_ =
      (folder_.path() / "path1").string() + ":" + (folder_.path() / "path2").string();
};

TEST_F(ProgramPathTest, OwnFolderComesBeforePath) {
  const fs::path own = Program("bin/HUBSTART");
  Program("path1/HUBSTART");
  EXPECT_EQ(Find("HUBSTART", folder_.path() / "bin").path, own);
}

TEST_F(ProgramPathTest, PathInOrderWhenNotInOwnFolder) {
  const fs::path first = Program("path1/tunequiz");
  Program("path2/tunequiz");
  EXPECT_EQ(Find("tunequiz", folder_.path() / "bin").path, first);
  // An empty executable folder leaves just the path to search.
  EXPECT_EQ(Find("tunequiz", fs::path()).path, first);
}

TEST_F(ProgramPathTest, SkipsFilesThatCannotRunAndFolders) {
  Program("bin/letmix2", false);
  fs::create_directories(folder_.path() / "path1" / "letmix2");
  const fs::path runnable = Program("path2/letmix2");
  const FoundProgram found = Find("letmix2", folder_.path() / "bin");
  EXPECT_EQ(found.path, runnable);
  // The unrunnable file and the folder met on the way leave no problem behind once a later match
  // can run.
  EXPECT_EQ(found.problem, "");
}

// With nothing that can run, the first file of the name met says why.
TEST_F(ProgramPathTest, SaysWhyNoneCanStart) {
  const fs::path bin = folder_.path() / "bin";
  fs::create_directories(folder_.path() / "path1" / "folder");
  Program("path2/folder");
  Program("bin/plain", false);
  fs::create_directories(folder_.path() / "path1" / "plain");
  fs::create_directories(folder_.path() / "path2" / "empty");
  // ../bin/plain would lead to a file that exists, yet it is "not found": a name with a folder in
  // it is not followed. plain is met as a file in bin and then as a folder in path1, and the first
  // gives the reason.
  const std::pair<std::string, std::string> cases[] = {
      {"missing", "not found"},
      {"", "not found"},
      {"../bin/plain", "not found"},
      {"plain", (bin / "plain").string() + " is not executable"},
      {"empty", (folder_.path() / "path2" / "empty").string() + " is a folder"},
  };
  for (const auto& [name, problem] : cases) {
    const FoundProgram found = Find(name, bin);
    EXPECT_EQ(found.path, fs::path()) << name;
    EXPECT_EQ(found.problem, problem) << name;
  }
  EXPECT_EQ(Find("folder", bin).path, folder_.path() / "path2" / "folder");
}

}  // namespace
}  // namespace quarvel::console
