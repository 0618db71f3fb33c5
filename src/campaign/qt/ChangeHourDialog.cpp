/*
 * Offers the hours in an editable combo box and passes the choice to changeHour, closing only when
 * that returns true. The box is editable so that it can stand empty, while an event filter turns
 * ordinary typing into clearing it.
 */
#include "campaign/qt/ChangeHourDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "campaign/qt/ChangeDateDialog.h"

#include "campaign/DateDialogs.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
QComboBox* timeBox(QWidget* parent, const char* name, int x) {
  auto* box = child<QComboBox>(parent, name, {x, 32, 57, 24});
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

}  // namespace

ChangeHourDialog::ChangeHourDialog(Session& s, QWidget* parent) : QDialog(parent), s_(s) {
  setObjectName("ChangeHourDialog");
  setWindowTitle("Change Hour");
  setModal(true);
  setFont(QFont("Arial", 9));
  setFixedSize(209, 112);
  auto* hourLabel = child<QLabel>(this, "Label1", {32, 12, 57, 18}, "Hour");
  hour_ = timeBox(this, "Combo1", 32);
  hourLabel->setBuddy(hour_);
  for (int h = 0; h < 24; ++h) hour_->addItem(QString::number(h));
  hour_->setMaxVisibleItems(24);
  // Qt selects the first item added to an empty combo box, so the selection is cleared after the
  // loop; otherwise the dialog would open on hour 0.
  hour_->setCurrentIndex(-1);
  hour_->setEditText(QString());
  hour_->installEventFilter(this);
  hour_->lineEdit()->installEventFilter(this);
  child<QLabel>(this, "Label2", {96, 32, 12, 24}, ":")->setAlignment(Qt::AlignCenter);

  // The minute box stays hidden and empty: the time is always a whole hour.
  auto* minuteLabel = child<QLabel>(this, "Label3", {112, 12, 57, 18}, "Minute");
  minuteLabel->hide();
  minute_ = timeBox(this, "Combo2", 112);
  minuteLabel->setBuddy(minute_);
  minute_->hide();
  connect(minute_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    // Clearing the text emits this signal again; the check for an empty text ends the recursion
    // there.
    if (!t.isEmpty()) minute_->setEditText(QString());
  });

  addOkCancel(this, 16, 112, [this] { ok(); });
}

bool ChangeHourDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys, Tab and Enter carry no printable text and go on to the base class. With 14
    // chosen, pressing 5 empties the box instead of making 145.
    bool edits = !key->text().isEmpty() && key->text().at(0).isPrint();
    edits = edits || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (edits) {
      hour_->setCurrentIndex(-1);
      hour_->setEditText(QString());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ChangeHourDialog::ok() {
  QString text = hour_->currentText();
  // An empty box reaches changeHour as no value, which is distinct from hour 0.
  std::optional<int> hour;
  if (!text.isEmpty()) hour = boxNumber(us(text));
  if (changeHour(s_, hour)) accept();
}

}  // namespace bv
