/*
 * Gives the PNG encoder an unmangled C name for lookup at run time, passing its arguments straight
 * through.
 */
#include "console/png/png_module.h"

#include "console/png/png_writer.h"

extern "C" {

std::string quarvel_encode_png(int width, int height, std::span<const uint32_t> pixels,
                               std::string_view comment) {
  return quarvel::console::EncodePng(width, height, pixels, comment);
}

}  // extern "C"
