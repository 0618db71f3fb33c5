#pragma once
// Shared drawing helpers for the period-style pictures.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

class QPainter;

namespace bvtools {

// Paints a picture in its own units (pixels of the 1x picture).
using Painting = std::function<void(QPainter&)>;

// The scales every picture is drawn at: name.bmp, and name@2x.bmp for screens with a
// device pixel ratio above 1. The 2x picture is painted by the same code at twice the
// resolution, never enlarged from the 1x one.
inline constexpr int kPictureScales[] = {1, 2};

// "maps/alsace.bmp" at scale 2 -> "maps/alsace@2x.bmp".
std::string scaledName(const std::string& file, int scale);

// Draws `paint` on a canvas of `size` units at every scale and saves each as a bitmap.
void savePicture(const std::filesystem::path& out, const std::string& file, QSize size,
                 const Painting& paint);
// Draws `paint` (in units of a `design` x `design` square) as a square PNG of `pixels`.
void savePng(const std::filesystem::path& file, int design, int pixels, const Painting& paint);

// A transparent scratch layer of w x h units at the resolution `p` paints at, for
// drawing that must be composed before it goes onto the picture.
QImage layerFor(const QPainter& p, int w, int h);

// Aged paper: a warm gradient with faint speckles.
void paintPaper(QPainter& p, const QRect& r, QColor light, QColor dark, unsigned seed);
// A biplane seen from the side, nose to the right, `span` pixels long.
void paintBiplane(QPainter& p, QPointF at, double span, QColor color);

}  // namespace bvtools
