// Saving a file over links and in folders that refuse new files: where the save goes, what
// it keeps, and what the error report names when it cannot be done. The tests run as root;
// where permissions matter the save runs in a child process as nobody.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/dos/temporary_files.h"
#include "console/scripted/scripted_console.h"
#include "tests/file_size_limit.h"
#include "tests/hang_guard.h"
#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr std::string_view kOld = "old show\r\n";
constexpr std::string_view kNew = "the new show, longer than the old one\r\n";

struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ::chmod(folder_.path().c_str(), 0755); }

  // The error report of saving `bytes` as `dos_name` in the folder, "" when saved.
  std::string Save(std::string_view dos_name, std::string_view bytes = kNew) {
    HeadlessConsole headless({.current_folder = folder_.path()});
    try {
      headless.console().SaveFile(dos_name, bytes);
    } catch (const PlatformError& error) {
      return error.message;
    }
    return "";
  }

  // The same, by the user nobody, in a child process.
  std::string SaveAsNobody(std::string_view dos_name, std::string_view bytes = kNew) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe_ends[0]);
      const std::string report = ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0
                                     ? Save(dos_name, bytes)
                                     : "cannot run as nobody";
      (void)!::write(pipe_ends[1], report.data(), report.size());
      ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
      report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    ::waitpid(child, nullptr, 0);
    return report;
  }

  fs::path Path(const fs::path& relative) const { return folder_.path() / relative; }

  TempFolder folder_;
};

TEST_F(SaveFileTest, ThroughSymbolicLinksTheFileTheyNameIsWritten) {
  folder_.Write("real/SHOW.shw", kOld);
  fs::create_symlink("real/SHOW.shw", Path("SHOW.shw"));
  fs::create_symlink(Path("SHOW.shw"), Path("CHAIN.shw"));
  fs::create_symlink("real/NEW.shw", Path("NEW.shw"));  // names a file not made yet
  for (const char* name : {"SHOW.shw", "CHAIN.shw", "NEW.shw"}) {
    EXPECT_EQ(Save(name, name), "") << name;
    EXPECT_TRUE(fs::is_symlink(Path(name))) << name;
    EXPECT_EQ(folder_.Read(name), name);
  }
  EXPECT_EQ(folder_.Read("real/SHOW.shw"), "CHAIN.shw");
  std::vector<std::string> beside_target;
  for (const auto& entry : fs::directory_iterator(Path("real"))) {
    beside_target.push_back(entry.path().filename().string());
  }
  std::ranges::sort(beside_target);
  EXPECT_EQ(beside_target, (std::vector<std::string>{"NEW.shw", "SHOW.shw"}));
}

// Saved by root, a file of someone else's stays theirs, with its mode.
TEST_F(SaveFileTest, TheFileKeepsItsOwnerGroupAndMode) {
  const fs::path show = folder_.Write("SHOW.shw", kOld);
  ASSERT_EQ(::chown(show.c_str(), kNobody, kNogroup), 0);
  ASSERT_EQ(::chmod(show.c_str(), 0640), 0);
  const ino_t old_inode = StatusOf(show).st_ino;
  EXPECT_EQ(Save("show.SHW"), "");
  const struct stat saved = StatusOf(show);
  EXPECT_NE(saved.st_ino, old_inode) << "replaced atomically where the folder allows it";
  EXPECT_EQ(saved.st_uid, kNobody);
  EXPECT_EQ(saved.st_gid, kNogroup);
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
  EXPECT_EQ(folder_.Read("SHOW.shw"), kNew);
}

// A rename would give one name the new show and leave the others with the old one.
TEST_F(SaveFileTest, HardLinksAllSeeTheNewContent) {
  const fs::path show = folder_.Write("SHOW.shw", kOld);
  fs::create_hard_link(show, Path("OTHER.shw"));
  EXPECT_EQ(Save("SHOW.shw"), "");
  EXPECT_EQ(folder_.Read("OTHER.shw"), kNew);
  EXPECT_EQ(StatusOf(show).st_nlink, 2u);
  EXPECT_EQ(StatusOf(show).st_ino, StatusOf(Path("OTHER.shw")).st_ino);
}

// Folders where nobody may not create files: the writable file is written in place (also
// when it is shorter than before), an unwritable one or a new one is reported by what refused.
TEST_F(SaveFileTest, WhereTheFolderRefusesNewFilesTheFileIsWrittenInPlace) {
  const fs::path writable = folder_.Write("MINE.shw", kNew);
  const fs::path read_only = folder_.Write("LOCKED.shw", kOld);
  ASSERT_EQ(::chown(writable.c_str(), kNobody, kNogroup), 0);
  ASSERT_EQ(::chown(read_only.c_str(), kNobody, kNogroup), 0);
  ASSERT_EQ(::chmod(read_only.c_str(), 0444), 0);
  const ino_t inode = StatusOf(writable).st_ino;
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);

  EXPECT_EQ(SaveAsNobody("MINE.shw", kOld), "");
  EXPECT_EQ(folder_.Read("MINE.shw"), kOld);
  EXPECT_EQ(StatusOf(writable).st_ino, inode);
  EXPECT_EQ(SaveAsNobody("LOCKED.shw"), "LOCKED.shw: Permission denied");
  EXPECT_EQ(folder_.Read("LOCKED.shw"), kOld);
  EXPECT_EQ(SaveAsNobody("NEW.shw"),
            "NEW.shw: cannot create a file in its folder: Permission denied");
  std::vector<std::string> names = folder_.Names();
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"LOCKED.shw", "MINE.shw"}));
}

// In a shared folder with the sticky bit, nobody may write root's file but not rename over it.
TEST_F(SaveFileTest, AnotherUsersWritableFileInAStickyFolderIsWrittenInPlace) {
  const fs::path show = folder_.Write("SHARED.shw", kOld);
  ASSERT_EQ(::chmod(show.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 01777), 0);
  EXPECT_EQ(SaveAsNobody("SHARED.shw"), "");
  EXPECT_EQ(folder_.Read("SHARED.shw"), kNew);
  EXPECT_EQ(StatusOf(show).st_uid, 0u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"SHARED.shw"});
}

TEST_F(SaveFileTest, WhatIsNoRegularFileIsNotWritten) {
  const HangGuard must_not_wait(10);
  fs::create_symlink("/dev/zero", Path("ZERO.shw"));
  ASSERT_EQ(::mkfifo(Path("FIFO.shw").c_str(), 0644), 0);
  EXPECT_EQ(Save("ZERO.shw"), "ZERO.shw: not a regular file");
  EXPECT_EQ(Save("FIFO.shw"), "FIFO.shw: not a regular file");
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

// A save that was killed leaves its temporary file; the next save in the folder removes it,
// but never one that a running save may still be writing, nor one of another host's.
TEST_F(SaveFileTest, TemporaryFilesOfWritersThatNoLongerRunAreRemoved) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::vector<std::string> stale = {TemporaryFilePrefix(gone) + "a1B2c3",
                                          TemporaryFilePrefix(::getpid()) + "d4E5f6"};
  const std::vector<std::string> kept = {
      TemporaryFilePrefix(::getppid()) + "g7H8i9",  // a running writer
      ".quarvel-" + std::to_string(gone) + "-otherhost-j0K1l2",
      ".quarvel-" + std::to_string(gone) + "-XXXXXX",  // no host in the name
      ".quarvel-abc-" + TemporaryFilePrefix(gone).substr(9) + "m3N4o5", "SHOW.shw"};
  for (const auto& names : {stale, kept}) {
    for (const std::string& name : names) folder_.Write(name, kOld);
  }
  fs::create_directory(Path(TemporaryFilePrefix(gone) + "folder"));
  EXPECT_EQ(Save("SHOW.shw"), "");
  std::vector<std::string> expected = kept;
  expected.push_back(TemporaryFilePrefix(gone) + "folder");
  std::vector<std::string> names = folder_.Names();
  std::ranges::sort(names);
  std::ranges::sort(expected);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(folder_.Read("SHOW.shw"), kNew);
}

// This process's own temporary files are its own only while it writes them: a save in the
// folder meanwhile leaves them, and takes one it no longer holds for a dead writer's.
TEST_F(SaveFileTest, ThisProcesssTemporaryFilesStayWhileItHoldsThem) {
  const TemporaryFile first = CreateTemporaryFile(folder_.path());
  const TemporaryFile second = CreateTemporaryFile(folder_.path());
  ASSERT_GE(first.fd, 0);
  ASSERT_GE(second.fd, 0);
  EXPECT_TRUE(fs::exists(first.path));
  ReleaseTemporaryFile(first.path);
  const TemporaryFile third = CreateTemporaryFile(folder_.path());
  EXPECT_FALSE(fs::exists(first.path));
  EXPECT_TRUE(fs::exists(second.path));
  for (const TemporaryFile& file : {first, second, third}) {
    ::close(file.fd);
    ReleaseTemporaryFile(file.path);
  }
}

// A full disk or a quota refuses the file in place as well as beside it: only a refusal by
// permission makes a save write in place.
TEST_F(SaveFileTest, AFileTooLargeForTheDiskIsNotWrittenInPlace) {
  const fs::path show = folder_.Write("SHOW.shw", kOld);
  ASSERT_EQ(::chown(show.c_str(), kNobody, kNogroup), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  std::string report;
  {
    const FileSizeLimit full_disk(kOld.size() + 4);
    report = SaveAsNobody("SHOW.shw");
  }
  EXPECT_EQ(report, "SHOW.shw: File too large");
  EXPECT_EQ(folder_.Read("SHOW.shw"), kOld) << "the new length is reserved before writing";
}

}  // namespace
}  // namespace quarvel::console
