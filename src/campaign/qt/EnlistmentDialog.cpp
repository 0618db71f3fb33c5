/*
 * Asks for an enlistment date in the same three boxes as the Change Current Date dialog, using
 * that dialog's helpers for boxes, reading and buttons. OK passes the numbers to
 * changeEnlistmentDate, and the dialog closes only if that returns true.
 */
#include "campaign/qt/EnlistmentDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "campaign/qt/ChangeDateDialog.h"
#include "core/Session.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
QLabel* label(QWidget* parent, const char* name, const char* text, QRect r) {
  auto* l = child<QLabel>(parent, name, r, text);
  l->setAlignment(Qt::AlignCenter);
  return l;
}
}  // namespace

EnlistmentDialog::EnlistmentDialog(Session& s, QWidget* parent) : QDialog(parent), s_(s) {
  setObjectName("EnlistmentDialog");
  setWindowTitle("Enlistment Date");
  setModal(true);
  setFont(QFont("Arial", 9));
  setFixedSize(233, 112);
  day_ = dateBox(this, "Text1", 32);
  month_ = dateBox(this, "Text2", 96);
  year_ = dateBox(this, "Text3", 160);
  // Each slash fills the gap between two boxes: the day box ends at 32 + 41 = 73 and the month box
  // starts at 96, which leaves 23.
  label(this, "Label1", "/", QRect(73, 32, 23, 24));
  label(this, "Label2", "/", QRect(137, 32, 23, 24));
  label(this, "Label3", "Day", QRect(20, 10, 65, 18))->setBuddy(day_);
  label(this, "Label4", "Month", QRect(84, 10, 65, 18))->setBuddy(month_);
  label(this, "Label5", "Year", QRect(148, 10, 65, 18))->setBuddy(year_);
  addOkCancel(this, 24, 128, [this] { ok(); });
}

void EnlistmentDialog::setBoxes(const QString& day, const QString& month, const QString& year) {
  day_->setText(day);
  month_->setText(month);
  year_->setText(year);
}

void EnlistmentDialog::ok() {
  DateEntry e{readDateBox(day_, last_.day), readDateBox(month_, last_.month),
              readDateBox(year_, last_.yearPart)};
  // After a refusal the boxes keep their text, and last_ keeps the numbers just read for the next
  // try.
  if (changeEnlistmentDate(s_, e, s_.campaignState())) accept();
}

}  // namespace bv
