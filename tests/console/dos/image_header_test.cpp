/*
 * Checks that the seven-byte header of an image file is written and read back with the same
 * fields, and that shorter input gives no header.
 */
#include "console/dos/image_header.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quarvel::console {
namespace {

TEST(ImageHeaderTest, FieldsAreLittleEndianWordsAfterTheTypeByte) {
  const std::array<uint8_t, kImageHeaderBytes> bytes =
      ImageHeaderBytes({.segment = 0xB800, .offset = 0x0102, .length = 4000});
  // Low byte first: 0xB800 becomes 00 B8, and 4000, which is 0x0FA0, becomes A0 0F.
  EXPECT_EQ(bytes,
            (std::array<uint8_t, kImageHeaderBytes>{0xFD, 0x00, 0xB8, 0x02, 0x01, 0xA0, 0x0F}));
  const std::optional<ImageHeader> read = ReadImageHeader(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->type, kImageType);
  EXPECT_EQ(read->segment, 0xB800);
  EXPECT_EQ(read->offset, 0x0102);
  EXPECT_EQ(read->length, 4000);
}

TEST(ImageHeaderTest, AFileShorterThanAHeaderHasNone) {
  const std::vector<uint8_t> cut = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0};
  EXPECT_EQ(ReadImageHeader(cut), std::nullopt);
  // Seven zero bytes do read as a header, so a wrong type byte is not rejected here.
  EXPECT_TRUE(ReadImageHeader(std::vector<uint8_t>(kImageHeaderBytes, 0)));
}

}  // namespace
}  // namespace quarvel::console
