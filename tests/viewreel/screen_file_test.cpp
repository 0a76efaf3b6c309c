/*
 * Checks how much of a saved screen file is taken as the image to show, and how an image reaches
 * video memory. ScreenFile builds a seven-byte header plus image bytes, the parameter table feeds
 * such files to VisibleImage, and the last test gives ShowImage more than a page holds.
 */
#include "viewreel/screen_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quarvel::viewreel {
namespace {

std::vector<uint8_t> ScreenFile(uint16_t length, std::size_t image_bytes) {
  // The length is stored low byte first, so 4000 (0x0FA0) becomes A0 0F. It is independent of
  // image_bytes, which lets a case state a length that disagrees with its contents.
  std::vector<uint8_t> file = {0xFD,
                               0x00,
                               0xB8,
                               0x00,
                               0x00,
                               static_cast<uint8_t>(length),
                               static_cast<uint8_t>(length >> 8)};
  for (std::size_t i = 0; i < image_bytes; ++i) file.push_back(static_cast<uint8_t>(i % 251));
  return file;
}

struct ImageCase {
  const char* what;
  std::vector<uint8_t> file;
  std::size_t shown;
};

class VisibleImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(VisibleImageTest, ShowsAtMostTheLengthTheBytesAndOnePage) {
  const auto image = VisibleImage(GetParam().file);
  ASSERT_EQ(image.size(), GetParam().shown);
  if (!image.empty()) {
    // The result must point into the input just past the header, so it is valid no longer than the
    // file's own bytes.
    EXPECT_EQ(image.data(), GetParam().file.data() + 7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleImageTest,
    ::testing::Values(ImageCase{"full_screen", ScreenFile(4000, 4000), 4000},
                      ImageCase{"short_image", ScreenFile(160, 160), 160},
                      ImageCase{"length_below_bytes", ScreenFile(10, 500), 10},
                      ImageCase{"length_beyond_bytes", ScreenFile(4000, 30), 30},
                      ImageCase{"beyond_the_page", ScreenFile(65535, 9000), 4000},
                      ImageCase{"header_only", ScreenFile(4000, 0), 0},
                      ImageCase{"shorter_than_header", {0xFD, 1, 2}, 0}, ImageCase{"empty", {}, 0}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(ShowImage, WritesOnlyTheVisiblePageOfVideoMemory) {
  auto memory = std::make_unique<console::Memory>();
  const std::vector<uint8_t> image(5000, 0x41);
  ShowImage(*memory, console::kColourVideoSegment, image);
  EXPECT_EQ(memory->Read8(console::kColourVideoSegment, 0), 0x41);
  EXPECT_EQ(memory->Read8(console::kColourVideoSegment, 3999), 0x41);
  // Offset 4000 is the first byte past the page.
  EXPECT_EQ(memory->Read8(console::kColourVideoSegment, 4000), 0);
}

}  // namespace
}  // namespace quarvel::viewreel
