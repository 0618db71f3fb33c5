// The Campaigns screen's pictures (its own background, the four nation backgrounds,
// the journal's notebook binding) and the journal's typewriter sounds.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "assetgen/Paint.h"
#include "assetgen/Registry.h"
#include "assetgen/Wave.h"

namespace {

// Both nation and campaign pictures use this size, but the hangar, windsock, planes and title sit
// at fixed coordinates, so changing it moves the sky and hills and leaves those where they are.
constexpr int kWidth = 639, kHeight = 459;

// Low hills, a hangar tent and a windsock: an airfield behind the lines at dusk.
void paintAirfield(QPainter& p, QColor ground, QColor tent) {
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  QPolygonF hills;
  hills << QPointF(0, kHeight) << QPointF(0, 400);
  // The ridge stays between y 382 and 402, so the hangar's foot at y 404 always lies on the
  // ground. The points run left to right between the two lower corners to close the shape.
  for (int x = 0; x <= kWidth; x += 32) hills << QPointF(x, 392 + 10 * std::sin(x / 70.0));
  hills << QPointF(kWidth, kHeight);
  p.drawPolygon(hills);
  p.setBrush(tent);
  QPolygonF hangar;
  hangar << QPointF(470, 404) << QPointF(505, 372) << QPointF(560, 372) << QPointF(595, 404);
  p.drawPolygon(hangar);
  p.setBrush(tent.darker(150));
  p.drawRect(QRectF(510, 384, 44, 20));
  p.setPen(QPen(tent.darker(180), 2));
  p.drawLine(QPointF(615, 404), QPointF(615, 360));
  p.setBrush(QColor(200, 160, 90));
  // The pole needed a pen and the sock has no outline, so the pen goes off again. Pen and brush
  // are not restored on return; whatever is drawn next sets its own.
  p.setPen(Qt::NoPen);
  QPolygonF sock;
  sock << QPointF(615, 360) << QPointF(634, 364) << QPointF(634, 368) << QPointF(615, 370);
  p.drawPolygon(sock);
}

// Fills the whole canvas with opaque colour, so it has to run before anything else is painted. The
// middle colour falls at 0.65 of the height, about y 298, well above the hills.
void paintSky(QPainter& p, QColor top, QColor middle, QColor bottom) {
  QLinearGradient g(0, 0, 0, kHeight);
  g.setColorAt(0, top);
  g.setColorAt(0.65, middle);
  g.setColorAt(1, bottom);
  p.fillRect(QRect(0, 0, kWidth, kHeight), g);
}

// A roundel or cross, faint, large, in the free right half of the screen.
// Drawn opaque on a layer first so the rings do not show through each other.
void paintRoundel(QPainter& p, QPointF c, double r, std::initializer_list<QColor> rings,
                  int alpha) {
  // The two extra units leave a margin of one on each side for the smoothed edge: a radius of 120
  // gives a layer 242 wide with its centre at 121.
  int size = static_cast<int>(2 * r) + 2;
  QImage layer = bvtools::layerFor(p, size, size);
  QPainter lp(&layer);
  lp.setRenderHint(QPainter::Antialiasing);
  lp.setPen(Qt::NoPen);
  // The colours are listed from the outside in and share the radius equally. Three rings at radius
  // 120 are discs of 120, 80 and 40, each painted over the one before, so the order of the list
  // matters.
  double step = r / static_cast<double>(rings.size());
  double radius = r;
  for (QColor ring : rings) {
    lp.setBrush(ring);
    lp.drawEllipse(QPointF(size / 2.0, size / 2.0), radius, radius);
    radius -= step;
  }
  lp.end();
  p.save();
  // The opacity works on the finished layer as a whole: an alpha of 90 is about 0.35. The save and
  // restore around it keep later drawing at full strength.
  p.setOpacity(alpha / 255.0);
  p.drawImage(QPointF(c.x() - size / 2.0, c.y() - size / 2.0), layer);
  p.restore();
}

// Draws one arm pointing up from the centre and turns it through four quarter turns about c. An
// arm reaches 0.42 r to each side at distance r, about 23 degrees off its axis, so the fills of
// neighbouring arms do not overlap and the translucent colours need no layer. The curve's control
// point at 0.86 r makes the outer edge dip inwards to 0.93 r.
void paintCrossPattee(QPainter& p, QPointF c, double r, int alpha) {
  QPainterPath arm;
  arm.moveTo(0, 0);
  arm.lineTo(-r * 0.42, -r);
  arm.quadTo(0, -r * 0.86, r * 0.42, -r);
  arm.closeSubpath();
  p.save();
  p.translate(c);
  p.setPen(QPen(QColor(250, 250, 245, alpha), 6));
  p.setBrush(QColor(20, 20, 20, alpha));
  for (int i = 0; i < 4; ++i) {
    p.drawPath(arm);
    p.rotate(90);
  }
  p.restore();
}

void paintStar(QPainter& p, QPointF c, double r, QColor color) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, since y grows downwards, and steps 36 degrees. Even points lie at r and
    // odd ones at 0.4 r, so a star of radius 30 has its notches at 12.
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = i % 2 ? r * 0.4 : r;
    star << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(star);
}

// Paints from back to front: sky, airfield, planes, then the title, which stands on the ground
// strip below the ridge.
void paintCampaign(QPainter& p) {
  paintSky(p, QColor(52, 44, 38), QColor(132, 92, 56), QColor(80, 62, 40));
  p.setRenderHint(QPainter::Antialiasing);
  paintAirfield(p, QColor(58, 46, 30), QColor(120, 104, 78));
  bvtools::paintBiplane(p, QPointF(300, 300), 80, QColor(44, 34, 26));
  bvtools::paintBiplane(p, QPointF(420, 250), 56, QColor(52, 40, 30));
  bvtools::paintBiplane(p, QPointF(200, 350), 40, QColor(60, 46, 34));
  p.setPen(QColor(244, 233, 200));
  p.setFont(QFont("Liberation Serif", 18, QFont::Bold));
  p.drawText(QRect(150, 412, 470, 40), Qt::AlignRight | Qt::AlignVCenter, "Career Campaigns");
}

// The four nations' pictures: the same airfield scene, each with its own light,
// national marking and colours.
struct NationPicture {
  const char* file;
  QColor skyTop, skyMiddle, skyGround;
  QColor ground, hangar, plane;
  QPointF planeAt;
  // A plain function pointer, so a marking written as a lambda can capture nothing; its position
  // and colours have to be written inside it.
  void (*marking)(QPainter&);
};

// The marking goes between sky and airfield: centred at y 300 with radius 120 it reaches down to
// about 420, and the hills then cover its foot. Capturing n by reference works because savePicture
// calls the painting before it returns.
void drawNation(const NationPicture& n, const std::filesystem::path& out) {
  bvtools::savePicture(out, n.file, QSize(kWidth, kHeight), [&n](QPainter& p) {
    paintSky(p, n.skyTop, n.skyMiddle, n.skyGround);
    p.setRenderHint(QPainter::Antialiasing);
    n.marking(p);
    paintAirfield(p, n.ground, n.hangar);
    bvtools::paintBiplane(p, n.planeAt, 70, n.plane);
  });
}

// Each row fills NationPicture in field order: file, three sky colours, ground, hangar, plane,
// plane position, marking.
void drawNations(const std::filesystem::path& out) {
  const NationPicture nations[] = {
      {"german.bmp", QColor(40, 44, 46), QColor(96, 100, 92), QColor(60, 60, 52), QColor(46, 50, 40),
       QColor(110, 108, 96), QColor(30, 32, 30), QPointF(200, 330),
       [](QPainter& p) { paintCrossPattee(p, QPointF(420, 300), 120, 90); }},
      {"french.bmp", QColor(38, 54, 82), QColor(120, 132, 150), QColor(70, 70, 64), QColor(52, 56, 44),
       QColor(130, 120, 100), QColor(36, 40, 48), QPointF(190, 320),
       [](QPainter& p) {
         paintRoundel(p, QPointF(420, 300), 120,
                      {QColor(190, 40, 40), QColor(240, 240, 235), QColor(30, 60, 150)}, 90);
       }},
      {"british.bmp", QColor(60, 56, 44), QColor(140, 126, 96), QColor(74, 70, 48), QColor(60, 58, 36),
       QColor(128, 116, 84), QColor(46, 40, 28), QPointF(190, 320),
       [](QPainter& p) {
         paintRoundel(p, QPointF(420, 300), 120,
                      {QColor(30, 50, 130), QColor(240, 240, 235), QColor(180, 30, 30)}, 90);
       }},
      {"american.bmp", QColor(44, 50, 70), QColor(128, 120, 120), QColor(70, 64, 52), QColor(56, 54, 40),
       QColor(124, 112, 90), QColor(40, 38, 34), QPointF(190, 320),
       [](QPainter& p) {
         paintRoundel(p, QPointF(420, 300), 120,
                      {QColor(180, 30, 30), QColor(30, 50, 130), QColor(240, 240, 235)}, 90);
         // Drawn after the roundel, inside its innermost disc of radius 40. The alpha of 90 is
         // given in the colour here, matching the strength of the rings.
         paintStar(p, QPointF(420, 300), 30, QColor(30, 50, 130, 90));
       }},
  };
  for (const auto& n : nations) drawNation(n, out);
}

// The notebook's binding below the journal: a steel rod held by two rings.
void paintBinding(QPainter& p) {
  // The width and height must agree with the 418 by 47 canvas that drawPictures asks for.
  p.fillRect(QRect(0, 0, 418, 47), QColor(250, 250, 246));
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRect(0, 0, 418, 6), Qt::white);
  QLinearGradient rod(0, 18, 0, 30);
  rod.setColorAt(0, QColor(220, 220, 224));
  rod.setColorAt(0.5, QColor(120, 122, 128));
  rod.setColorAt(1, QColor(60, 60, 66));
  p.setPen(QPen(QColor(50, 50, 56), 1));
  p.setBrush(rod);
  p.drawRoundedRect(QRectF(8, 18, 402, 11), 5, 5);
  // The two rings lie 104 units from either end of the 418 wide strip.
  for (double x : {104.0, 314.0}) {
    // Without this the ring would be filled, first with the rod's gradient and then with the hole
    // colour left by the previous round, and would hide the rod.
    p.setBrush(Qt::NoBrush);
    QPen ring(QColor(90, 92, 100), 4);
    p.setPen(ring);
    p.drawEllipse(QPointF(x, 23), 11, 17);
    p.setPen(QPen(QColor(200, 202, 208), 1.5));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
    // highlight runs from 60 to 140 degrees, over the top of the ring.
    p.drawArc(QRectF(x - 10, 7, 20, 32), 60 * 16, 80 * 16);
    p.setBrush(QColor(40, 40, 44));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x, 4), 3, 2);  // the punched hole the ring goes through
  }
}

void drawPictures(const std::filesystem::path& out) {
  bvtools::savePicture(out, "campaign.bmp", QSize(kWidth, kHeight), paintCampaign);
  drawNations(out);
  bvtools::savePicture(out, "binding.bmp", QSize(418, 47), paintBinding);
}

// A desk bell: a few inharmonic partials that ring out.
void makeBell(const std::filesystem::path& out) {
  // The first tone is also the buffer that the other partials and the striker are mixed into, so
  // it is saved only after the last mix.
  auto s = bvtools::tone(1760, 0.9, 5.0, 0.35);
  bvtools::mixInto(s, bvtools::tone(2640, 0.7, 7.0, 0.2), 0);
  bvtools::mixInto(s, bvtools::tone(4180, 0.4, 11.0, 0.12), 0);
  bvtools::mixInto(s, bvtools::noiseBurst(0.01, 300, 0.3, 5), 0);  // the striker
  bvtools::saveSound(out / "ring1.wav", s);
}

// A type bar striking the platen: a sharp click over a short wooden knock.
void makeKeystroke(const std::filesystem::path& out) {
  // Here the noise is the base and the tone is mixed in, the other way round from the bell.
  auto s = bvtools::noiseBurst(0.035, 160, 0.7, 17);
  bvtools::mixInto(s, bvtools::tone(420, 0.04, 90, 0.35), 0);
  bvtools::saveSound(out / "type2.wav", s);
}

// The space bar: a duller, lower thump of the carriage moving on.
void makeSpace(const std::filesystem::path& out) {
  auto s = bvtools::noiseBurst(0.06, 70, 0.45, 29);
  bvtools::mixInto(s, bvtools::tone(150, 0.08, 45, 0.45), 0);
  bvtools::saveSound(out / "space.wav", s);
}

// Each sound is written to a single file under its own name, so the three calls can run in any
// order.
void makeSounds(const std::filesystem::path& out) {
  makeBell(out);
  makeKeystroke(out);
  makeSpace(out);
}

}  // namespace

// Pictures and sounds are registered as separate entries, each with a function that takes only the
// output directory.
BV_ASSETS(campaignPictures, drawPictures);
BV_ASSETS(campaignSounds, makeSounds);
