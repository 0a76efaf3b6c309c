#ifndef QUARVEL_VIEWREEL_SHOW_FORMAT_SHOW_FORMAT_H_
#define QUARVEL_VIEWREEL_SHOW_FORMAT_SHOW_FORMAT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The show file's records and checks, on their own: the editor reads and writes show files
// with them, and scntool reads them for its contact sheets.
namespace quarvel::viewreel {

inline constexpr int kMaxEntries = 99;
inline constexpr int kRecordLength = 30;
inline constexpr int kCountCheckBase = 127;

// Widths of the four fields as a record stores them; index 0 is the list's number column.
inline constexpr std::array<int, 5> kFieldWidths = {2, 26, 1, 2, 1};

// One entry of a show sequence; every field is a text and may be empty.
struct ShowEntry {
  std::string name;    // field 1, screen name without extension
  std::string letter;  // field 2, "A" to "I"
  std::string number;  // field 3, "0" to "99" ("7 " when read from a file)
  std::string colour;  // field 4, "0" to "7"
  int16_t filled = 0;  // how many of the four fields are not empty

  bool operator==(const ShowEntry&) const = default;

  std::string& Field(int field);
  const std::string& Field(int field) const;
  bool HoldsData() const;
};

// Whether the screen-name editor takes the character `code` (a to z are made capitals
// first): "/" to "\\", so no space, full stop, hyphen or underscore.
bool IsScreenNameCharacter(int code);
// Whether `name` can be typed into the screen-name editor, letter case aside.
bool IsTypableScreenName(std::string_view name);

// The decimal value of a field's leading digits, 0 when there are none.
int NumericValue(std::string_view field);
// A field without the blanks that pad it on either side.
std::string Trimmed(std::string_view field);

// Entries 1-99 hold the sequence; entry 0 stays empty (the entry before entry 1) and entry
// 100 only takes the entry an insertion pushes past 99.
struct ShowTable {
  std::array<ShowEntry, kMaxEntries + 2> entries{};
  int16_t count = 0;

  bool operator==(const ShowTable&) const = default;
};

// Reads the one line of a show file into a table; a line that fails the length or count
// check gives an empty table.
ShowTable ParseShowLine(std::string_view line);
// The whole show file for entries 1 to table.count, CR LF included.
std::string ComposeShowFile(const ShowTable& table, char mode_digit);

// The show of a show file's bytes: its first line, up to the first CR or LF.
ShowTable ParseShowFile(std::string_view file);

// The show file is the show name followed by ".shw".
std::string ShowFileName(std::string_view show_name);
// An entry's screen file: its screen name up to the first space (a name read from a show file
// is padded with spaces), followed by ".SCN".
std::string ScreenFileOf(std::string_view screen_name);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SHOW_FORMAT_SHOW_FORMAT_H_
