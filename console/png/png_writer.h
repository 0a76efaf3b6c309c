#ifndef QUARVEL_CONSOLE_PNG_PNG_WRITER_H_
#define QUARVEL_CONSOLE_PNG_PNG_WRITER_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quarvel::console {

// A picture as a PNG file's bytes (8-bit RGB), from `width` x `height` pixels 0xRRGGBB row by
// row. A `comment` that is not empty is kept in the file's "Comment" text.
std::string EncodePng(int width, int height, std::span<const uint32_t> pixels,
                      std::string_view comment = {});

// EncodePng's own, or its copy in the PNG module (png_module.h).
using EncodePngFunction = std::string (*)(int width, int height, std::span<const uint32_t> pixels,
                                          std::string_view comment);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PNG_PNG_WRITER_H_
