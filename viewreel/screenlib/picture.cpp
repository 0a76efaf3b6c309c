// Picture formatting of numbers: a number's text laid out right to left in a field as wide
// as the picture, with commas, signs, dollars and a decimal point as the picture asks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewreel/screenlib/screenlib.h"

namespace quarvel::screenlib {

namespace {

constexpr std::size_t kMaxTextLength = 20;
constexpr uint16_t kBadNumberStatus = 1;
constexpr uint16_t kBadPictureStatus = 2;
constexpr std::size_t kDigitsPerGroup = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the low 8 bits of a text's length count; 0 or above the limit is refused.
bool TakeText(std::string_view text, std::string_view& taken) {
  const std::size_t length = text.size() & 0xFF;
  if (length == 0 || length > kMaxTextLength) return false;
  taken = text.substr(0, length);
  return true;
}

struct Features {
  bool comma = false;
  bool single_dollar = false;
  bool dollar_pair = false;
  std::size_t plus = 0;    // 1-based position of the last '+', 0 when absent
  std::size_t point = 0;   // 1-based position of the last '.', 0 when absent
  char trailing_sign = 0;  // the picture's last character when it is '-' or '+'
};

Features ReadFeatures(std::string_view picture) {
  Features features;
  features.comma = picture.find(',') != std::string_view::npos;
  features.dollar_pair = picture.find("$$") != std::string_view::npos;
  features.single_dollar = !features.dollar_pair && picture.find('$') != std::string_view::npos;
  features.plus = picture.rfind('+') + 1;
  features.point = picture.rfind('.') + 1;
  if (picture.back() == '-' || picture.back() == '+') features.trailing_sign = picture.back();
  return features;
}

// The field, written leftwards from a moving position; a character that would fall left of
// position 1 is an overflow, shown as '%' in position 1.
class Field {
 public:
  Field(std::size_t width, char fill) : cells_(width, fill), next_(width) {}

  void Set(std::size_t position, char c) { cells_[position - 1] = c; }
  void StartAt(std::size_t position) { next_ = position; }

  bool Put(char c) {
    if (next_ == 0) {
      cells_[0] = '%';
      return false;
    }
    Set(next_--, c);
    return true;
  }

  // The positions left over; position 1 can take a '$' instead of the fill.
  void FillLeft(char fill, bool dollar) {
    if (next_ == 0) return;
    for (std::size_t position = next_; position >= 2; --position) Set(position, fill);
    Set(1, dollar ? '$' : fill);
  }

  const std::string& text() const { return cells_; }

 private:
  std::string cells_;
  std::size_t next_;  // 1-based position of the next character, 0 when the field is full
};

// The fraction positions take the number's fraction digits, then '0's; extra digits are
// dropped, not rounded.
void PutFraction(std::string_view fraction, std::size_t first, std::size_t last, Field& field) {
  std::size_t digits = 0;
  while (digits < fraction.size() && IsDigit(fraction[digits])) ++digits;
  for (std::size_t i = 0; first + i <= last; ++i) {
    field.Set(first + i, i < digits ? fraction[i] : '0');
  }
}

// The integer digits, commas, dollar and leading sign; false when the field overflowed.
bool PutInteger(std::string_view integer, const Features& features, bool negative, Field& field) {
  std::size_t copied = 0;
  std::size_t group = 0;
  for (std::size_t end = integer.size(); end > 0 && IsDigit(integer[end - 1]); --end) {
    if (!field.Put(integer[end - 1])) return false;
    ++copied;
    if (features.comma && ++group == kDigitsPerGroup && end >= 2 && IsDigit(integer[end - 2])) {
      if (!field.Put(',')) return false;
      group = 0;
    }
  }
  if (copied == 0 && !field.Put('0')) return false;
  if (features.dollar_pair && !field.Put('$')) return false;
  if (negative && features.trailing_sign == 0) return field.Put('-');
  if (features.plus == 1) return field.Put('+');
  return true;
}

std::string FormatNumber(std::string_view number, std::string_view picture, char fill) {
  if (!number.empty() && number.back() == '\0') number.remove_suffix(1);
  const Features features = ReadFeatures(picture);
  const bool negative = number.find('-') != std::string_view::npos;
  const std::size_t width = picture.size();
  Field field(width, fill);
  std::size_t digits_end = width;
  if (features.trailing_sign != 0) {
    const char positive_sign = features.trailing_sign == '-' ? ' ' : '+';
    field.Set(width, negative ? '-' : positive_sign);
    --digits_end;
  }
  std::string_view integer = number.substr(0, number.find('.'));
  if (features.point != 0) {
    const std::size_t number_point = number.rfind('.');
    field.Set(features.point, '.');
    const std::string_view fraction =
        number_point == std::string_view::npos ? "" : number.substr(number_point + 1);
    PutFraction(fraction, features.point + 1, digits_end, field);
    integer = number.substr(0, number_point);
    digits_end = features.point - 1;
  }
  field.StartAt(digits_end);
  if (PutInteger(integer, features, negative, field)) field.FillLeft(fill, features.single_dollar);
  return field.text();
}

}  // namespace

void ScreenLib::PrintPicture(uint16_t page, uint16_t row, uint16_t column, uint16_t attribute,
                             uint16_t fill, std::string_view number, std::string_view picture,
                             uint16_t& status) {
  std::string_view number_text;
  std::string_view picture_text;
  if (!TakeText(number, number_text)) {
    status = kBadNumberStatus;
    return;
  }
  if (!TakeText(picture, picture_text)) {
    status = kBadPictureStatus;
    return;
  }
  const std::string field =
      FormatNumber(number_text, picture_text, static_cast<char>(static_cast<uint8_t>(fill)));
  PutCountedText(row, column, page, attribute, field);
  status = 0;
}

}  // namespace quarvel::screenlib
