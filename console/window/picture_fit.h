#ifndef QUARVEL_CONSOLE_WINDOW_PICTURE_FIT_H_
#define QUARVEL_CONSOLE_WINDOW_PICTURE_FIT_H_

#include <cstdint>
#include <span>
#include <vector>

#include "console/pixels/frame.h"

namespace quarvel::console {

// Where the 640 x 400 frame goes in a window: a 4:3 picture, centred, black around it.
// While a whole multiple of 640 x 480 fits, the frame is first enlarged by whole numbers
// (`stretch_x` across, `stretch_y` down, at least the picture's height) so that only the
// last, vertical step to 4:3 smooths; a smaller window gets the frame shrunk smoothly.
struct PictureFit {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int stretch_x = 1;
  int stretch_y = 1;
};

PictureFit FitPicture(int window_width, int window_height);

// Brings frame pixels (0xRRGGBB) into a window's picture as FitPicture places it: each
// window pixel is the frame enlarged by the whole stretch and then sampled bilinearly.
class PictureScaler {
 public:
  PictureScaler(int window_width, int window_height);

  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }

  // The window pixels that depend on the frame pixels of `frame_area`.
  PixelRect WindowArea(const PixelRect& frame_area) const;
  // Writes `window_area` (inside the picture) of the window, row by row with `pitch`
  // pixels to a row, from the 640 x 400 frame (see FramePixelsOf).
  void Scale(std::span<const uint32_t> frame, const PixelRect& window_area, uint32_t* window,
             int pitch) const;
  void Scale(std::span<const uint8_t> frame, const PixelRect& window_area, uint32_t* window,
             int pitch) const;
  PixelRect Picture() const;

 private:
  // For one window pixel along an axis: the two frame pixels it blends, and the weight
  // of the second in 256ths.
  struct Sample {
    int first;
    int second;
    int weight;
  };
  template <typename Pixel>
  void ScaleFrom(std::span<const Pixel> frame, const PixelRect& window_area, uint32_t* window,
                 int pitch) const;
  template <typename Pixel>
  void ScaleRowAcrossWhole(const Pixel* upper, const Pixel* lower, int weight,
                           const PixelRect& window_area, uint32_t* out) const;
  static std::vector<Sample> Samples(int frame_length, int stretch, int picture_length);
  static void Range(const std::vector<Sample>& samples, int frame_begin, int frame_end, int offset,
                    int& begin, int& end);

  int window_width_;
  int window_height_;
  PictureFit fit_;
  std::vector<Sample> across_;
  std::vector<Sample> down_;
  bool across_whole_;  // every window column is one frame column (no blend across)
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WINDOW_PICTURE_FIT_H_
