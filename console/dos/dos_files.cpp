/*
 * Offers DOS-style file handles on top of host descriptors and turns host errors into DOS
 * outcomes. Create and Open map the name and let Take put the descriptor into a free slot of
 * files_, whose index is the handle; the other calls look that slot up with Find. Read and Write
 * pass data through a local buffer between the host file and emulated memory, and check the access
 * stored at opening. Failures come back in a DosResult, so callers must test ok() before they use
 * the value.
 */
#include "console/dos/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace quarvel::console {
namespace {

DosResult DosError(uint16_t error) { return DosResult{.error = error}; }
// Code 0 is a failure too (write-protected), which is why "none" is -1 and ok() tests for a
// negative number.
DosResult DeviceError(int code) { return DosResult{.device_error = code}; }

// Write treats these as a short count, so they do not reach HostFailure from its loop.
bool DiskFull(int host_error) {
  return host_error == ENOSPC || host_error == EDQUOT || host_error == EFBIG;
}

}  // namespace

DosResult HostFailure(int host_error, DosOperation operation) {
  switch (host_error) {
    case ENOENT:
      return DosError(kDosFileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError(kDosPathNotFound);
    case EMFILE:
    case ENFILE:
      return DosError(kDosTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case ENOSPC:  // on create: DOS's "directory full"
    case EDQUOT:
      return DosError(kDosAccessDenied);
    case EBADF:
      return DosError(kDosInvalidHandle);
    case EINVAL:
      return DosError(kDosInvalidFunction);
    case EROFS:
      return DeviceError(kDeviceWriteProtected);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return DeviceError(kDeviceNotReady);
    case EIO:
      if (operation == DosOperation::kRead) return DeviceError(kDeviceReadFault);
      if (operation == DosOperation::kWrite) return DeviceError(kDeviceWriteFault);
      return DeviceError(kDeviceGeneralFailure);
    default:
      return DeviceError(kDeviceGeneralFailure);
  }
}

DosFiles::DosFiles(const DosNames& names, Memory& memory) : names_(names), memory_(memory) {}

DosFiles::~DosFiles() {
  for (OpenFile& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
  }
}

// Gives null for handles 0-4, for 20 and above, and for slots that are not open, so callers need
// this one check. Slots 0-4 stay unused, which leaves 15 for files.
DosFiles::OpenFile* DosFiles::Find(uint16_t handle) {
  if (handle < kFirstFreeHandle || handle >= kMaxHandles) return nullptr;
  OpenFile& file = files_[handle];
  return file.fd >= 0 ? &file : nullptr;
}

DosResult DosFiles::Take(const MappedName& mapped, int flags, uint8_t access) {
  if (mapped.error != 0) return DosError(mapped.error);
  // A slot is found before the host file is opened, so a full table neither creates nor empties a
  // file.
  for (uint16_t handle = kFirstFreeHandle; handle < kMaxHandles; ++handle) {
    if (files_[handle].fd >= 0) continue;
    // Without waiting: a FIFO would wait for its other end forever, and reading one then
    // gives what is there, as a device would.
    const int fd = ::open(mapped.path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return HostFailure(errno, DosOperation::kOpen);
    files_[handle] = OpenFile{.fd = fd, .access = access};
    return DosResult{.value = handle};
  }
  return DosError(kDosTooManyOpenFiles);
}

DosResult DosFiles::Create(std::string_view dos_name, uint16_t /*attribute*/) {
  // Host files carry no DOS attributes; a created file is always an ordinary one.
  return Take(names_.ForCreating(dos_name), O_RDWR | O_CREAT | O_TRUNC, 2);
}

DosResult DosFiles::Open(std::string_view dos_name, uint8_t access) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  // This check must come before access is used as an index into kFlags.
  if (access > 2) return DosError(kDosInvalidAccessCode);
  // Only reading may find a file in the data folder.
  const MappedName mapped =
      access == 0 ? names_.ForReading(dos_name) : names_.ForUpdating(dos_name);
  return Take(mapped, kFlags[access], access);
}

DosResult DosFiles::Close(uint16_t handle) {
  OpenFile* file = Find(handle);
  if (!file) return DosError(kDosInvalidHandle);
  const int result = ::close(file->fd);
  // The slot is freed even when close reports a failure: the host may already have reused the
  // number, and closing it again could hit another file.
  file->fd = -1;
  return result == 0 || errno == EINTR ? DosResult{} : HostFailure(errno, DosOperation::kOther);
}

// With distance -1, method 0 asks for position 4294967295, while method 1 steps back one byte.
DosResult DosFiles::Seek(uint16_t handle, int32_t distance, int method) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  OpenFile* file = Find(handle);
  if (!file) return DosError(kDosInvalidHandle);
  if (method < 0 || method > 2) return DosError(kDosInvalidFunction);
  // From the start the distance is an unsigned 32-bit position.
  const off_t offset = method == 0 ? off_t{static_cast<uint32_t>(distance)} : off_t{distance};
  const off_t position = ::lseek(file->fd, offset, kWhence[method]);
  // A move to before the start of the file fails with EINVAL, which HostFailure turns into
  // kDosInvalidFunction.
  if (position < 0) return HostFailure(errno, DosOperation::kOther);
  return DosResult{.value = static_cast<uint32_t>(position)};
}

// Host reads may come back short, so the loop goes on until count bytes or the end of the file. A
// value below count means the end was reached, and 0 that nothing was left.
DosResult DosFiles::Read(uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count) {
  OpenFile* file = Find(handle);
  if (!file) return DosError(kDosInvalidHandle);
  if (file->access == 1) return DosError(kDosAccessDenied);
  std::vector<uint8_t> bytes(count);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file->fd, bytes.data() + done, bytes.size() - done);
    if (got == 0) break;
    // errno means something only after a negative result; an interrupted call is repeated and
    // loses no bytes.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return HostFailure(errno, DosOperation::kRead);
    done += static_cast<size_t>(got);
  }
  // Memory changes only after the whole read has succeeded, and bytes past the end of the file
  // leave their cells as they were.
  for (size_t i = 0; i < done; ++i)
    memory_.Write8(segment, offset + static_cast<uint32_t>(i), bytes[i]);
  return DosResult{.value = static_cast<uint32_t>(done)};
}

DosResult DosFiles::Write(uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count) {
  OpenFile* file = Find(handle);
  if (!file) return DosError(kDosInvalidHandle);
  if (file->access == 0) return DosError(kDosAccessDenied);
  if (count == 0) {
    // As on DOS, writing nothing cuts the file at the current position.
    const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->fd, position) != 0) {
      return HostFailure(errno, DosOperation::kWrite);
    }
    return DosResult{};
  }
  // The bytes are copied out of emulated memory once, so a partial host write can resume at done.
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = memory_.Read8(segment, offset + static_cast<uint32_t>(i));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(file->fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A full disk is a short count, not a failure.
    if (put < 0 && DiskFull(errno)) break;
    if (put < 0) return HostFailure(errno, DosOperation::kWrite);
    done += static_cast<size_t>(put);
  }
  // If 512 bytes are asked for and the disk takes 200, the value is 200 and ok() is true, so
  // callers must compare the value with count to notice a full disk.
  return DosResult{.value = static_cast<uint32_t>(done)};
}

}  // namespace quarvel::console
