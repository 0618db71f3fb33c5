#pragma once
// Paints the debrief's stroke lists onto pictures.

#include <QImage>

#include "debrief/Drawing.h"

namespace bv {

// Paints onto the image (clipped to it); the background first when the drawing has one.
void paintDrawing(QImage& image, const Drawing& d);
// A new image of the drawing's size.
QImage renderDrawing(const Drawing& d);

}  // namespace bv
