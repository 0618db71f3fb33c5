#pragma once
// What the debrief draws, as a list of strokes in pixel coordinates that the Qt
// side paints onto a picture. Coordinates may lie outside the picture: the painter
// clips them.

#include <cstdint>
#include <optional>
#include <vector>

namespace bv {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kGraphGrey{224, 224, 224};

struct Stroke {
  enum class Shape { Line, Dot };
  Shape shape = Shape::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a dot uses x1, y1
  Rgb color;
  int width = 1;  // pen width; a dot's diameter
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct Drawing {
  int width = 0, height = 0;
  std::optional<Rgb> background;  // painted first when set; otherwise drawn over what is there
  std::vector<Stroke> strokes;

  void line(double x1, double y1, double x2, double y2, Rgb c, int w = 1) {
    strokes.push_back({Stroke::Shape::Line, x1, y1, x2, y2, c, w});
  }
  void dot(double x, double y, Rgb c, int diameter) {
    strokes.push_back({Stroke::Shape::Dot, x, y, x, y, c, diameter});
  }
  friend bool operator==(const Drawing&, const Drawing&) = default;
};

}  // namespace bv
