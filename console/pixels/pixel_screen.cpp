/*
 * Keeps a pixel frame in step with the text screen. Update takes a new screen and Tick only turns
 * the blink phase; both leave the cells to redraw in changed_, which DrawChanged renders from
 * screen_ and blink_shown_, so those must be current before it runs.
 */
#include "console/pixels/pixel_screen.h"

#include "console/pc/palette.h"
#include "console/pixels/font.h"

namespace quarvel::console {

template <typename Pixel>
BasicPixelScreen<Pixel>::BasicPixelScreen(Clock::time_point start)
    : start_(start), pixels_(kFrameWidth * kFrameHeight, PixelOf<Pixel>(0)) {}

template <typename Pixel>
const std::vector<PixelRect>& BasicPixelScreen<Pixel>::Update(const Memory& memory,
                                                              const VideoState& video,
                                                              Clock::time_point now) {
  ScreenImage screen = ScreenImage::Take(memory, video);
  if (screen == screen_) return Tick(now);
  const bool shown = ShownAt(now);
  // The old screen_ and blink_shown_ are still needed here, so both are replaced only afterwards.
  Changes(screen_, screen, FrameChanges(shown != blink_shown_), changed_);
  screen_ = screen;
  blinks_ = screen_.Blinks();
  blink_shown_ = shown;
  return DrawChanged();
}

template <typename Pixel>
const std::vector<PixelRect>& BasicPixelScreen<Pixel>::Tick(Clock::time_point now) {
  changed_.clear();
  if (blinks_ && ShownAt(now) != blink_shown_) {
    // If an even number of half periods has passed since the last call, the phase is the same
    // again and nothing is drawn.
    blink_shown_ = !blink_shown_;
    Changes(screen_, screen_, FrameChanges(true), changed_);
  }
  return DrawChanged();
}

template <typename Pixel>
typename BasicPixelScreen<Pixel>::Clock::time_point BasicPixelScreen<Pixel>::NextChange(
    Clock::time_point now) const {
  if (!blinks_) return Clock::time_point::max();
  // The division rounds down, so 300,000 µs after the start gives (1 + 1) * 266,667 = 533,334 µs,
  // a time later than `now`.
  return start_ + ((now - start_) / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
}

template <typename Pixel>
bool BasicPixelScreen<Pixel>::ShownAt(Clock::time_point now) const {
  return (now - start_) / kBlinkHalfPeriod % 2 == 0;
}

template <typename Pixel>
const std::vector<PixelRect>& BasicPixelScreen<Pixel>::DrawChanged() {
  drawn_.clear();
  for (const CellSpan& span : changed_) {
    RenderCells(screen_, PcFont(), blink_shown_, span, FramePixelsOf<Pixel>(pixels_));
    drawn_.push_back(CellSpanPixels(screen_, span));
  }
  return drawn_;
}

template class BasicPixelScreen<uint32_t>;
template class BasicPixelScreen<uint8_t>;

}  // namespace quarvel::console
