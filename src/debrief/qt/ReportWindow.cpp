/*
 * Shows a report as read-only text that can still be selected and copied. The owner sets the text
 * after a load and shows the window when asked; hiding it keeps the text.
 */
#include "debrief/qt/ReportWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/qt/KeyManners.h"
#include "ui/qt/ScreenPage.h"
#include "ui/qt/Widgets.h"

namespace bv {

ReportWindow::ReportWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("ReportWindow");
  setWindowTitle("Mission Report");
  setFont(QFont("Arial", 9));
  // Where the screen has less room (a large scale factor) the page scrolls.
  QWidget* page = screenPage(this, {780, 400}, parent, "Report");

  text_ = child<QPlainTextEdit>(page, "report", {8, 8, 764, 300});
  text_->setAccessibleName("Mission report");
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Report lines keep their own breaks, and the fixed-width font keeps columns aligned.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFont("Courier New", 9));

  auto* hint = child<QLabel>(
      page, "hint", {8, 314, 640, 40},
      "Pressing Ctrl-C will copy any selected text in this list. It then can be pasted in a journal entry by "
      "pressing Ctrl-V when wrtiting in the journal.");
  hint->setWordWrap(true);

  closeButton_ = child<QPushButton>(page, "close", {680, 362, 92, 30}, "Close");
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);
  setLeavingButtons(this, {closeButton_});
  giveAccessKeys(this);
}

// Turns line ends into the form the text box uses and drops one final break, which would show as
// an empty last line: "A\r\nB\r\n" becomes "A\nB". The text given back by report() therefore has
// plain newlines.
void ReportWindow::setReport(const QString& crlfText) {
  QString t = crlfText;
  t.replace("\r\n", "\n");
  if (t.endsWith('\n')) t.chop(1);
  text_->setPlainText(t);
}

QString ReportWindow::report() const { return text_->toPlainText(); }

}  // namespace bv
