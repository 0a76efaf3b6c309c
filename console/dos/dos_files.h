#ifndef QUARVEL_CONSOLE_DOS_DOS_FILES_H_
#define QUARVEL_CONSOLE_DOS_DOS_FILES_H_

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/dos/dos_names.h"
#include "console/pc/memory.h"

namespace quarvel::console {

// DOS error numbers of the handle services beyond those of the name mapping.
inline constexpr uint16_t kDosInvalidFunction = 1;
inline constexpr uint16_t kDosInvalidAccessCode = 12;

// Critical-error codes of device failures.
inline constexpr int kDeviceWriteProtected = 0;
inline constexpr int kDeviceNotReady = 2;
inline constexpr int kDeviceWriteFault = 10;
inline constexpr int kDeviceReadFault = 11;
inline constexpr int kDeviceGeneralFailure = 12;

// The outcome of one DOS file service call. A host failure is either a DOS error number
// (error) or a device failure caught by the critical-error mechanism (device_error 0-12,
// 0 meaning a write-protected medium).
struct DosResult {
  uint32_t value = 0;     // the handle, the byte count, or the new file position
  uint16_t error = 0;     // DOS error number, 0 when none
  int device_error = -1;  // critical-error code 0-12, -1 when none
  bool ok() const { return error == 0 && device_error < 0; }
};

// What a host call was doing when it failed: an I/O error is a read or write fault there.
enum class DosOperation { kOpen, kRead, kWrite, kOther };

// The DOS outcome of a failed host call (an errno value): a DOS error number where DOS has
// one, else the device failure that DOS would have met. Never a success.
DosResult HostFailure(int host_error, DosOperation operation);

// DOS file handles (create, open, close, move pointer, read, write) over host files.
// Handles 0-4 are DOS's own; at most 20 are open at once.
class DosFiles {
 public:
  explicit DosFiles(const DosNames& names, Memory& memory);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  DosResult Create(std::string_view dos_name, uint16_t attribute);  // 3Ch
  DosResult Open(std::string_view dos_name, uint8_t access);        // 3Dh, access 0-2
  DosResult Close(uint16_t handle);                                 // 3Eh
  // 42h: method 0 from the start, 1 from the current position, 2 from the end.
  DosResult Seek(uint16_t handle, int32_t distance, int method);
  // 3Fh and 40h between the file and memory at segment:offset (wrapping in the 1 MiB).
  DosResult Read(uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count);
  DosResult Write(uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count);

 private:
  static constexpr int kMaxHandles = 20;
  static constexpr int kFirstFreeHandle = 5;
  struct OpenFile {
    int fd = -1;
    uint8_t access = 0;
  };
  OpenFile* Find(uint16_t handle);
  // Opens the mapped file into the lowest free handle.
  DosResult Take(const MappedName& mapped, int flags, uint8_t access);

  const DosNames& names_;
  Memory& memory_;
  std::array<OpenFile, kMaxHandles> files_{};
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_DOS_FILES_H_
