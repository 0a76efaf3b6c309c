#ifndef QUARVEL_CONSOLE_PIXELS_PIXEL_SCREEN_H_
#define QUARVEL_CONSOLE_PIXELS_PIXEL_SCREEN_H_

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "console/devices.h"
#include "console/pc/memory.h"
#include "console/pc/screen_image.h"
#include "console/pixels/frame.h"

namespace quarvel::console {

// The 640 x 400 frame that a pixel display shows, kept up to date cell by cell, with
// blinking text and the cursor on a clock of its own (the phase counts from construction).
// Its pixels are 0xRRGGBB words or PC colour numbers (see FramePixelsOf).
template <typename Pixel>
class BasicPixelScreen {
 public:
  using Clock = std::chrono::steady_clock;

  explicit BasicPixelScreen(Clock::time_point start = Clock::now());

  // Takes the screen from memory and draws what looks different now; the areas drawn, valid
  // until the next Update or Tick (the lists are kept: an animation allocates nothing).
  const std::vector<PixelRect>& Update(const Memory& memory, const VideoState& video,
                                       Clock::time_point now = Clock::now());
  // Turns the blink phase when its time has come; the areas drawn (none when it had not).
  const std::vector<PixelRect>& Tick(Clock::time_point now = Clock::now());
  // When the blink phase turns next; time_point::max() while nothing on screen blinks.
  Clock::time_point NextChange(Clock::time_point now = Clock::now()) const;

  std::span<const Pixel> pixels() const { return pixels_; }
  const ScreenImage& screen() const { return screen_; }

 private:
  bool ShownAt(Clock::time_point now) const;
  // Draws changed_ into the pixels; the areas drawn.
  const std::vector<PixelRect>& DrawChanged();

  const Clock::time_point start_;
  std::vector<Pixel> pixels_;
  ScreenImage screen_;
  bool blinks_ = false;
  bool blink_shown_ = true;
  std::vector<CellSpan> changed_;
  std::vector<PixelRect> drawn_;
};

using PixelScreen = BasicPixelScreen<uint32_t>;
using PalettePixelScreen = BasicPixelScreen<uint8_t>;

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PIXELS_PIXEL_SCREEN_H_
