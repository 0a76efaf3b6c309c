// Block file I/O over DOS handles. Device failures never reach the user as a prompt: the
// critical-error code of a failed request becomes the call's status.

#include <cstdint>
#include <string_view>

#include "console/dos/dos_files.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::screenlib {

namespace {

constexpr uint16_t kOwnDataSegment = 0xFFFF;
constexpr uint16_t kHighestMode = 3;
constexpr uint16_t kModeCreate = 1;
constexpr uint16_t kModeAppend = 3;
constexpr uint16_t kBadModeStatus = 1;
constexpr uint16_t kBadFunctionStatus = 3;
constexpr uint16_t kHeaderBytes = 7;
constexpr int kSeekFromStart = 0;
constexpr int kSeekFromEnd = 2;

enum BlockFunction : uint16_t {
  kRead = 0,
  kWrite = 1,
  kReadAfterHeader = 10,
  kWriteWithHeader = 11,
};

bool IsBlockFunction(uint16_t function) {
  return function == kRead || function == kWrite || function == kReadAfterHeader ||
         function == kWriteWithHeader;
}

bool IsWrite(uint16_t function) { return function == kWrite || function == kWriteWithHeader; }

// DOS reads a name up to its terminating character 0.
std::string_view DosPath(std::string_view name) { return name.substr(0, name.find('\0')); }

}  // namespace

uint16_t CriticalErrorCode(const console::DosResult& result) {
  if (result.device_error < 0) return 0;
  return result.device_error == 0 ? kWriteProtectedStatus
                                  : static_cast<uint16_t>(result.device_error);
}

uint16_t FileStatus(const console::DosResult& result) {
  const uint16_t device_code = CriticalErrorCode(result);
  if (device_code != 0) return device_code;
  if (result.error == 0) return 0;
  return static_cast<uint16_t>(kDosErrorStatusBase + result.error);
}

// The slot is cleared before every DOS call and set by the handler when a request failed.
uint16_t ScreenLib::Trap(const console::DosResult& result) {
  critical_error_slot_ = CriticalErrorCode(result);
  return FileStatus(result);
}

void ScreenLib::FileOpen(uint16_t mode, std::string_view name, uint16_t access, uint16_t attribute,
                         uint16_t& handle, uint16_t& status) {
  if (name.empty()) {
    status = Trap(console_.dos().Close(handle));
  } else if (mode > kHighestMode) {
    status = kBadModeStatus;
  } else {
    status = OpenOrCreate(mode, DosPath(name), static_cast<uint8_t>(access), attribute, handle);
  }
}

uint16_t ScreenLib::OpenOrCreate(uint16_t mode, std::string_view path, uint8_t access,
                                 uint16_t attribute, uint16_t& handle) {
  console::DosFiles& dos = console_.dos();
  const console::DosResult opened =
      mode == kModeCreate ? dos.Create(path, attribute) : dos.Open(path, access);
  const uint16_t status = Trap(opened);
  if (status != 0) return status;
  handle = static_cast<uint16_t>(opened.value);
  return mode == kModeAppend ? PositionAtLastByte(handle) : 0;
}

// The next write then replaces the file's last byte; an empty file stays at position 0.
uint16_t ScreenLib::PositionAtLastByte(uint16_t handle) {
  console::DosFiles& dos = console_.dos();
  const console::DosResult end = dos.Seek(handle, 0, kSeekFromEnd);
  const uint16_t status = Trap(end);
  if (status != 0 || end.value == 0) return status;
  return Trap(dos.Seek(handle, static_cast<int32_t>(end.value - 1), kSeekFromStart));
}

void ScreenLib::FileBlockIO(uint16_t handle, uint16_t function, uint32_t position, uint16_t segment,
                            uint16_t offset, uint16_t& count, uint16_t& status) {
  if (!IsBlockFunction(function)) {
    status = kBadFunctionStatus;
    return;
  }
  console::DosFiles& dos = console_.dos();
  if (position != 0) {
    status = Trap(dos.Seek(handle, static_cast<int32_t>(position), kSeekFromStart));
    if (status != 0) return;
  }
  if (segment == kOwnDataSegment) segment = kDataSegment;
  if (function == kReadAfterHeader || function == kWriteWithHeader) {
    status = TransferHeader(handle, function, segment, offset, count);
    if (status != 0) return;
  }
  const console::DosResult moved = IsWrite(function) ? dos.Write(handle, segment, offset, count)
                                                     : dos.Read(handle, segment, offset, count);
  status = Trap(moved);
  if (status == 0) count = static_cast<uint16_t>(moved.value);
}

// Records the memory area in the header record, then reads the file's header over it or
// writes the record out. A failed transfer keeps no DOS error number.
uint16_t ScreenLib::TransferHeader(uint16_t handle, uint16_t function, uint16_t segment,
                                   uint16_t offset, uint16_t count) {
  memory_.Write16(kLibrarySegment, 1, segment);
  memory_.Write16(kLibrarySegment, 3, offset);
  memory_.Write16(kLibrarySegment, 5, count);
  console::DosFiles& dos = console_.dos();
  const console::DosResult moved = function == kWriteWithHeader
                                       ? dos.Write(handle, kLibrarySegment, 0, kHeaderBytes)
                                       : dos.Read(handle, kLibrarySegment, 0, kHeaderBytes);
  if (Trap(moved) == 0) return 0;
  return critical_error_slot_ != 0 ? critical_error_slot_ : kHeaderTransferStatus;
}

}  // namespace quarvel::screenlib
