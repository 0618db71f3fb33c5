/*
 * Shows three two-character boxes for day, month and year and hands their numbers to one of two
 * date operations, picked by the mode fixed at construction. OK reads each box through last_,
 * which lives as long as the dialog, so an earlier number can stand in for a box without one. The
 * dialog closes on OK only if the operation returns true. The box, reading and button helpers are
 * also used by the enlistment and hour dialogs.
 */
#include "campaign/qt/ChangeDateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Session.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
QLabel* boxLabel(QWidget* parent, const char* name, const char* text, int x) {
  // x is the left edge of the box below: starting 12 to the left and 65 wide, the label is centred
  // over the 41 wide box.
  auto* l = child<QLabel>(parent, name, {x - 12, 10, 65, 18}, text);
  l->setAlignment(Qt::AlignCenter);
  return l;
}
}  // namespace

QLineEdit* dateBox(QWidget* parent, const char* name, int x) {
  auto* box = child<QLineEdit>(parent, name, {x, 32, 41, 24});
  box->setMaxLength(2);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

void addOkCancel(QDialog* dialog, int okX, int cancelX, std::function<void()> onOk) {
  auto* okButton = child<QPushButton>(dialog, "Command1", {okX, 72, 81, 25}, "OK");
  okButton->setDefault(true);
  auto* cancel = child<QPushButton>(dialog, "Command2", {cancelX, 72, 81, 25}, "Cancel");
  // Nothing here accepts the dialog, so onOk must do that itself once its work has succeeded.
  QObject::connect(okButton, &QPushButton::clicked, dialog, std::move(onOk));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  giveAccessKeys(dialog);
}

int readDateBox(const QLineEdit* box, int& last) {
  // Without a number, last is neither changed nor cleared: after a 17, an unreadable text gives 17
  // again.
  if (auto n = boxNumber(us(box->text()))) last = *n;
  return last;
}

ChangeDateDialog::ChangeDateDialog(Session& s, Mode mode, QWidget* parent)
    : QDialog(parent), s_(s), mode_(mode) {
  setObjectName("ChangeDateDialog");
  setWindowTitle("Change Current Date");
  setFont(QFont("Arial", 9));
  setFixedSize(233, 112);
  QLabel* dayLabel = boxLabel(this, "Label1", "Day", 32);
  QLabel* monthLabel = boxLabel(this, "Label2", "Month", 96);
  QLabel* yearLabel = boxLabel(this, "Label3", "Year", 160);
  day_ = dateBox(this, "Text1", 32);
  month_ = dateBox(this, "Text2", 96);
  year_ = dateBox(this, "Text3", 160);
  dayLabel->setBuddy(day_);
  monthLabel->setBuddy(month_);
  yearLabel->setBuddy(year_);
  addOkCancel(this, 24, 128, [this] { ok(); });
}

void ChangeDateDialog::setBoxes(const QString& day, const QString& month, const QString& year) {
  day_->setText(day);
  month_->setText(month);
  year_->setText(year);
}

void ChangeDateDialog::ok() {
  DateEntry e{readDateBox(day_, last_.day), readDateBox(month_, last_.month),
              readDateBox(year_, last_.yearPart)};
  bool done = mode_ == Mode::SetGameDate ? setGameDate(s_, e, s_.campaignState())
                                               : changeCampaignDate(s_, e, s_.campaignState());
  if (done) accept();
}

}  // namespace bv
