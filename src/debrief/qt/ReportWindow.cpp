#include "debrief/qt/ReportWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bv {

ReportWindow::ReportWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("ReportWindow");
  setWindowTitle("Mission Report");
  setFont(QFont("Arial", 9));
  setFixedSize(780, 400);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName("report");
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFont("Courier New", 9));
  text_->setGeometry(8, 8, 764, 300);

  auto* hint = new QLabel(
      "Pressing Ctrl-C will copy any selected text in this list. It then can be pasted in a journal entry by "
      "pressing Ctrl-V when wrtiting in the journal.",
      this);
  hint->setObjectName("hint");
  hint->setWordWrap(true);
  hint->setGeometry(8, 314, 640, 40);

  auto* close = new QPushButton("Close", this);
  close->setObjectName("close");
  close->setGeometry(680, 362, 92, 30);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void ReportWindow::setReport(const QString& crlfText) {
  QString t = crlfText;
  t.replace("\r\n", "\n");
  if (t.endsWith('\n')) t.chop(1);
  text_->setPlainText(t);
}

QString ReportWindow::report() const { return text_->toPlainText(); }

}  // namespace bv
