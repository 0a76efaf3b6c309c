/*
 * Takes the SAUCE record off the end of an art file and writes new ones. SplitSauce works from the
 * end backwards, first the record, then the comment block its count announces, and returns the art
 * in front as a view into the caller's bytes, which must outlive it. Reading and writing share one
 * table of field offsets, so a field moved there moves for both.
 */
#include "tools/scntool/art/sauce.h"

#include <string_view>

namespace quarvel::scntool {
namespace {

// The field helpers don't check bounds; they rely on a record of exactly this size.
constexpr std::size_t kRecordBytes = 128;
constexpr std::size_t kCommentLineBytes = 64;
constexpr std::string_view kRecordId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr char kEndOfFile = 26;

// Offsets of the record's fields.
constexpr std::size_t kTitleAt = 7, kAuthorAt = 42, kGroupAt = 62, kDateAt = 82;
constexpr std::size_t kFileSizeAt = 90, kDataTypeAt = 94, kFileTypeAt = 95;
constexpr std::size_t kTInfo1At = 96, kTInfo2At = 98, kCommentsAt = 104, kFlagsAt = 105;

bool StartsWith(std::span<const uint8_t> bytes, std::string_view id) {
  return bytes.size() >= id.size() &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), id.size()) == id;
}

// A space-padded text field, trailing blanks and NULs dropped.
std::string TextField(std::span<const uint8_t> record, std::size_t at, std::size_t length) {
  std::string text(record.begin() + at, record.begin() + at + length);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Low byte first: 0x50 0x00 is 80.
uint16_t Word(std::span<const uint8_t> record, std::size_t at) {
  return static_cast<uint16_t>(record[at] | record[at + 1] << 8);
}

// Exactly `length` bytes are replaced, so the later offsets hold: a longer text is cut, a shorter
// one padded with spaces. The min keeps the unsigned subtraction from wrapping for a long text.
void PutText(std::string& record, std::size_t at, std::size_t length, const std::string& text) {
  record.replace(at, length,
                 text.substr(0, length) + std::string(length - std::min(length, text.size()), ' '));
}

void PutNumber(std::string& record, std::size_t at, std::size_t bytes, uint32_t value) {
  for (std::size_t i = 0; i < bytes; ++i)
    record[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

Sauce ParseRecord(std::span<const uint8_t> record) {
  Sauce sauce;
  sauce.title = TextField(record, kTitleAt, 35);
  sauce.author = TextField(record, kAuthorAt, 20);
  sauce.group = TextField(record, kGroupAt, 20);
  sauce.date = TextField(record, kDateAt, 8);
  // The upper word is widened before the shift, as a set top bit would not fit a signed int.
  sauce.file_size = Word(record, kFileSizeAt) | uint32_t{Word(record, kFileSizeAt + 2)} << 16;
  sauce.data_type = record[kDataTypeAt];
  sauce.file_type = record[kFileTypeAt];
  sauce.width = Word(record, kTInfo1At);
  sauce.lines = Word(record, kTInfo2At);
  sauce.flags = record[kFlagsAt];
  return sauce;
}

}  // namespace

int Sauce::Columns() const {
  // A file type of 40 means 80 columns.
  if (data_type == kBinaryText) return file_type == 0 ? 160 : 2 * file_type;
  return width == 0 ? 80 : width;
}

SaucedFile SplitSauce(std::span<const uint8_t> file) {
  // The size is tested first because last() needs that many bytes.
  if (file.size() < kRecordBytes || !StartsWith(file.last(kRecordBytes), kRecordId)) {
    return {file, std::nullopt};
  }
  const auto record = file.last(kRecordBytes);
  std::span<const uint8_t> data = file.first(file.size() - kRecordBytes);
  // The 5 is the length of kCommentId: two comment lines make 5 + 2 * 64 = 133 bytes. If the file
  // is too short for them or the id isn't there, the bytes stay with the art.
  const std::size_t comment_bytes = 5 + kCommentLineBytes * record[kCommentsAt];
  if (record[kCommentsAt] > 0 && data.size() >= comment_bytes &&
      StartsWith(data.last(comment_bytes), kCommentId)) {
    data = data.first(data.size() - comment_bytes);
  }
  return {data, ParseRecord(record)};
}

std::string ComposeSauce(const Sauce& sauce) {
  // Fields not set below stay zero, among them the comment count, so no comment block is
  // announced.
  std::string record(kRecordBytes, '\0');
  record.replace(0, kRecordId.size(), kRecordId);
  PutText(record, kTitleAt, 35, sauce.title);
  PutText(record, kAuthorAt, 20, sauce.author);
  PutText(record, kGroupAt, 20, sauce.group);
  PutText(record, kDateAt, 8, sauce.date);
  PutNumber(record, kFileSizeAt, 4, sauce.file_size);
  PutNumber(record, kDataTypeAt, 1, sauce.data_type);
  PutNumber(record, kFileTypeAt, 1, sauce.file_type);
  PutNumber(record, kTInfo1At, 2, sauce.width);
  PutNumber(record, kTInfo2At, 2, sauce.lines);
  PutNumber(record, kFlagsAt, 1, sauce.flags);
  return kEndOfFile + record;
}

}  // namespace quarvel::scntool
