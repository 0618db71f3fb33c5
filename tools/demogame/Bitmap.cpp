/*
 * Builds a complete BMP file in memory: headers first, then the pixels, for which the caller's
 * paint function is asked once each. The caller gets the bytes and does the saving.
 */
#include "demogame/Bitmap.h"

#include <cmath>

namespace bvtools {

bv::Bytes bitmap24(int w, int h, const std::function<Rgb(int, int)>& paint) {
  // Rows are padded to a multiple of 4 bytes: 95 pixels take 285 bytes, stored as 288.
  int row = (w * 3 + 3) / 4 * 4;
  bv::Bytes b(54 + static_cast<std::size_t>(row) * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  bv::putU32(b, 2, static_cast<std::uint32_t>(b.size()));  // file size
  bv::putU32(b, 10, 54);                                   // pixel data offset
  bv::putU32(b, 14, 40);                                   // info header size
  bv::putU32(b, 18, static_cast<std::uint32_t>(w));
  bv::putU32(b, 22, static_cast<std::uint32_t>(h));        // positive: rows run bottom-up
  bv::putU16(b, 26, 1);                                    // planes
  bv::putU16(b, 28, 24);                                   // bits per pixel
  bv::putU32(b, 34, static_cast<std::uint32_t>(row * h));  // image size
  auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0)));
  };
  for (int y = 0; y < h; ++y) {
    // Flips the picture: y = 0 goes to the last row in the file, y = h - 1 directly after the
    // headers.
    std::size_t line = 54 + static_cast<std::size_t>(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      Rgb c = paint(x, y);
      b[line + 3 * x] = byte(c.b);
      b[line + 3 * x + 1] = byte(c.g);
      b[line + 3 * x + 2] = byte(c.r);
    }
  }
  return b;
}

}  // namespace bvtools
