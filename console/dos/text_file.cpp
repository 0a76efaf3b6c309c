#include "console/dos/text_file.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/pc/cp437.h"
#include "console/runtime/ending.h"

namespace quarvel::console {
namespace {

constexpr std::string_view kPastTheEnd = "read past the end of the file";
constexpr std::string_view kLineTooLong = "line longer than 32767 bytes";
// How often a long read looks whether the user has interrupted the program.
constexpr std::size_t kInterruptPollBytes = 4096;

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// A decimal number as a BASIC program writes it: sign, digits, point, exponent.
std::optional<double> ParseNumber(std::string_view field) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || field.find_first_not_of("0123456789.-+eE") != std::string_view::npos) {
    return std::nullopt;
  }
  // In the C locale: the point is a point whatever the user's locale says. Not a stream,
  // whose locale machinery would be a fifth of the page's module, nor from_chars, which not
  // every standard library the suite is built with has for double.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string text(field);
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, c_locale);
  // Infinite only by overflow: the field holds no letters but the exponent's.
  if (end != text.c_str() + text.size() || std::isinf(value)) return std::nullopt;
  return value;
}

// A field as an error report shows it: its first characters as their glyphs, so that the
// report stays one short line of printable text whatever the file holds.
std::string QuotedField(std::string_view field) {
  constexpr size_t kLongestQuoted = 40;
  std::string quoted = "\"";
  for (const char byte : field.substr(0, kLongestQuoted)) {
    AppendUtf8(quoted, Cp437Glyph(static_cast<uint8_t>(byte)));
  }
  if (field.size() > kLongestQuoted) AppendUtf8(quoted, U'\u2026');
  return quoted + "\"";
}

}  // namespace

TextFile::TextFile(Console& console, std::string dos_name, std::FILE* file)
    : console_(&console), dos_name_(std::move(dos_name)), file_(file) {}

TextFile::TextFile(TextFile&& other) noexcept
    : console_(other.console_),
      dos_name_(std::move(other.dos_name_)),
      file_(std::exchange(other.file_, nullptr)),
      line_bytes_(other.line_bytes_),
      bytes_read_(other.bytes_read_) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    if (file_) std::fclose(file_);
    console_ = other.console_;
    dos_name_ = std::move(other.dos_name_);
    file_ = std::exchange(other.file_, nullptr);
    line_bytes_ = other.line_bytes_;
    bytes_read_ = other.bytes_read_;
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
  if (c == EOF) return c;
  if (++bytes_read_ % kInterruptPollBytes == 0) ThrowIfInterrupted();
  line_bytes_ = c == '\n' ? 0 : line_bytes_ + 1;
  // One more than the longest line, for its CR.
  if (line_bytes_ > kMaxLineBytes + 1) console_->Fail(dos_name_, kLineTooLong);
  return c;
}

void TextFile::PutBack(int c) {
  std::ungetc(c, file_);
  --bytes_read_;
  if (c != '\n') --line_bytes_;
}

std::string TextFile::ReadLine() {
  std::string line;
  int c = NextByte();
  if (c == EOF) console_->Fail(dos_name_, kPastTheEnd);
  for (; c != EOF && c != '\n'; c = NextByte()) line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineBytes) console_->Fail(dos_name_, kLineTooLong);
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
  if (c != ',' && c != '\n' && c != EOF) PutBack(c);
  const std::optional<double> value = ParseNumber(field);
  if (!value) console_->Fail(dos_name_, QuotedField(field) + " is not a number");
  return *value;
}

bool TextFile::AtEnd() {
  const int c = NextByte();
  if (c == EOF) return true;
  PutBack(c);
  return false;
}

void TextFile::Close() {
  if (!file_) return;
  const int result = std::fclose(std::exchange(file_, nullptr));
  if (result != 0) console_->Fail(dos_name_, std::strerror(errno));
}

}  // namespace quarvel::console
