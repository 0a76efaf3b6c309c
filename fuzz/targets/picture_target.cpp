// PrintPicture with arbitrary number and picture texts, fill, attribute and place: it
// refuses a text of the wrong length without writing, and otherwise writes exactly the
// picture's width of cells, in the attribute, from characters the layout can produce.

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "viewreel/screenlib/cells.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::fuzz {
namespace {

constexpr uint16_t kVideoSegment = console::kColourVideoSegment;
constexpr uint32_t kSegmentBytes = 1u << 16;
constexpr std::size_t kMaxText = 20;

bool Accepted(const std::string& text) {
  const std::size_t length = text.size() & 0xFF;
  return length >= 1 && length <= kMaxText;
}

std::vector<uint8_t> VideoSegment(const console::Memory& memory) {
  const uint8_t* start = memory.data() + console::Memory::Linear(kVideoSegment, 0);
  return {start, start + kSegmentBytes};
}

// A field shows only the number's own characters, the layout's signs, '0', '%' and fill.
bool FromLayout(char shown, const std::string& number, char fill) {
  return shown == fill || std::string_view(",.$+- 0%").find(shown) != std::string_view::npos ||
         (shown >= '0' && shown <= '9' && number.find(shown) != std::string::npos);
}

// An integer's text through a picture of plain positions: right-aligned when it fits, with
// '%' in front of its last digits when it does not.
std::string PlainField(long long value, std::size_t width, char fill) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) digits.insert(0, "-");
  if (digits.size() <= width) return std::string(width - digits.size(), fill) + digits;
  return "%" + digits.substr(digits.size() - width + 1);
}

void RequireField(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                  uint16_t offset, const std::string& number, const std::string& picture, char fill,
                  uint8_t attribute) {
  std::vector<uint8_t> expected_outside = after;
  std::string field;
  bool field_attributes_match = true;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const uint16_t cell = static_cast<uint16_t>(offset + 2 * i);
    field.push_back(static_cast<char>(after[cell]));
    field_attributes_match &= after[static_cast<uint16_t>(cell + 1)] == attribute;
    expected_outside[cell] = before[cell];
    expected_outside[static_cast<uint16_t>(cell + 1)] = before[static_cast<uint16_t>(cell + 1)];
  }
  Require(expected_outside == before, "only the field's cells change");
  // Output stops at a character 0, so a field that can hold one may end early.
  const bool may_hold_zero = fill == '\0' || number.find('\0') != std::string::npos ||
                             picture.find('\0') != std::string::npos;
  if (may_hold_zero) return;
  Require(field_attributes_match, "every cell takes the attribute");
  for (char shown : field) Require(FromLayout(shown, number, fill), "a character of the layout");
  char* end = nullptr;
  const long long value = std::strtoll(number.c_str(), &end, 10);
  const bool plain_picture = picture.find_first_not_of('#') == std::string::npos;
  if (plain_picture && number == console::Console::NumberText(static_cast<double>(value))) {
    Require(field == PlainField(value, picture.size(), fill), "an integer right-aligned");
  }
}

}  // namespace

void PictureInput(Input input) {
  static console::ScriptedConsole scripted(ScratchSetup("viewreel"));
  static screenlib::ScreenLib screen(scripted.console());
  screen.SetVideoSegment(kVideoSegment);
  ByteReader reader(input);
  const auto fill = static_cast<char>(reader.Byte());
  const uint8_t attribute = reader.Byte();
  const uint16_t page = reader.Byte() % 4;
  const uint16_t row = reader.Byte() % 25 + 1;
  const uint16_t column = reader.Byte() % 80 + 1;
  const std::string number = reader.Text();
  const std::string picture = reader.Text();
  const std::vector<uint8_t> before = VideoSegment(scripted.console().memory());
  uint16_t status = 0xFFFF;
  screen.PrintPicture(page, row, column, attribute, static_cast<uint8_t>(fill), number, picture,
                      status);
  const std::vector<uint8_t> after = VideoSegment(scripted.console().memory());
  const uint16_t expected = !Accepted(number) ? 1 : !Accepted(picture) ? 2 : 0;
  Require(status == expected, "status 1 for the number's length, 2 for the picture's, else 0");
  if (status != 0) {
    Require(after == before, "a refused call writes nothing");
    return;
  }
  RequireField(before, after, screenlib::CellOffset(page, row, column), number, picture, fill,
               attribute);
}

}  // namespace quarvel::fuzz
