/*
 * Builds input for tests that read art: a view of text as bytes, and a SAUCE record whose few
 * varying fields a test sets while the rest stays fixed.
 */
#ifndef QUARVEL_TESTS_TOOLS_SCNTOOL_ART_TEST_SUPPORT_H_
#define QUARVEL_TESTS_TOOLS_SCNTOOL_ART_TEST_SUPPORT_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quarvel::scntool {

// The span borrows the text's memory, so the string behind it must outlive the span.
inline std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A SAUCE record laid out by hand, field by field, behind the end-of-file byte.
struct SauceFields {
  uint8_t data_type = 1;
  uint8_t file_type = 1;
  uint16_t width = 80;
  uint8_t comments = 0;
  uint8_t flags = 0;
};

// The parts add up to 7 + 75 + 8 + 4 + 4 + 6 + 2 + 22 = 128 bytes, 129 with the end-of-file byte.
inline std::string HandMadeSauce(const SauceFields& fields) {
  std::string record = "SAUCE00";
  record += std::string(35, ' ') + std::string(20, ' ') + std::string(20, ' ');  // title ...
  record += "20260101";
  record += std::string(4, '\0');  // file size
  record += static_cast<char>(fields.data_type);
  record += static_cast<char>(fields.file_type);
  // Low byte first: 80 gives 0x50, then 0x00.
  record += static_cast<char>(fields.width & 0xFF);
  record += static_cast<char>(fields.width >> 8);
  record += std::string(6, '\0');  // lines, TInfo3, TInfo4
  record += static_cast<char>(fields.comments);
  record += static_cast<char>(fields.flags);
  record += std::string(22, '\0');
  return '\x1a' + record;
}

}  // namespace quarvel::scntool

#endif  // QUARVEL_TESTS_TOOLS_SCNTOOL_ART_TEST_SUPPORT_H_
