/*
 * Converts between a show file's single line and a ShowTable, and holds the field and file-name
 * rules that go with it. The line is a run of 30-byte records, then a count character, a mode
 * digit and CR LF. ParseShowFile cuts out the first line for ParseShowLine, and ComposeShowFile
 * writes the layout that ParseShowLine checks.
 */
#include "viewreel/show_format/show_format.h"

#include <algorithm>
#include <cctype>

namespace quarvel::viewreel {

bool IsScreenNameCharacter(int code) { return code >= '/' && code <= '\\'; }

bool IsTypableScreenName(std::string_view name) {
  return !name.empty() && static_cast<int>(name.size()) <= kFieldWidths[1] &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return IsScreenNameCharacter(std::toupper(static_cast<unsigned char>(c)));
         });
}

// Shares the const overload's switch; casting const away is sound because this object is not
// const.
std::string& ShowEntry::Field(int field) {
  return const_cast<std::string&>(static_cast<const ShowEntry&>(*this).Field(field));
}

const std::string& ShowEntry::Field(int field) const {
  switch (field) {
    case 1:
      return name;
    case 2:
      return letter;
    case 3:
      return number;
    default:
      return colour;
  }
}

bool ShowEntry::HoldsData() const {
  return !name.empty() || !letter.empty() || !number.empty() || !colour.empty();
}

int NumericValue(std::string_view field) {
  int value = 0;
  for (char c : field) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string Trimmed(std::string_view field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1));
}

ShowTable ParseShowLine(std::string_view line) {
  ShowTable table;
  // This also keeps the index size() - 2 below from wrapping on a line of 0 or 1 characters.
  if (line.size() < kRecordLength) return table;
  const std::size_t records = line.size() / kRecordLength;
  const int check = static_cast<uint8_t>(line[line.size() - 2]) - kCountCheckBase;
  // Three entries give 3 * 30 + 2 = 92 characters and a count character of 130: 92 / 30 = 3 and
  // 130 - 127 = 3 agree.
  if (check < 0 || static_cast<std::size_t>(check) != records) return table;
  // The count character can vouch for up to 255 - 127 = 128 records, so the cap keeps k inside the
  // entries array.
  const int count = static_cast<int>(std::min<std::size_t>(records, kMaxEntries));
  for (int k = 1; k <= count; ++k) {
    const std::string_view record = line.substr((k - 1) * kRecordLength, kRecordLength);
    ShowEntry& entry = table.entries[k];
    entry.name = record.substr(0, 26);
    entry.letter = record.substr(26, 1);
    entry.number = record.substr(27, 2);
    entry.colour = record.substr(29, 1);
    // Blank padding counts as content here, since each slice has its full width.
    entry.filled = 4;
  }
  table.count = static_cast<int16_t>(count);
  return table;
}

ShowTable ParseShowFile(std::string_view file) {
  return ParseShowLine(file.substr(0, file.find_first_of("\r\n")));
}

std::string ComposeShowFile(const ShowTable& table, char mode_digit) {
  std::string text;
  for (int k = 1; k <= table.count; ++k) {
    for (int field = 1; field <= 4; ++field) {
      std::string padded = table.entries[k].Field(field);
      // Pads a short field and cuts a long one, so each record stays 30 bytes.
      padded.resize(kFieldWidths[field], ' ');
      text += padded;
    }
  }
  text += static_cast<char>(table.count + kCountCheckBase);
  text += mode_digit;
  text += "\r\n";
  return text;
}

std::string ShowFileName(std::string_view show_name) { return std::string(show_name) + ".shw"; }

std::string ScreenFileOf(std::string_view screen_name) {
  // Without a space, find gives npos and substr keeps the whole name.
  return std::string(screen_name.substr(0, screen_name.find(' '))) + ".SCN";
}

}  // namespace quarvel::viewreel
