#include "ui/qt/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

TEST(Pictures, The2xNameGoesBeforeTheExtensionOfTheFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"main.bmp", "main@2x.bmp"},
      {"squads\\squad05\\backgrnd.bmp", "squads\\squad05\\backgrnd@2x.bmp"},
      {"maps\\old.maps\\flanders", "maps\\old.maps\\flanders@2x"},  // a dot in a folder only
      {"/home/me/Maps/Path.BMP", "/home/me/Maps/Path@2x.BMP"},
  };
  for (auto [path, sharp] : cases) EXPECT_EQ(sharpPicturePath(path), sharp) << path;
}

// The widget tests run at a device pixel ratio of 1 (the 2x ones: tests/hidpi).
TEST(Pictures, AtRatioOneThe1xPictureIsShownThoughA2xIsThere) {
  test::GameFolder g;
  for (auto [file, w] : {std::pair{"pic.bmp", 10}, std::pair{"pic@2x.bmp", 20}}) {
    QImage img(w, w, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    ASSERT_TRUE(img.save(qs((g.programDir() / file).string()), "BMP"));
  }
  QWidget on;
  ASSERT_EQ(on.devicePixelRatioF(), 1.0);
  QPixmap pix = loadPicture(g.fs, "pic.bmp", &on);
  EXPECT_EQ(pix.size(), QSize(10, 10));
  EXPECT_EQ(pix.devicePixelRatio(), 1.0);
}

}  // namespace
}  // namespace bv
