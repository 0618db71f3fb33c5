// The pictures the build drew into the program folder image: each with its 2x
// variant, drawn at twice the size (not enlarged), and the icon at every size the
// desktop's icon theme asks for.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = BV_PROGRAM_DIR;

QImage load(const fs::path& p) {
  return QImage(QString::fromStdString(p.string())).convertToFormat(QImage::Format_RGB32);
}

std::vector<fs::path> pictures() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kProgram)) {
    std::string name = e.path().filename().string();
    if (e.path().extension() == ".bmp" && name.find('@') == std::string::npos) out.push_back(e.path());
  }
  return out;
}

// Mean difference per channel between the 1x picture and the 2x one averaged down.
double meanDifferenceAfterHalving(const QImage& one, const QImage& two) {
  double sum = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) {
      QRgb p = one.pixel(x, y);
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          QRgb q = two.pixel(2 * x + dx, 2 * y + dy);
          r += qRed(q), g += qGreen(q), b += qBlue(q);
        }
      sum += std::abs(qRed(p) - r / 4.0) + std::abs(qGreen(p) - g / 4.0) + std::abs(qBlue(p) - b / 4.0);
    }
  return sum / (3.0 * one.width() * one.height());
}

// Share of 2 x 2 blocks of the 2x picture that are not one colour: 0 for a picture
// enlarged by doubling its pixels.
double detailedBlocks(const QImage& two) {
  int detailed = 0, blocks = 0;
  for (int y = 0; y + 1 < two.height(); y += 2)
    for (int x = 0; x + 1 < two.width(); x += 2) {
      QRgb c = two.pixel(x, y);
      detailed += two.pixel(x + 1, y) != c || two.pixel(x, y + 1) != c || two.pixel(x + 1, y + 1) != c;
      ++blocks;
    }
  return double(detailed) / blocks;
}

TEST(ShippedPictures, EachHasItsOwn2xDrawing) {
  auto all = pictures();
  ASSERT_GE(all.size(), 12u);  // main, campaign, four nations, binding, modify, four maps
  for (const fs::path& p : all) {
    SCOPED_TRACE(p.filename().string());
    fs::path sharp = p.parent_path() / (p.stem().string() + "@2x.bmp");
    ASSERT_TRUE(fs::exists(sharp));
    QImage one = load(p), two = load(sharp);
    ASSERT_FALSE(one.isNull());
    ASSERT_EQ(two.size(), one.size() * 2);
    EXPECT_LT(meanDifferenceAfterHalving(one, two), 4.0);  // the same picture
    EXPECT_GT(detailedBlocks(two), 0.02);                   // with detail of its own
  }
}

TEST(ShippedPictures, IconAtEveryThemeSize) {
  const fs::path theme = kProgram / "icons" / "hicolor";
  int icons = 0;
  for (const auto& e : fs::directory_iterator(theme)) {
    std::smatch m;
    std::string folder = e.path().filename().string();
    ASSERT_TRUE(std::regex_match(folder, m, std::regex(R"((\d+)x\1(@2)?)"))) << folder;
    SCOPED_TRACE(folder);
    int pixels = std::stoi(m[1]) * (m[2].matched ? 2 : 1);
    QImage icon(QString::fromStdString((e.path() / "apps" / "bv11.png").string()));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(pixels, pixels));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);                        // a rounded tile
    EXPECT_EQ(qAlpha(icon.pixel(pixels / 2, pixels / 2)), 255);  // opaque inside
    ++icons;
  }
  EXPECT_GE(icons, 12);
}

}  // namespace
