#ifndef QUARVEL_TESTS_VIEWREEL_SCREENLIB_SCREEN_FIXTURE_H_
#define QUARVEL_TESTS_VIEWREEL_SCREENLIB_SCREEN_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/pc/memory.h"
#include "console/scripted/scripted_console.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::screenlib {

// A headless console with the library on it, and readers of video memory in the library's
// own 80-column page layout (the console's readers follow the console's mode instead).
class ScreenFixture : public ::testing::Test {
 protected:
  explicit ScreenFixture(console::HeadlessSetup setup = {}) : headless_(std::move(setup)) {}

  static constexpr uint16_t kColour = console::kColourVideoSegment;
  static constexpr uint16_t kMono = console::kMonoVideoSegment;
  static constexpr uint16_t kStatusPort = 0x3DA;

  console::Console& console() { return headless_.console(); }
  console::Memory& memory() { return console().memory(); }

  static uint32_t CellOffset(int page, int row, int column) {
    return static_cast<uint32_t>(page * 4096 + (row - 1) * 160 + (column - 1) * 2);
  }
  uint8_t Character(int row, int column, int page = 0, uint16_t segment = kColour) {
    return memory().Read8(segment, CellOffset(page, row, column));
  }
  uint8_t Attribute(int row, int column, int page = 0, uint16_t segment = kColour) {
    return memory().Read8(segment, CellOffset(page, row, column) + 1);
  }
  // The characters of `cells` cells from (row, column).
  std::string Text(int row, int column, int cells, int page = 0, uint16_t segment = kColour) {
    std::string text;
    for (int i = 0; i < cells; ++i) {
      text.push_back(static_cast<char>(
          memory().Read8(segment, CellOffset(page, row, column) + 2u * static_cast<uint32_t>(i))));
    }
    return text;
  }
  // Every byte of a segment's first 64 KiB.
  std::vector<uint8_t> Snapshot(uint16_t segment) {
    std::vector<uint8_t> bytes(0x10000);
    for (uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = memory().Read8(segment, i);
    return bytes;
  }
  // Fills pages 0-3 of a video segment with a pattern that tells every cell apart.
  void FillPattern(uint16_t segment = kColour) {
    for (uint32_t cell = 0; cell < 4 * 2048; ++cell) {
      memory().Write8(segment, 2 * cell, static_cast<uint8_t>('!' + cell % 90));
      memory().Write8(segment, 2 * cell + 1, static_cast<uint8_t>(cell / 90));
    }
  }

  // The console's status port toggles its retrace bit on every read, and a retrace wait
  // always ends on a read that shows the bit set. Leaving the bit clear before a call shows
  // afterwards whether the call waited.
  template <typename Call>
  static bool WaitsForRetrace(console::Console& console, Call call) {
    while ((console.InPort(kStatusPort) & 1) != 0) {
    }
    call();
    return (console.InPort(kStatusPort) & 1) == 0;
  }

  console::HeadlessConsole headless_;
  ScreenLib lib_{headless_.console()};
};

}  // namespace quarvel::screenlib

#endif  // QUARVEL_TESTS_VIEWREEL_SCREENLIB_SCREEN_FIXTURE_H_
