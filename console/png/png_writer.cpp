/*
 * Encodes a picture as a PNG held in memory. EncodePng checks the size, unpacks the pixels to RGB
 * bytes and points at each row, then Encode drives libpng, whose output AppendBytes collects in a
 * string. The libpng structures are released on success and failure alike, before any encoding
 * error is thrown.
 */
#include "console/png/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <vector>

namespace quarvel::console {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
  bytes->append(reinterpret_cast<const char*>(data), length);
}

// The bytes are already in the string. A null function would make libpng use its stdio flush,
// which takes the io pointer for a FILE*.
void NoFlush(png_structp) {}

// libpng reports a failure by jumping back to the setjmp of the caller.
bool Encode(png_structp png, png_infop info, int width, int height, std::vector<png_bytep>& rows,
            std::string& comment, std::string& bytes) {
  // Set before the libpng calls below, which may jump here. The jump runs no destructors, so the
  // vector and strings belong to the caller.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_text text{};
  if (!comment.empty()) {
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = comment.data();
    text.text_length = comment.size();
    png_set_text(png, info, &text, 1);
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(int width, int height, std::span<const uint32_t> pixels,
                      std::string_view comment) {
  // The signs are tested first, as a negative size would turn huge in the cast; the product is
  // then taken in size_t, not int.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
    throw std::invalid_argument("EncodePng: the pixels do not fill the picture");
  }
  std::vector<png_byte> rgb;
  rgb.reserve(pixels.size() * 3);
  for (const uint32_t pixel : pixels) {
    // Shifts give red, green, blue on any byte order: 0xAA5500 becomes AA, 55, 00.
    rgb.insert(rgb.end(), {static_cast<png_byte>(pixel >> 16), static_cast<png_byte>(pixel >> 8),
                           static_cast<png_byte>(pixel)});
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // These point into rgb, which must not grow from here on.
  for (int y = 0; y < height; ++y) rows[y] = rgb.data() + static_cast<std::size_t>(y) * width * 3;
  // A copy, because png_text needs a mutable, terminated string.
  std::string text(comment);
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool done = info != nullptr && Encode(png, info, width, height, rows, text, bytes);
  png_destroy_write_struct(&png, &info);
  if (!done) throw std::runtime_error("PNG: the picture could not be encoded");
  return bytes;
}

}  // namespace quarvel::console
