/*
 * Places the frame in a window as a 4:3 picture and scales changed parts of it into the window's
 * pixels. The constructor works out the fit once and from it one Sample for each picture column
 * and row, so a new window size needs a new scaler. WindowArea turns a changed frame area into
 * window coordinates, and Scale then fills that area by looking up the samples. Pixels outside the
 * area passed in, such as the border, are left untouched.
 */
#include "console/window/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "console/pixels/frame.h"

namespace quarvel::console {
namespace {

constexpr int kPictureWidth = kFrameWidth;
// Taken from the width: 640 * 3 / 4 = 480 lines, so the 400 frame lines are drawn taller than they
// are wide.
constexpr int kPictureHeight = kFrameWidth * 3 / 4;

// Each channel is first × (256 − weight) + second × weight, rounded; red and blue are worked
// out together, apart from green, as neither can carry into the other's bits.
uint32_t Blend(uint32_t first, uint32_t second, int weight) {
  if (weight == 0 || first == second) return first;
  const uint32_t keep = 256 - weight;
  const uint32_t w = weight;
  // At full weight the sum is at most 0xFF80FF80, which still fits 32 bits. The last mask drops
  // the fractions: blue 0 and 255 at weight 128 give (32640 + 128) >> 8 = 128.
  const uint32_t red_blue =
      ((first & 0xFF00FF) * keep + (second & 0xFF00FF) * w + 0x800080) >> 8 & 0xFF00FF;
  const uint32_t green = ((first & 0xFF00) * keep + (second & 0xFF00) * w + 0x8000) >> 8 & 0xFF00;
  return red_blue | green;
}

}  // namespace

PictureFit FitPicture(int window_width, int window_height) {
  PictureFit fit;
  const int multiple = std::min(window_width / kPictureWidth, window_height / kPictureHeight);
  if (multiple >= 1) {
    fit.width = kPictureWidth * multiple;
    fit.height = kPictureHeight * multiple;
    fit.stretch_x = multiple;
    // Rounded up so that the stretched frame is never shorter than the picture: at multiple 2,
    // (960 + 399) / 400 = 3, and 1200 lines are sampled down to 960.
    fit.stretch_y = (fit.height + kFrameHeight - 1) / kFrameHeight;
  } else {
    // The tighter side decides: 500 x 300 gives min(500, 400) = 400 by 300. Both stretches stay 1,
    // and the picture keeps at least one pixel each way.
    fit.width = std::max(1, std::min(window_width, window_height * 4 / 3));
    fit.height = std::max(1, fit.width * 3 / 4);
  }
  fit.x = (window_width - fit.width) / 2;
  fit.y = (window_height - fit.height) / 2;
  return fit;
}

// Members are initialised in the order of their declaration: fit_ has to stay before across_ and
// down_, and across_ before across_whole_.
PictureScaler::PictureScaler(int window_width, int window_height)
    : window_width_(window_width),
      window_height_(window_height),
      fit_(FitPicture(window_width, window_height)),
      across_(Samples(kFrameWidth, fit_.stretch_x, fit_.width)),
      down_(Samples(kFrameHeight, fit_.stretch_y, fit_.height)),
      across_whole_(std::all_of(across_.begin(), across_.end(),
                                [](const Sample& s) { return s.weight == 0; })) {}

std::vector<PictureScaler::Sample> PictureScaler::Samples(int frame_length, int stretch,
                                                          int picture_length) {
  const int stretched = frame_length * stretch;
  std::vector<Sample> samples(picture_length);
  for (int i = 0; i < picture_length; ++i) {
    const double at = std::max(0.0, (i + 0.5) * stretched / picture_length - 0.5);
    const int first = std::min(static_cast<int>(at), stretched - 1);
    const int second = std::min(first + 1, stretched - 1);
    const int weight = static_cast<int>(std::lround((at - first) * 256));
    // Two stretched pixels from the same frame pixel need no blend; weight 0 lets later steps skip
    // the second.
    samples[i] = {first / stretch, second / stretch,
                  first / stretch == second / stretch ? 0 : std::min(weight, 256)};
  }
  return samples;
}

void PictureScaler::Range(const std::vector<Sample>& samples, int frame_begin, int frame_end,
                          int offset, int& begin, int& end) {
  // Along an axis the frame pixels that the samples reach only grow, so the samples that
  // touch [frame_begin, frame_end) are one run: from the first that reaches frame_begin to
  // the last that starts before frame_end.
  auto reach = [](const Sample& s) { return s.weight > 0 ? s.second : s.first; };
  // With weight 0 the second pixel is never blended in, so a change to it alone must not count as
  // reaching this sample.
  const auto first = std::partition_point(samples.begin(), samples.end(),
                                          [&](const Sample& s) { return reach(s) < frame_begin; });
  const auto last = std::partition_point(first, samples.end(),
                                         [&](const Sample& s) { return s.first < frame_end; });
  // A strongly shrunk picture can skip frame pixels: 640 onto 160 samples columns 1 and 2, then 5
  // and 6, so a change in column 3 alone gives an empty range and nothing is drawn.
  if (first == last) {
    begin = end = offset;
    return;
  }
  begin = offset + static_cast<int>(first - samples.begin());
  end = offset + static_cast<int>(last - samples.begin());
}

PixelRect PictureScaler::WindowArea(const PixelRect& frame_area) const {
  PixelRect area;
  Range(across_, frame_area.left, frame_area.right, fit_.x, area.left, area.right);
  Range(down_, frame_area.top, frame_area.bottom, fit_.y, area.top, area.bottom);
  return area;
}

PixelRect PictureScaler::Picture() const {
  return {fit_.x, fit_.y, fit_.x + fit_.width, fit_.y + fit_.height};
}

void PictureScaler::Scale(std::span<const uint32_t> frame, const PixelRect& window_area,
                          uint32_t* window, int pitch) const {
  ScaleFrom(frame, window_area, window, pitch);
}

void PictureScaler::Scale(std::span<const uint8_t> frame, const PixelRect& window_area,
                          uint32_t* window, int pitch) const {
  ScaleFrom(frame, window_area, window, pitch);
}

template <typename Pixel>
void PictureScaler::ScaleFrom(std::span<const Pixel> frame, const PixelRect& window_area,
                              uint32_t* window, int pitch) const {
  for (int y = window_area.top; y < window_area.bottom; ++y) {
    // Samples are counted from the picture's corner, the output from the window's. The index is
    // not checked, so an area reaching outside the picture would read past the table.
    const Sample& row = down_[y - fit_.y];
    const Pixel* upper = frame.data() + row.first * kFrameWidth;
    const Pixel* lower = frame.data() + row.second * kFrameWidth;
    uint32_t* out = window + static_cast<size_t>(y) * pitch;
    if (across_whole_) {
      ScaleRowAcrossWhole(upper, lower, row.weight, window_area, out);
      continue;
    }
    for (int x = window_area.left; x < window_area.right; ++x) {
      const Sample& column = across_[x - fit_.x];
      uint32_t top = ColourOf(upper[column.first]);
      uint32_t bottom = ColourOf(lower[column.first]);
      // Blends across within both lines first, then down between the two results.
      if (column.weight != 0) {
        top = Blend(top, ColourOf(upper[column.second]), column.weight);
        bottom = Blend(bottom, ColourOf(lower[column.second]), column.weight);
      }
      out[x] = Blend(top, bottom, row.weight);
    }
  }
}

// Enlarged across by a whole number, a window pixel takes one frame pixel of each of its
// two rows: most pairs are alike (inside a glyph's run), so only the rest is blended.
template <typename Pixel>
void PictureScaler::ScaleRowAcrossWhole(const Pixel* upper, const Pixel* lower, int weight,
                                        const PixelRect& window_area, uint32_t* out) const {
  const Sample* column = across_.data() + (window_area.left - fit_.x);
  for (int x = window_area.left; x < window_area.right; ++x, ++column) {
    const Pixel top = upper[column->first];
    const Pixel bottom = lower[column->first];
    // Compares the raw pixels first, so equal ones need a single colour lookup and no blend.
    out[x] = top == bottom ? ColourOf(top) : Blend(ColourOf(top), ColourOf(bottom), weight);
  }
}

}  // namespace quarvel::console
