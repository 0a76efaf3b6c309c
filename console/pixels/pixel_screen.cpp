#include "console/pixels/pixel_screen.h"

#include "console/pc/palette.h"
#include "console/pixels/font.h"

namespace quarvel::console {

template <typename Pixel>
BasicScreenPicture<Pixel>::BasicScreenPicture(Clock::time_point start)
    : start_(start), pixels_(kFrameWidth * kFrameHeight, PixelOf<Pixel>(0)) {}

template <typename Pixel>
std::vector<PixelRect> BasicScreenPicture<Pixel>::Update(const Memory& memory,
                                                         const VideoState& video,
                                                         Clock::time_point now) {
  ScreenImage screen = ScreenImage::Take(memory, video);
  if (screen == screen_) return Tick(now);
  const bool shown = ShownAt(now);
  const std::vector<CellSpan> changed =
      Changes(screen_, screen, PictureChanges(shown != blink_shown_));
  screen_ = std::move(screen);
  blinks_ = screen_.Blinks();
  blink_shown_ = shown;
  return Draw(changed);
}

template <typename Pixel>
std::vector<PixelRect> BasicScreenPicture<Pixel>::Tick(Clock::time_point now) {
  if (!blinks_ || ShownAt(now) == blink_shown_) return {};
  blink_shown_ = !blink_shown_;
  return Draw(Changes(screen_, screen_, PictureChanges(true)));
}

template <typename Pixel>
typename BasicScreenPicture<Pixel>::Clock::time_point BasicScreenPicture<Pixel>::NextChange(
    Clock::time_point now) const {
  if (!blinks_) return Clock::time_point::max();
  return start_ + ((now - start_) / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
}

template <typename Pixel>
bool BasicScreenPicture<Pixel>::ShownAt(Clock::time_point now) const {
  return (now - start_) / kBlinkHalfPeriod % 2 == 0;
}

template <typename Pixel>
std::vector<PixelRect> BasicScreenPicture<Pixel>::Draw(const std::vector<CellSpan>& spans) {
  std::vector<PixelRect> areas;
  areas.reserve(spans.size());
  for (const CellSpan& span : spans) {
    RenderCells(screen_, PcFont(), blink_shown_, span, FramePixelsOf<Pixel>(pixels_));
    areas.push_back(CellSpanPixels(screen_, span));
  }
  return areas;
}

template class BasicScreenPicture<uint32_t>;
template class BasicScreenPicture<uint8_t>;

}  // namespace quarvel::console
