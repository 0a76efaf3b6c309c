#ifndef QUARVEL_WEB_ZIP_ARCHIVE_H_
#define QUARVEL_WEB_ZIP_ARCHIVE_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace quarvel::web {

// The CRC-32 of zip archives (and of PNG, gzip): polynomial 0xEDB88320, reflected.
uint32_t Crc32(std::string_view bytes);

// A zip archive whose files are stored as they are (no compression): a handful of screens
// and a show, which any unzip opens. Without ZIP64, so for fewer than 65,535 files and
// far less than 4 GiB, as a show's files are.
class StoredZip {
 public:
  // A file named `name` (UTF-8), last changed at `modified` (kept in local time to DOS's
  // two seconds, as zip archives keep it; before 1980 as 1980).
  void Add(std::string_view name, std::string_view bytes, std::time_t modified);
  // The archive: the files, their directory and its end.
  std::string Finish() const;

 private:
  std::string files_;
  std::string directory_;
  uint16_t count_ = 0;
};

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_ZIP_ARCHIVE_H_
