/*
 * Exercises DOS-style file calls against real temporary folders and an emulated memory. The
 * fixture puts a name mapper over a working folder and a data folder, and transfers pass through a
 * buffer that Put fills and Get reads. The tests compare returned values and error codes, and
 * several also check the bytes left in the host file. The last two tests do without the fixture:
 * one maps host error numbers directly, the other writes to a device.
 */
#include "console/dos/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "tests/hang_guard.h"
#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

constexpr uint16_t kBuffer = 0x8000;

class DosFilesTest : public ::testing::Test {
 protected:
  void Put(uint16_t offset, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      memory_.Write8(kBuffer, offset + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
    }
  }
  std::string Get(uint16_t offset, size_t count) const {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
      bytes.push_back(static_cast<char>(memory_.Read8(kBuffer, offset + static_cast<uint32_t>(i))));
    }
    return bytes;
  }

  // Declaration order matters: names_ needs the folder paths, and files_ needs names_ and memory_.
  TempFolder folder_;
  TempFolder data_;
  Memory memory_;
  DosNames names_{folder_.path(), data_.path(), {"viewreel.wnd"}};
  DosFiles files_{names_, memory_};
};

TEST_F(DosFilesTest, CreateWriteSeekAndReadBack) {
  const DosResult created = files_.Create("OUT.BIN", 0);
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(created.value, 5u);
  const uint16_t handle = static_cast<uint16_t>(created.value);
  Put(0, "hello, world");
  EXPECT_EQ(files_.Write(handle, kBuffer, 0, 12).value, 12u);
  // The last argument is the origin: 2 for the end, 0 for the start, 1 for the current position.
  EXPECT_EQ(files_.Seek(handle, 0, 2).value, 12u);
  EXPECT_EQ(files_.Seek(handle, 7, 0).value, 7u);
  // Only 5 bytes follow position 7, so asking for 50 gives a short count without an error and
  // leaves the position at 12.
  const DosResult read = files_.Read(handle, kBuffer, 100, 50);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value, 5u);
  EXPECT_EQ(Get(100, 5), "world");
  EXPECT_EQ(files_.Seek(handle, -3, 1).value, 9u);
  EXPECT_TRUE(files_.Close(handle).ok());
  EXPECT_EQ(folder_.Read("OUT.BIN"), "hello, world");
}

// A FIFO without a writer would hold an open for reading forever; as a device would, it
// opens at once and a read gives what is there (nothing).
TEST_F(DosFilesTest, AFifoOpensAndReadsWithoutWaiting) {
  const HangGuard must_not_wait(10);
  ASSERT_EQ(mkfifo((folder_.path() / "PIPE.SHW").c_str(), 0644), 0);
  const DosResult opened = files_.Open("pipe.shw", 0);
  ASSERT_TRUE(opened.ok());
  const DosResult read = files_.Read(static_cast<uint16_t>(opened.value), kBuffer, 0, 100);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.value, 0u);
  EXPECT_TRUE(files_.Close(static_cast<uint16_t>(opened.value)).ok());
}

TEST_F(DosFilesTest, OpeningFollowsTheNameMappingAndTheAccessCode) {
  folder_.Write("Shows/Demo.shw", "abc");
  data_.Write("viewreel.wnd", "windows");
  const DosResult opened = files_.Open("A:\\SHOWS\\DEMO.SHW", 0);
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(files_.Read(static_cast<uint16_t>(opened.value), kBuffer, 0, 3).value, 3u);
  EXPECT_EQ(Get(0, 3), "abc");

  // Absent from the working folder, this name is found in the data folder because names_ lists it.
  EXPECT_TRUE(files_.Open("VIEWREEL.WND", 0).ok());
  // Writing never opens the data folder's copy.
  EXPECT_EQ(files_.Open("VIEWREEL.WND", 2).error, kDosFileNotFound);
  EXPECT_EQ(files_.Open("missing.shw", 0).error, kDosFileNotFound);
  EXPECT_EQ(files_.Open("NODIR\\X", 0).error, kDosPathNotFound);
  // A folder that exists but is opened as a file is an access error; a missing folder on the way,
  // as in NODIR above, is a path error.
  EXPECT_EQ(files_.Open("SHOWS", 0).error, kDosAccessDenied);
  EXPECT_EQ(files_.Open("SHOWS\\DEMO.SHW", 3).error, kDosInvalidAccessCode);
  EXPECT_EQ(files_.Create("TWO.DOTS.SHW", 0).error, kDosPathNotFound);
}

TEST_F(DosFilesTest, TransfersAgainstTheWrongAccessOrHandleFail) {
  folder_.Write("f.txt", "data");
  const uint16_t reading = static_cast<uint16_t>(files_.Open("f.txt", 0).value);
  const uint16_t writing = static_cast<uint16_t>(files_.Open("f.txt", 1).value);
  EXPECT_EQ(files_.Write(reading, kBuffer, 0, 1).error, kDosAccessDenied);
  EXPECT_EQ(files_.Read(writing, kBuffer, 0, 1).error, kDosAccessDenied);
  // 0 and 4 lie below the first file handle, 19 is the last one and not open, and 20 is just past
  // the range.
  for (uint16_t handle : {uint16_t{0}, uint16_t{4}, uint16_t{19}, uint16_t{20}, uint16_t{0xFFFF}}) {
    EXPECT_EQ(files_.Read(handle, kBuffer, 0, 1).error, kDosInvalidHandle) << handle;
    EXPECT_EQ(files_.Close(handle).error, kDosInvalidHandle) << handle;
  }
  EXPECT_EQ(files_.Seek(reading, 0, 3).error, kDosInvalidFunction);
  EXPECT_TRUE(files_.Close(reading).ok());
  EXPECT_EQ(files_.Close(reading).error, kDosInvalidHandle);
  EXPECT_EQ(files_.Seek(reading, 0, 0).error, kDosInvalidHandle);
}

TEST_F(DosFilesTest, FifteenHandlesAreFreeThenNoneIsLeft) {
  folder_.Write("f.txt", "");
  // Handles 5 to 19 are the fifteen; Create below draws on the same pool as Open.
  for (uint16_t expected = 5; expected < 20; ++expected) {
    EXPECT_EQ(files_.Open("f.txt", 0).value, expected);
  }
  EXPECT_EQ(files_.Open("f.txt", 0).error, kDosTooManyOpenFiles);
  EXPECT_EQ(files_.Create("g.txt", 0).error, kDosTooManyOpenFiles);
  EXPECT_TRUE(files_.Close(9).ok());
  EXPECT_EQ(files_.Open("f.txt", 0).value, 9u);
}

TEST_F(DosFilesTest, TransfersWrapInsideTheEmulatedMemory) {
  folder_.Write("f.bin", "0123456789");
  const uint16_t handle = static_cast<uint16_t>(files_.Open("f.bin", 2).value);
  EXPECT_EQ(files_.Read(handle, 0xFFFF, 0xFFFC, 10).value, 10u);
  // Segment 0xFFFF starts at 0xFFFF0, so its offset 0xFFFF is 0x10FFEF, which wraps at 1 MiB to
  // 0xFFEF. The fifth byte goes on to 0xFFF0 instead of returning to offset 0 of the segment.
  EXPECT_EQ(memory_.Read8(0xFFFF, 0xFFFF), '3');
  EXPECT_EQ(memory_.Read8(0x0000, 0xFFF0), '4');
  EXPECT_EQ(memory_.Read8(0x0000, 0xFFF5), '9');
  // A change at the wrapped address reaches the file only if Write wraps the same way as Read.
  memory_.Write8(0x0000, 0xFFF0, 'X');
  // The read left the position at 10; without this seek the write would append.
  files_.Seek(handle, 0, 0);
  EXPECT_EQ(files_.Write(handle, 0xFFFF, 0xFFFC, 10).value, 10u);
  files_.Close(handle);
  EXPECT_EQ(folder_.Read("f.bin"), "0123X56789");
}

// A zero-byte write sets the file's length to the current position, here 4, where an ordinary
// write would leave the bytes beyond it in place.
TEST_F(DosFilesTest, WritingNothingCutsTheFileAtThePosition) {
  folder_.Write("f.txt", "0123456789");
  const uint16_t handle = static_cast<uint16_t>(files_.Open("F.TXT", 2).value);
  files_.Seek(handle, 4, 0);
  EXPECT_TRUE(files_.Write(handle, kBuffer, 0, 0).ok());
  files_.Close(handle);
  EXPECT_EQ(folder_.Read("f.txt"), "0123");
}

TEST(HostFailureTest, HostErrorsBecomeDosErrorsOrDeviceFailures) {
  struct Case {
    int host_error;
    DosOperation operation;
    // Zero when the failure is reported through device_error, which in turn is -1 for a plain DOS
    // error.
    uint16_t error;
    int device_error;
  };
  // EIO depends on the operation: read fault, write fault or general failure. EOVERFLOW is a
  // general failure even on a read.
  const Case cases[] = {
      {ENOENT, DosOperation::kOpen, kDosFileNotFound, -1},
      {ENOTDIR, DosOperation::kOpen, kDosPathNotFound, -1},
      {EMFILE, DosOperation::kOpen, kDosTooManyOpenFiles, -1},
      {EACCES, DosOperation::kOpen, kDosAccessDenied, -1},
      {EISDIR, DosOperation::kOpen, kDosAccessDenied, -1},
      {EBADF, DosOperation::kRead, kDosInvalidHandle, -1},
      {EROFS, DosOperation::kOpen, 0, kDeviceWriteProtected},
      {EROFS, DosOperation::kWrite, 0, kDeviceWriteProtected},
      {ENOMEDIUM, DosOperation::kOpen, 0, kDeviceNotReady},
      {EIO, DosOperation::kRead, 0, kDeviceReadFault},
      {EIO, DosOperation::kWrite, 0, kDeviceWriteFault},
      {EIO, DosOperation::kOther, 0, kDeviceGeneralFailure},
      {EOVERFLOW, DosOperation::kRead, 0, kDeviceGeneralFailure},
  };
  for (const Case& c : cases) {
    const DosResult result = HostFailure(c.host_error, c.operation);
    // Has to be false for the device rows too, where error is 0.
    EXPECT_FALSE(result.ok()) << c.host_error;
    EXPECT_EQ(result.error, c.error) << c.host_error;
    EXPECT_EQ(result.device_error, c.device_error) << c.host_error;
  }
}

TEST(DosFilesDeviceTest, AFullDiskIsAShortCountNotAFailure) {
  Memory memory;
  DosNames names("/dev", {}, {});
  DosFiles files(names, memory);
  // On Linux /dev/full refuses writes with ENOSPC, which must come back here as success with a
  // count of 0.
  const DosResult opened = files.Open("FULL", 1);
  ASSERT_TRUE(opened.ok());
  const DosResult written = files.Write(static_cast<uint16_t>(opened.value), 0, 0, 100);
  EXPECT_TRUE(written.ok());
  EXPECT_EQ(written.value, 0u);
}

}  // namespace
}  // namespace quarvel::console
