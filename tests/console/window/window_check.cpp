/*
 * Gives the window tests their shared X server and their pixel checks. XTest starts one Xvfb per
 * suite, ReadDump loads a matching pair of dumped pictures, and CellShowsGlyph and
 * WindowShowsFrame judge them, naming the first pixel that is wrong. WindowShowsFrame finds frame
 * pixels in the window through FitPicture and compares only those in areas of one colour, because
 * scaling may blend colours where they meet.
 */
#include "tests/console/window/window_check.h"

#include <cstdlib>
#include <string>

#include "console/pixels/frame.h"
#include "console/window/picture_fit.h"

namespace quarvel::console {
namespace {

bool ColoursClose(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    // The casts come before the subtraction, which would wrap around in unsigned numbers when b is
    // the brighter. 0xAA against 0xA8 passes, against 0xA7 it does not.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        2) {
      return false;
    }
  }
  return true;
}

bool AmongLikeNeighbours(const Image& frame, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // At the frame's edge the clamp falls back on the edge pixels themselves, so border pixels
      // can still qualify.
      const int nx = std::clamp(x + dx, 0, frame.width - 1);
      const int ny = std::clamp(y + dy, 0, frame.height - 1);
      if (frame.At(nx, ny) != frame.At(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

XvfbServer* XTest::server_ = nullptr;

void XTest::SetUpTestSuite() {
  // Without Xvfb server_ stays null, which SetUp turns into a skip rather than a failure.
  if (std::system("command -v Xvfb >/dev/null") != 0) return;
  server_ = new XvfbServer(1280, 1024);
}

void XTest::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

void XTest::SetUp() {
  // The skip returns from this function only, so a derived SetUp has to check IsSkipped() before
  // it uses server().
  if (server_ == nullptr) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  ASSERT_TRUE(server_->running()) << "Xvfb did not start";
}

std::optional<DumpedPictures> ReadDump(const std::filesystem::path& folder) {
  auto frame = ReadPng(folder / "frame.png");
  auto window = ReadPng(folder / "window.png");
  if (!frame || !window || frame->comment != window->comment) return std::nullopt;
  return DumpedPictures{std::move(*frame), std::move(*window)};
}

::testing::AssertionResult CellShowsGlyph(const Image& frame, int row, int column, int scale,
                                          const Glyph& glyph, uint32_t foreground,
                                          uint32_t background) {
  const int left = (column - 1) * kGlyphWidth * scale;
  const int top = (row - 1) * kGlyphHeight;
  for (int line = 0; line < kGlyphHeight; ++line) {
    for (int x = 0; x < kGlyphWidth * scale; ++x) {
      // The leftmost pixel is the top bit. At scale 2 a bit covers two pixels: x = 5 tests 0x80 >>
      // 2 = 0x20.
      const bool lit = glyph[line] & (0x80 >> (x / scale));
      const uint32_t seen = frame.At(left + x, top + line);
      if (seen != (lit ? foreground : background)) {
        return ::testing::AssertionFailure() << "cell " << row << "," << column << " pixel " << x
                                             << "," << line << " is " << std::hex << seen;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowShowsFrame(const Image& window, const Image& frame) {
  const PictureFit fit = FitPicture(window.width, window.height);
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside =
          x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height;
      if (!inside && window.At(x, y) != 0) {
        return ::testing::AssertionFailure()
               << "not black outside the picture at " << x << "," << y;
      }
    }
  }
  int compared = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!AmongLikeNeighbours(frame, x, y)) continue;
      // Aims at the middle of the scaled pixel: with 640 frame pixels shown 1280 wide, x = 1 lands
      // 3 * 1280 / 1280 = 3 pixels from the picture's left edge.
      const int wx = fit.x + (2 * x + 1) * fit.width / (2 * frame.width);
      const int wy = fit.y + (2 * y + 1) * fit.height / (2 * frame.height);
      if (!ColoursClose(window.At(wx, wy), frame.At(x, y))) {
        return ::testing::AssertionFailure()
               << "frame pixel " << x << "," << y << " is " << std::hex << frame.At(x, y)
               << " but shows as " << window.At(wx, wy);
      }
      ++compared;
    }
  }
  // A frame without one evenly coloured area would otherwise pass with nothing compared.
  if (compared == 0) return ::testing::AssertionFailure() << "nothing to compare";
  return ::testing::AssertionSuccess();
}

}  // namespace quarvel::console
