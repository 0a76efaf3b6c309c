/*
 * Drives the library's FileOpen and FileBlockIO on real files in a temporary folder, with a
 * headless console's memory as the other end of each transfer. A test writes a file, opens it for
 * a handle, moves bytes between the file and a segment and offset, and then compares memory or the
 * file with what it expects. FileOpen also closes, when its name is empty. Results come back as a
 * status: 0 for success, 256 plus the DOS error number for most failures, and smaller numbers for
 * device errors and for modes or functions the library does not know.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/dos/dos_files.h"
#include "tests/temp_folder.h"
#include "tests/viewreel/screenlib/screen_fixture.h"

namespace quarvel::screenlib {
namespace {

namespace fs = std::filesystem;

// Stands in the handle before an open, so a failed open that writes to the handle is noticed.
constexpr uint16_t kUntouched = 0x1234;

console::HeadlessSetup InFolder(const fs::path& folder) {
  console::HeadlessSetup setup;
  setup.current_folder = folder;
  return setup;
}

// The order of the bases matters: TempFolder is built first, so path() is valid when
// ScreenFixture's constructor gets it, and the folder is removed only after the console is gone.
class BlockFileTest : protected TempFolder, public ScreenFixture {
 protected:
  BlockFileTest() : ScreenFixture(InFolder(path())) {}

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(path() / name, std::ios::binary);
    // These iterators take the bytes as they are; istream_iterator would skip those that look like
    // white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Listing() {
    std::vector<std::string> names = Names();
    // Sorted, so two listings compare equal whatever order the names came in.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The values 3, 10, 17 and so on repeat only after 256 bytes, so a block that lands at a wrong
  // offset nearby does not match.
  static std::vector<uint8_t> Counting(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
  }

  struct Opened {
    uint16_t handle;
    uint16_t status;
  };
  // The caller's name with the character 0 that ends it.
  Opened Open(uint16_t mode, const std::string& name, uint16_t access = 0) {
    // 99 is a status that none of the tests expects, so a call that fails to set the status is
    // noticed.
    Opened result{kUntouched, 99};
    lib_.FileOpen(mode, name + '\0', access, 0, result.handle, result.status);
    return result;
  }
  uint16_t Close(uint16_t handle) {
    uint16_t status = 99;
    // An empty name means close; the handle goes in through the argument that an open uses to
    // return it.
    lib_.FileOpen(0, "", 0, 0, handle, status);
    return status;
  }
  struct Moved {
    uint16_t count;
    uint16_t status;
  };
  // The count works both ways: it goes in as the number of bytes wanted and comes back as the
  // number moved. The segment and offset name the memory end of the transfer.
  Moved Block(uint16_t handle, uint16_t function, uint32_t position, uint16_t segment,
              uint16_t offset, uint16_t count) {
    Moved result{count, 99};
    lib_.FileBlockIO(handle, function, position, segment, offset, result.count, result.status);
    return result;
  }
  std::vector<uint8_t> MemoryBytes(uint16_t segment, uint16_t offset, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint32_t i = 0; i < count; ++i) bytes[i] = memory().Read8(segment, offset + i);
    return bytes;
  }
  void PutMemory(uint16_t segment, uint16_t offset, const std::vector<uint8_t>& bytes) {
    for (uint32_t i = 0; i < bytes.size(); ++i) memory().Write8(segment, offset + i, bytes[i]);
  }
};

TEST_F(BlockFileTest, StatusCodeTableMapsDosOutcomes) {
  struct Case {
    console::DosResult result;
    uint16_t status;
  };
  // Error 2 gives 256 + 2 = 258. A device error gives its own number, except 0, which becomes 255
  // so that it does not look like success. With both set the device error counts: error 5 with
  // device error 11 gives 11.
  const std::vector<Case> cases = {
      {{.value = 5}, 0},          {{.error = 2}, 258},
      {{.error = 3}, 259},        {{.error = 4}, 260},
      {{.error = 5}, 261},        {{.error = 6}, 262},
      {{.error = 12}, 268},       {{.device_error = 0}, 255},
      {{.device_error = 2}, 2},   {{.device_error = 10}, 10},
      {{.device_error = 12}, 12}, {{.error = 5, .device_error = 11}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "error " << c.result.error << " device " << c.result.device_error);
    EXPECT_EQ(FileStatus(c.result), c.status);
    // Only a status below 256 is a critical error; for a plain DOS error this code is 0.
    EXPECT_EQ(CriticalErrorCode(c.result), c.status < 256 ? c.status : 0);
  }
}

TEST_F(BlockFileTest, FailedOpensAndCreatesLeaveTheHandleAndTheFolder) {
  WriteFile("EXISTS.DAT", Counting(4));
  fs::create_directory(path() / "SUBDIR");
  struct Case {
    const char* what;
    uint16_t mode;
    const char* name;
    uint16_t access;
    uint16_t status;
  };
  // An access code above 2 gets a DOS error, 256 + 12. A mode above 3 gets the library's own
  // status 1, even for a file that could be opened.
  const std::vector<Case> cases = {
      {"a missing file", 0, "NOFILE.DAT", 0, 258},
      {"a missing file, mode 3", 3, "NOFILE.DAT", 2, 258},
      {"a missing folder", 0, "NODIR\\EXISTS.DAT", 0, 259},
      {"creating in a missing folder", 1, "NODIR\\NEW.DAT", 0, 259},
      {"a name with a second full stop", 1, "SHOW.X.SHW", 0, 259},
      {"creating over a folder", 1, "SUBDIR", 0, 261},
      {"opening a folder for writing", 2, "SUBDIR", 1, 261},
      {"an access code above 2", 0, "EXISTS.DAT", 3, 268},
      {"a mode above 3", 4, "NEW.DAT", 0, 1},
      {"a mode above 3 on a file that exists", 0xFFFF, "EXISTS.DAT", 0, 1},
  };
  // Taken after the setup and compared after each case, so a create that fails must not leave a
  // new file behind.
  const std::vector<std::string> listing = Listing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Opened opened = Open(c.mode, c.name, c.access);
    EXPECT_EQ(opened.status, c.status);
    EXPECT_EQ(opened.handle, kUntouched);
    EXPECT_EQ(Listing(), listing);
  }
}

// The folder cases above give 261 to any user; file permissions bind only others than root.
TEST_F(BlockFileTest, AReadOnlyFileCannotBeOpenedForWriting) {
  // The opens run in a child process, so giving up root there does not touch the other tests. The
  // group goes first, because after setuid the process may no longer change it. Exit code 2 means
  // root could not be given up, 1 that an open was not refused.
  WriteFile("LOCKED.SHW", Counting(4));
  using fs::perms;
  fs::permissions(path() / "LOCKED.SHW",
                  perms::owner_read | perms::group_read | perms::others_read);
  // The ordinary user needs the right to enter the folder; otherwise the opens could fail for the
  // folder and not for the file.
  fs::permissions(path(), perms::owner_all | perms::group_read | perms::group_exec |
                              perms::others_read | perms::others_exec);
  // Root may write to any file, so the opens are tried as an ordinary user.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        const bool refused =
            Open(2, "LOCKED.SHW", 1).status == 261 && Open(1, "LOCKED.SHW").status == 261;
        std::_Exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The create must be refused before it truncates the file.
  EXPECT_EQ(ReadFile("LOCKED.SHW"), Counting(4));
}

TEST_F(BlockFileTest, OpensThroughTheDosNameMapping) {
  WriteFile("Title.SCN", Counting(3));
  for (const uint16_t mode : {uint16_t{0}, uint16_t{2}, uint16_t{3}}) {
    SCOPED_TRACE(mode);
    // Neither the drive letter nor the case of the name is as on the disk, and the file must still
    // be found.
    const Opened opened = Open(mode, "a:title.scn");
    EXPECT_EQ(opened.status, 0);
    // DOS keeps handles 0 to 4 for the standard devices, so the first file gets 5 or more.
    EXPECT_GE(opened.handle, 5);
    EXPECT_EQ(Close(opened.handle), 0);
  }
}

TEST_F(BlockFileTest, CreateTruncatesAndAnEmptyNameClosesWhateverTheMode) {
  WriteFile("SHOW.SHW", Counting(50));
  const Opened created = Open(1, "show.shw");
  ASSERT_EQ(created.status, 0);
  EXPECT_TRUE(ReadFile("SHOW.SHW").empty());
  const std::vector<std::string> listing = Listing();

  uint16_t handle = created.handle;
  uint16_t status = 99;
  // Called directly because Open adds a character 0, so its name is never empty, and Close passes
  // mode 0. Mode 1 would create a file if the mode were looked at before the name.
  lib_.FileOpen(1, "", 0, 0, handle, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(handle, created.handle);
  EXPECT_EQ(Listing(), listing);
  // The handle is closed now.
  EXPECT_EQ(Close(created.handle), 262);
}

TEST_F(BlockFileTest, AClosedHandleGivesInvalidHandle) {
  WriteFile("A.DAT", Counting(20));
  const Opened opened = Open(0, "A.DAT");
  ASSERT_EQ(Close(opened.handle), 0);
  for (const uint16_t function : {uint16_t{0}, uint16_t{1}, uint16_t{10}, uint16_t{11}}) {
    SCOPED_TRACE(function);
    const Moved moved = Block(opened.handle, function, 0, ScreenLib::kWorkBufferSegment, 0, 10);
    // The functions with a header, 10 and 11, give 511, which is 256 + 255, in place of the
    // invalid handle's 262.
    EXPECT_EQ(moved.status, function >= 10 ? 511 : 262);
    EXPECT_EQ(moved.count, 10);
  }
  // A position other than 0 asks for a seek first, and the closed handle gives the same 262 there.
  EXPECT_EQ(Block(opened.handle, 0, 4, ScreenLib::kWorkBufferSegment, 0, 10).status, 262);
  EXPECT_EQ(Close(opened.handle), 262);
}

TEST_F(BlockFileTest, RunningOutOfHandlesGives260) {
  WriteFile("A.DAT", Counting(1));
  std::vector<uint16_t> handles;
  for (;;) {
    const Opened opened = Open(0, "A.DAT");
    if (opened.status != 0) {
      EXPECT_EQ(opened.status, 260);
      EXPECT_EQ(opened.handle, kUntouched);
      break;
    }
    handles.push_back(opened.handle);
    // Ends the loop if the handles never run out.
    ASSERT_LT(handles.size(), 100u);
  }
  // DOS gives a program 20 handles and the standard devices hold 5, which leaves 15.
  EXPECT_EQ(handles.size(), 15u);
  EXPECT_EQ(Close(handles.back()), 0);
  EXPECT_EQ(Open(0, "A.DAT").status, 0);
}

// A transfer against the handle's access is denied; for the header the DOS error number is
// not kept.
TEST_F(BlockFileTest, TransfersAgainstTheHandlesAccess) {
  struct Case {
    uint16_t access;
    uint16_t function;
    uint16_t status;
  };
  WriteFile("A.DAT", Counting(20));
  PutMemory(ScreenLib::kWorkBufferSegment, 0, {1, 2, 3, 4, 5});
  // Access 0 only reads and 1 only writes, so each case pairs a handle with the direction it does
  // not allow, once without a header and once with one.
  for (const Case c : {Case{0, 1, 261}, Case{0, 11, 511}, Case{1, 0, 261}, Case{1, 10, 511}}) {
    SCOPED_TRACE(testing::Message() << "access " << c.access << " function " << c.function);
    const Opened opened = Open(2, "A.DAT", c.access);
    ASSERT_EQ(opened.status, 0);
    const Moved moved = Block(opened.handle, c.function, 0, ScreenLib::kWorkBufferSegment, 0, 5);
    EXPECT_EQ(moved.status, c.status);
    EXPECT_EQ(moved.count, 5);
    // A denied read must not touch the buffer, and the file is compared after the loop for the
    // denied writes.
    EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 0, 5),
              (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Close(opened.handle), 0);
  }
  EXPECT_EQ(ReadFile("A.DAT"), Counting(20));
}

TEST_F(BlockFileTest, ModeThreePositionsAtTheLastByte) {
  WriteFile("TEN.DAT", Counting(10));
  const Opened opened = Open(3, "TEN.DAT", 2);
  ASSERT_EQ(opened.status, 0);
  // Mode 3 stands on the last byte, not behind it, so one byte is left to read. Position 0 in the
  // call means no seek and keeps that place.
  const Moved read = Block(opened.handle, 0, 0, ScreenLib::kWorkBufferSegment, 0, 5);
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(read.count, 1);
  EXPECT_EQ(memory().Read8(ScreenLib::kWorkBufferSegment, 0), Counting(10)[9]);
  ASSERT_EQ(Close(opened.handle), 0);

  const Opened again = Open(3, "TEN.DAT", 2);
  PutMemory(ScreenLib::kWorkBufferSegment, 0, {'Z'});
  EXPECT_EQ(Block(again.handle, 1, 0, ScreenLib::kWorkBufferSegment, 0, 1).status, 0);
  ASSERT_EQ(Close(again.handle), 0);
  std::vector<uint8_t> expected = Counting(10);
  // The write replaces the last of the ten bytes; the file does not grow.
  expected[9] = 'Z';
  EXPECT_EQ(ReadFile("TEN.DAT"), expected);

  WriteFile("EMPTY.DAT", {});
  // An empty file has no last byte to stand on; writing starts at its beginning.
  const Opened empty = Open(3, "EMPTY.DAT", 2);
  ASSERT_EQ(empty.status, 0);
  PutMemory(ScreenLib::kWorkBufferSegment, 0, {'A', 'B'});
  EXPECT_EQ(Block(empty.handle, 1, 0, ScreenLib::kWorkBufferSegment, 0, 2).count, 2);
  ASSERT_EQ(Close(empty.handle), 0);
  EXPECT_EQ(ReadFile("EMPTY.DAT"), (std::vector<uint8_t>{'A', 'B'}));
}

TEST_F(BlockFileTest, AShortReadIsNoFailureOnlyTheCountTellsIt) {
  const std::vector<uint8_t> contents = Counting(5000);
  WriteFile("VIEWREEL.WND", contents);
  const Opened opened = Open(0, "viewreel.wnd");
  const Moved moved = Block(opened.handle, 0, 0, ScreenLib::kWorkBufferSegment, 0, 11202);
  EXPECT_EQ(moved.status, 0);
  EXPECT_EQ(moved.count, 5000);
  EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 0, 5000), contents);
  // 11202 wanted less 5000 read leaves 6202 bytes, which the read must not touch.
  EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 5000, 6202), std::vector<uint8_t>(6202, 0));
}

TEST_F(BlockFileTest, PositionZeroReadsOnAndOtherPositionsSeekFromTheStart) {
  const std::vector<uint8_t> contents = Counting(40);
  WriteFile("A.DAT", contents);
  const Opened opened = Open(0, "A.DAT");
  ASSERT_EQ(Block(opened.handle, 0, 0, ScreenLib::kWorkBufferSegment, 0, 4).count, 4);
  // Position 0 goes on where the last transfer stopped, here at byte 4, so it cannot be used to go
  // back to the start.
  ASSERT_EQ(Block(opened.handle, 0, 0, ScreenLib::kWorkBufferSegment, 4, 4).count, 4);
  EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 0, 8),
            std::vector<uint8_t>(contents.begin(), contents.begin() + 8));
  ASSERT_EQ(Block(opened.handle, 0, 30, ScreenLib::kWorkBufferSegment, 0, 4).count, 4);
  EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 0, 4),
            std::vector<uint8_t>(contents.begin() + 30, contents.begin() + 34));
}

TEST_F(BlockFileTest, WriteWithHeaderPutsTheSevenByteRecordFirst) {
  const std::vector<uint8_t> block = Counting(100);
  PutMemory(0x2345, 0x0010, block);
  const Opened created = Open(1, "IMAGE.SCN");
  const Moved moved = Block(created.handle, 11, 0, 0x2345, 0x0010, 100);
  EXPECT_EQ(moved.status, 0);
  EXPECT_EQ(moved.count, 100);
  ASSERT_EQ(Close(created.handle), 0);
  // The record is the type byte 0xFD, the segment 0x2345, the offset 0x0010 and the count 100,
  // each word low byte first. The count, here and in the result, leaves out the 7 bytes of the
  // record itself.
  std::vector<uint8_t> expected = {0xFD, 0x45, 0x23, 0x10, 0x00, 100, 0};
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(ReadFile("IMAGE.SCN"), expected);
}

TEST_F(BlockFileTest, ReadAfterHeaderSkipsItAndKeepsItInTheRecord) {
  // These are no real header values, so the test shows that the read takes them as they are and
  // lets its own arguments decide where the bytes go and how many.
  std::vector<uint8_t> contents = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
  const std::vector<uint8_t> body = Counting(200);
  contents.insert(contents.end(), body.begin(), body.end());
  WriteFile("IMAGE.SCN", contents);
  const Opened opened = Open(0, "IMAGE.SCN");
  const Moved moved = Block(opened.handle, 10, 0, ScreenLib::kWorkBufferSegment, 0x100, 100);
  EXPECT_EQ(moved.status, 0);
  EXPECT_EQ(moved.count, 100);
  EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 0x100, 100),
            std::vector<uint8_t>(body.begin(), body.begin() + 100));
  EXPECT_EQ(MemoryBytes(ScreenLib::kLibrarySegment, 0, 7),
            std::vector<uint8_t>(contents.begin(), contents.begin() + 7));

  // The next header write starts from the record as the read left it: only its type byte
  // stays from the file.
  const Opened created = Open(1, "COPY.SCN");
  ASSERT_EQ(Block(created.handle, 11, 0, ScreenLib::kWorkBufferSegment, 0x100, 2).status, 0);
  ASSERT_EQ(Close(created.handle), 0);
  const std::vector<uint8_t> copy = ReadFile("COPY.SCN");
  // 7 bytes of header and the 2 bytes of the block. The type byte is still 0x11 from the file that
  // was read, while the count has been set anew to 2.
  ASSERT_EQ(copy.size(), 9u);
  EXPECT_EQ(copy[0], 0x11);
  EXPECT_EQ(copy[5], 2);
}

TEST_F(BlockFileTest, UnknownFunctionsTransferNothing) {
  WriteFile("A.DAT", Counting(20));
  const Opened opened = Open(2, "A.DAT", 2);
  // The numbers lie between and beyond the known functions 0, 1, 10 and 11.
  for (const uint16_t function :
       {uint16_t{2}, uint16_t{3}, uint16_t{9}, uint16_t{12}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(function);
    const std::vector<uint8_t> buffer = MemoryBytes(ScreenLib::kWorkBufferSegment, 0, 20);
    // Position 5 is given on purpose: an unknown function must not even seek.
    const Moved moved = Block(opened.handle, function, 5, ScreenLib::kWorkBufferSegment, 0, 20);
    EXPECT_EQ(moved.status, 3);
    EXPECT_EQ(moved.count, 20);
    EXPECT_EQ(MemoryBytes(ScreenLib::kWorkBufferSegment, 0, 20), buffer);
  }
  // Nothing moved the file position either.
  EXPECT_EQ(Block(opened.handle, 0, 0, ScreenLib::kWorkBufferSegment, 0, 1).count, 1);
  // The first byte is 3; had a seek to position 5 taken place, this would be 5 * 7 + 3 = 38.
  EXPECT_EQ(memory().Read8(ScreenLib::kWorkBufferSegment, 0), Counting(20)[0]);
  EXPECT_EQ(ReadFile("A.DAT"), Counting(20));
}

TEST_F(BlockFileTest, SegmentMinusOneIsTheProgramsDataSegment) {
  WriteFile("A.DAT", Counting(16));
  const Opened opened = Open(0, "A.DAT");
  ASSERT_EQ(Block(opened.handle, 0, 0, 0xFFFF, 0x0010, 16).status, 0);
  EXPECT_EQ(MemoryBytes(ScreenLib::kDataSegment, 0x0010, 16), Counting(16));
  // The value 0xFFFF is replaced, not used as an address, so memory at that segment stays as it
  // was.
  EXPECT_EQ(MemoryBytes(0xFFFF, 0x0010, 16), std::vector<uint8_t>(16, 0));
}

}  // namespace
}  // namespace quarvel::screenlib
