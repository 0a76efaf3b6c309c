#include "web/zip_archive.h"

#include <algorithm>
#include <array>

namespace quarvel::web {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kDirectoryEnd = 0x06054b50;
constexpr uint16_t kVersionStored = 10;  // zip 1.0: stored files
// Made by zip 2.0 on Unix, with a plain file's permissions: unzip then takes the names as
// they are, where a DOS host's would be translated from code page 437.
constexpr uint16_t kMadeOnUnix = 3 << 8 | 20;
constexpr uint32_t kPlainFileMode = 0100644;
constexpr uint16_t kUtf8Name = 0x0800;  // general purpose flag bit 11

constexpr std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = CrcTable();

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

struct DosStamp {
  uint16_t time;
  uint16_t date;
};

DosStamp DosStampOf(std::time_t modified) {
  std::tm local{};
  localtime_r(&modified, &local);
  if (local.tm_year < 80) return {0, 1 << 5 | 1};  // 1980-01-01 00:00
  return {
      static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2),
      static_cast<uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday)};
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc = kCrcTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

void StoredZip::Add(std::string_view name, std::string_view bytes, std::time_t modified) {
  const bool ascii =
      std::all_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  const DosStamp stamp = DosStampOf(modified);
  const uint32_t crc = Crc32(bytes);
  const uint32_t offset = static_cast<uint32_t>(files_.size());
  // What the local header and the directory entry both say, in the same order.
  std::string common;
  Put16(common, kVersionStored);
  Put16(common, ascii ? 0 : kUtf8Name);
  Put16(common, 0);  // stored
  Put16(common, stamp.time);
  Put16(common, stamp.date);
  Put32(common, crc);
  Put32(common, static_cast<uint32_t>(bytes.size()));  // compressed
  Put32(common, static_cast<uint32_t>(bytes.size()));
  Put16(common, static_cast<uint32_t>(name.size()));
  Put16(common, 0);  // no extra field

  Put32(files_, kLocalHeader);
  files_ += common;
  files_ += name;
  files_ += bytes;

  Put32(directory_, kDirectoryEntry);
  Put16(directory_, kMadeOnUnix);
  directory_ += common;
  Put16(directory_, 0);                     // no comment
  Put16(directory_, 0);                     // disk 0
  Put16(directory_, 0);                     // internal attributes
  Put32(directory_, kPlainFileMode << 16);  // external attributes: the Unix mode
  Put32(directory_, offset);
  directory_ += name;
  ++count_;
}

std::string StoredZip::Finish() const {
  std::string archive = files_ + directory_;
  Put32(archive, kDirectoryEnd);
  Put16(archive, 0);  // this disk
  Put16(archive, 0);  // the directory's disk
  Put16(archive, count_);
  Put16(archive, count_);
  Put32(archive, static_cast<uint32_t>(directory_.size()));
  Put32(archive, static_cast<uint32_t>(files_.size()));
  Put16(archive, 0);  // no comment
  return archive;
}

}  // namespace quarvel::web
