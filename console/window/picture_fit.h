#ifndef QUARVEL_CONSOLE_WINDOW_PICTURE_FIT_H_
#define QUARVEL_CONSOLE_WINDOW_PICTURE_FIT_H_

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

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_WINDOW_PICTURE_FIT_H_
