#ifndef QUARVEL_TOOLS_SCNTOOL_ART_SAUCE_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_SAUCE_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quarvel::scntool {

// The 128-byte SAUCE record that art files carry at their end, behind an end-of-file byte 26
// and an optional block of comment lines.
struct Sauce {
  static constexpr uint8_t kCharacterData = 1;  // data types
  static constexpr uint8_t kBinaryText = 5;
  static constexpr uint8_t kXbin = 6;
  static constexpr uint8_t kAsciiFile = 0;  // file types of character data
  static constexpr uint8_t kAnsiFile = 1;
  static constexpr uint8_t kAnsiMationFile = 2;
  static constexpr uint8_t kIceColoursFlag = 0x01;

  std::string title;   // up to 35 characters
  std::string author;  // up to 20
  std::string group;   // up to 20
  std::string date;    // CCYYMMDD
  uint32_t file_size = 0;
  uint8_t data_type = kCharacterData;
  uint8_t file_type = kAnsiFile;
  uint16_t width = 0;  // TInfo1 of character data
  uint16_t lines = 0;  // TInfo2 of character data
  uint8_t flags = 0;

  bool IceColours() const { return (flags & kIceColoursFlag) != 0; }
  // Columns the art was drawn in: character data names them (0 meaning 80), binary text
  // gives half of them as its file type (0 meaning 160).
  int Columns() const;
};

struct SaucedFile {
  // The art without its record and comments; the end-of-file byte before them is left to
  // the art's reader.
  std::span<const uint8_t> data;
  std::optional<Sauce> sauce;
};

SaucedFile SplitSauce(std::span<const uint8_t> file);

// The end-of-file byte and the record.
std::string ComposeSauce(const Sauce& sauce);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_SAUCE_H_
