/*
 * Builds the gunnery panel and carries its state to and from SimSettings. Each scroll bar stands
 * for one setting and has a flag beside it telling whether that setting is set. load() fills the
 * widgets and settings() reads them back; in between, a moved bar goes through valueChanged to
 * showSet(), which keeps flag and label in step. Since moving a bar from code raises the flag as
 * well, such code must settle the flag afterwards.
 */
#include "settings/qt/GunneryGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "ui/qt/Widgets.h"

namespace bv {

namespace {

constexpr int kRowHeight = 44, kFirstRow = 24;
// The Default button ends at x = 100, left of kBarX, so it can start at y = 138 while the scale
// text of the third row runs down to 24 + 2 * 44 + 19 + 16 = 147.
constexpr int kLabelX = 10, kLabelWidth = 130, kBarX = 146, kBarWidth = 254;
constexpr const char* kBaseScale = "Better           Initial Aim           Worse";
constexpr const char* kConvergenceScale = "Slower       Aim Correction      Faster";
constexpr const char* kNoiseScale = "Better           Accuracy         Worse";
constexpr const char* kMassScale = "Lower      Effectiveness       Higher";

QPushButton* defaultButton(QWidget* box, const char* name, int y) {
  return child<QPushButton>(box, name, {kLabelX, y, 90, 26}, "&Default");
}

}  // namespace

GunneryGroup::GunneryGroup(QWidget* parent) : QGroupBox("Gunnery (rb2sim.ini)", parent) {
  setObjectName("GunneryFrame");

  auto* ground = child<QGroupBox>(this, "GroundGunnersFrame", {10, 22, 410, 172}, "Ground Gunners");
  // The number is only the row on screen, which differs from the order of Gunnery; the enum value
  // picks the range and the stored bar.
  addBar(ground, Gunnery::GroundBase, 0, "HScroll3", "Label3", "Base", kBaseScale);
  addBar(ground, Gunnery::GroundConvergence, 1, "HScroll2", "Label2", "Convergence", kConvergenceScale);
  addBar(ground, Gunnery::GroundNoise, 2, "HScroll1", "Label1", "Noise", kNoiseScale);
  connect(defaultButton(ground, "Command1", 138), &QPushButton::clicked, this, [this] {
    restoreDefaults({Gunnery::GroundBase, Gunnery::GroundConvergence, Gunnery::GroundNoise});
  });

  auto* tail = child<QGroupBox>(this, "TailGunnersFrame", {10, 200, 410, 172}, "Tail Gunners");
  addBar(tail, Gunnery::TailBase, 0, "HScroll4", "Label4", "Base", kBaseScale);
  addBar(tail, Gunnery::TailConvergence, 1, "HScroll6", "Label6", "Convergence", kConvergenceScale);
  addBar(tail, Gunnery::TailNoise, 2, "HScroll5", "Label5", "Noise", kNoiseScale);
  connect(defaultButton(tail, "Command2", 138), &QPushButton::clicked, this, [this] {
    restoreDefaults({Gunnery::TailBase, Gunnery::TailConvergence, Gunnery::TailNoise});
  });

  auto* bullets = child<QGroupBox>(this, "BulletsFrame", {10, 378, 410, 84}, "Player's Bullets");
  addBar(bullets, Gunnery::MassFactor, 0, "HScroll7", "Label7", "Mass Factor", kMassScale);
  connect(defaultButton(bullets, "Command3", 50), &QPushButton::clicked, this,
          [this] { restoreDefaults({Gunnery::MassFactor}); });

  rudder_ = child<QCheckBox>(this, "Check8", {20, 468, 260, 22}, "Rudder is Third Axis");
  bunny_ = child<QCheckBox>(this, "Check9", {20, 492, 260, 22}, "RB Easter Egg");
  auto* help = child<QPushButton>(this, "Command10", {384, 476, 30, 30}, "?");
  connect(help, &QPushButton::clicked, this, &GunneryGroup::helpRequested);
}

void GunneryGroup::addBar(QWidget* box, Gunnery which, int row, const char* barName, const char* labelName,
                          const char* word, const char* scale) {
  const auto& key = gunneryKey(which);
  int y = kFirstRow + row * kRowHeight;
  Bar& b = bar(which);
  b.word = word;
  b.label = child<QLabel>(box, labelName, {kLabelX, y, kLabelWidth, 18}, word);
  b.bar = child<QScrollBar>(box, barName, {kBarX, y, kBarWidth, 18}, Qt::Horizontal);
  // A scroll bar takes no focus of its own; these are settings, set with the arrow keys too.
  b.bar->setFocusPolicy(Qt::StrongFocus);
  // Right moves the thumb right, as the value grows (a scroll bar's own keys are the
  // other way round).
  b.bar->setInvertedControls(false);
  b.label->setBuddy(b.bar);
  // Range and value come before valueChanged is connected below: setRange() already moves the bar
  // from 0 to its minimum of 1, which would otherwise mark the setting set.
  b.bar->setRange(key.minimum, key.maximum);
  b.bar->setValue(key.initial);
  // A page is a twentieth of the range: (800 - 1) / 20 gives 39, (3000 - 1) / 20 gives 149.
  b.bar->setPageStep(std::max(1, (key.maximum - key.minimum) / 20));
  QByteArray scaleName = QByteArray(barName) + "Scale";
  auto* s = child<QLabel>(box, scaleName.constData(), {kBarX, y + 19, kBarWidth, 16}, scale);
  s->setAlignment(Qt::AlignCenter);
  QFont small = s->font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  s->setFont(small);
  // Any change of the bar, by the user or from the file, makes the setting set.
  connect(b.bar, &QScrollBar::valueChanged, this, [this, which] { showSet(which, true); });
}

// The label takes its number from the bar, so move the bar before calling this. A set base of 800
// shows "Base = 800", an unset one just "Base".
void GunneryGroup::showSet(Gunnery which, bool set) {
  Bar& b = bar(which);
  b.set = set;
  b.label->setText(set ? QString("%1 = %2").arg(b.word).arg(b.bar->value()) : QString(b.word));
}

void GunneryGroup::restoreDefaults(std::initializer_list<Gunnery> which) {
  for (Gunnery g : which) {
    bar(g).bar->setValue(gunneryKey(g).initial);
    // Must follow setValue(), whose signal raises the flag when the value changes. The bar then
    // shows the default, and the file gets no line for it.
    showSet(g, false);
  }
}

void GunneryGroup::load(const SimSettings& s) {
  for (const auto& k : gunneryKeys()) {
    bar(k.which).bar->setValue(s[k.which].value);
    // Needed either way: a changed value has just raised the flag, and an unchanged one sends no
    // signal, so a set value equal to the bar's would go unmarked.
    showSet(k.which, s[k.which].set);
  }
  rudder_->setChecked(s.rudderIsThirdAxis);
  bunny_->setChecked(s.bunny);
}

SimSettings GunneryGroup::settings() const {
  SimSettings s;
  for (const auto& k : gunneryKeys()) {
    const Bar& b = bars_[static_cast<std::size_t>(k.which)];
    // The position of an unset bar is copied too; the flag alone keeps it out of the file.
    s[k.which] = {b.bar->value(), b.set};
  }
  s.rudderIsThirdAxis = rudder_->isChecked();
  s.bunny = bunny_->isChecked();
  return s;
}

}  // namespace bv
