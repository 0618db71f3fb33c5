/*
 * Asks for one of four regions, stores the answer in the session and runs the caller's callback
 * before closing. Dismissing the dialog any other way changes nothing and runs nothing.
 */
#include "debrief/qt/RegionChooser.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/Prompter.h"
#include "core/Session.h"
#include "debrief/DebriefOpening.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
// The options in the order shown.
constexpr const char* kOptions[] = {"Marne", "Flanders", "Verdun", "Alsace"};
}  // namespace

RegionChooser::RegionChooser(Session& s, std::function<void()> onChosen, QWidget* parent)
    : QDialog(parent), s_(s), onChosen_(std::move(onChosen)) {
  setObjectName("RegionChooser");
  setWindowTitle("Region");
  setModal(true);
  setFont(QFont("Arial", 9));
  setFixedSize(330, 170);
  auto* frame = child<QGroupBox>(this, "regionFrame", {8, 6, 314, 112},
                                 "From what region is this debrief data/map image?");
  int i = 0;
  // Fills two columns row by row: the third option, i = 2, is back at x 20 with y 66.
  for (const char* name : kOptions) {
    QByteArray optionName = QByteArray("option") + name;
    options_.push_back(
        child<QRadioButton>(frame, optionName.constData(), {20 + (i % 2) * 150, 30 + (i / 2) * 36, 130, 24}, name));
    ++i;
  }
  auto* ok = child<QPushButton>(this, "ok", {125, 128, 80, 30}, "OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &RegionChooser::pressOk);
  giveAccessKeys(this);
}

// No option is checked at first, so OK may find none; then a message is shown and the dialog stays
// open. The region must be stored before the callback, which may read it.
void RegionChooser::pressOk() {
  for (QRadioButton* o : options_) {
    if (!o->isChecked()) continue;
    s_.region = us(o->text());
    {
      BusyScope busy(s_.prompter);
      if (onChosen_) onChosen_();
    }
    accept();
    return;
  }
  s_.prompter.inform(kChooseRegionMessage);
}

}  // namespace bv
