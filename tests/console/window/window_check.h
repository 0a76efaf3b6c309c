#ifndef QUARVEL_TESTS_CONSOLE_WINDOW_WINDOW_CHECK_H_
#define QUARVEL_TESTS_CONSOLE_WINDOW_WINDOW_CHECK_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "console/pixels/font.h"
#include "tests/console/pixels/frame_reader.h"
#include "tests/console/window/x_session.h"
#include "tests/temp_folder.h"

namespace quarvel::console {

// Tests on a virtual X server shared by the suite, each with a fresh folder.
class XTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static const XvfbServer& server() { return *server_; }
  static const Font& font() { return PcFont(); }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  static XvfbServer* server_;
  TempFolder folder_;
};

// The frame and window pictures that the window display last wrote into `folder`, as a
// pair of the same picture (their comments number it); nullopt while there are none, or
// one of them is being replaced.
struct DumpedPictures {
  Image frame;
  Image window;
};
std::optional<DumpedPictures> ReadDump(const std::filesystem::path& folder);

// Every pixel of a cell: the glyph's lit pixels in `foreground`, the rest in
// `background`, each `scale` pixels wide.
::testing::AssertionResult CellShowsGlyph(const Image& frame, int row, int column, int scale,
                                          const Glyph& glyph, uint32_t foreground,
                                          uint32_t background);

// The window is the frame as a centred 4:3 picture: black outside it, and inside it
// every frame pixel among like neighbours in its own colour.
::testing::AssertionResult WindowShowsFrame(const Image& window, const Image& frame);

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_WINDOW_WINDOW_CHECK_H_
