#pragma once
// Small 24-bit BMP pictures for the demo game (photographs, backgrounds, skins),
// written as plain bytes: the demo builder has no picture library.

#include <functional>

#include "core/Bytes.h"

namespace bvtools {

struct Rgb {
  double r, g, b;  // 0..255, clamped when written
};

// paint(x, y) gives each pixel's colour, y counted from the top.
bv::Bytes bitmap24(int width, int height, const std::function<Rgb(int, int)>& paint);

}  // namespace bvtools
