#pragma once
// Shared drawing helpers for the period-style pictures.

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>

class QPainter;

namespace bvtools {

// Aged paper: a warm gradient with faint speckles.
void paintPaper(QPainter& p, const QRect& r, QColor light, QColor dark, unsigned seed);
// A biplane seen from the side, nose to the right, `span` pixels long.
void paintBiplane(QPainter& p, QPointF at, double span, QColor color);
bool saveBmp(const QImage& img, const std::filesystem::path& file);

}  // namespace bvtools
