/*
 * Reads lines and numbers from an open C stream and writes lines to it, reporting failures through
 * the console under the file's DOS name. Reads go a byte at a time through NextByte, which checks
 * that the file is open and tells a read error from the end. ReadLine and ReadNumber share the
 * stream's position, so each starts where the last one stopped. The object owns the stream until
 * Close, a move or destruction.
 */
#include "console/text_file.h"

#include <cerrno>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>
#include <utility>

#include "console/console.h"

namespace quarvel::console {
namespace {

constexpr std::string_view kPastTheEnd = "read past the end of the file";

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// A decimal number as a BASIC program writes it: sign, digits, point, exponent.
std::optional<double> ParseNumber(std::string_view field) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || field.find_first_not_of("0123456789.-+eE") != std::string_view::npos) {
    return std::nullopt;
  }
  // A stream in the classic locale: the point is a point whatever the user's locale says, and
  // every standard library the suite is built with has it (not all have from_chars for double).
  std::istringstream stream{std::string(field)};
  // The whole field must be used up: "1.5.2" stops at the second point and is refused, as is a
  // value too large for a double.
  stream.imbue(std::locale::classic());
  double value = 0;
  if (!(stream >> value) || stream.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

}  // namespace

TextFile::TextFile(Console& console, std::string dos_name, std::FILE* file)
    : console_(&console), dos_name_(std::move(dos_name)), file_(file) {}

// The source is left without a stream, so only one object closes it.
TextFile::TextFile(TextFile&& other) noexcept
    : console_(other.console_),
      dos_name_(std::move(other.dos_name_)),
      file_(std::exchange(other.file_, nullptr)) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    if (file_) std::fclose(file_);
    console_ = other.console_;
    dos_name_ = std::move(other.dos_name_);
    file_ = std::exchange(other.file_, nullptr);
  }
  return *this;
}

TextFile::~TextFile() {
  if (file_) std::fclose(file_);
}

std::FILE* TextFile::OpenFile() {
  if (!file_) console_->Fail(dos_name_, "file is not open");
  return file_;
}

int TextFile::NextByte() {
  const int c = std::getc(OpenFile());
  if (c == EOF && std::ferror(file_)) console_->Fail(dos_name_, std::strerror(errno));
  return c;
}

std::string TextFile::ReadLine() {
  std::string line;
  int c = NextByte();
  // Only an end before the first byte fails; a last line without a line end is still returned.
  if (c == EOF) console_->Fail(dos_name_, kPastTheEnd);
  for (; c != EOF && c != '\n'; c = NextByte()) line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

double TextFile::ReadNumber() {
  int c = NextByte();
  while (IsBlank(c) || IsLineEnd(c)) c = NextByte();
  if (c == EOF) console_->Fail(dos_name_, kPastTheEnd);
  std::string field;
  for (; c != EOF && c != ',' && !IsBlank(c) && !IsLineEnd(c); c = NextByte()) {
    field.push_back(static_cast<char>(c));
  }
  // Blanks after a number, then one comma or line end, belong to its separator.
  while (IsBlank(c)) c = NextByte();
  if (c == '\r') c = NextByte();
  // The byte belongs to the next field: in "12 34" the 3 goes back, while in "12 , 34" the comma
  // is consumed.
  if (c != ',' && c != '\n' && c != EOF) std::ungetc(c, file_);
  const std::optional<double> value = ParseNumber(field);
  if (!value) console_->Fail(dos_name_, "\"" + field + "\" is not a number");
  return *value;
}

bool TextFile::AtEnd() {
  const int c = NextByte();
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

void TextFile::WriteLine(std::string_view text) {
  std::FILE* file = OpenFile();
  // Flushing each line makes a failed write show here rather than at a later call.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fputs("\r\n", file) != EOF && std::fflush(file) == 0;
  if (!written) console_->Fail(dos_name_, std::strerror(errno));
}

void TextFile::Close() {
  if (!file_) return;
  // The member is cleared before any failure is reported, so the destructor cannot close the
  // stream again.
  const int result = std::fclose(std::exchange(file_, nullptr));
  if (result != 0) console_->Fail(dos_name_, std::strerror(errno));
}

}  // namespace quarvel::console
