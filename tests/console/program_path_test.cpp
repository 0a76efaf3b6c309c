#include "console/program_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

class ProgramPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    saved_path_ = path ? path : "";
    const std::string search_path =
        (folder_.path() / "path1").string() + ":" + (folder_.path() / "path2").string();
    setenv("PATH", search_path.c_str(), 1);
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  fs::path Program(const std::string& relative, bool executable = true) {
    const fs::path file = folder_.Write(relative, "#!/bin/sh\n");
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
    return file;
  }

  TempFolder folder_;
  std::string saved_path_;
};

TEST_F(ProgramPathTest, OwnFolderComesBeforePath) {
  const fs::path own = Program("bin/HUBSTART");
  Program("path1/HUBSTART");
  EXPECT_EQ(FindProgram("HUBSTART", folder_.path() / "bin"), own);
}

TEST_F(ProgramPathTest, PathInOrderWhenNotInOwnFolder) {
  const fs::path first = Program("path1/tunequiz");
  Program("path2/tunequiz");
  EXPECT_EQ(FindProgram("tunequiz", folder_.path() / "bin"), first);
  EXPECT_EQ(FindProgram("tunequiz", fs::path()), first);
}

TEST_F(ProgramPathTest, SkipsFilesThatCannotRunAndFolders) {
  Program("bin/letmix2", false);
  fs::create_directories(folder_.path() / "path1" / "letmix2");
  const fs::path runnable = Program("path2/letmix2");
  EXPECT_EQ(FindProgram("letmix2", folder_.path() / "bin"), runnable);
}

TEST_F(ProgramPathTest, NothingForMissingOrPathLikeNames) {
  Program("bin/viewreel");
  EXPECT_EQ(FindProgram("missing", folder_.path() / "bin"), std::nullopt);
  EXPECT_EQ(FindProgram("", folder_.path() / "bin"), std::nullopt);
  EXPECT_EQ(FindProgram("../bin/viewreel", folder_.path() / "bin"), std::nullopt);
}

}  // namespace
}  // namespace quarvel::console
