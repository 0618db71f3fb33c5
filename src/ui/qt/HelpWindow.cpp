/*
 * Builds a modal dialog around a text box and shows it from two free functions: the one for a file
 * fetches its text and hands it to the other, which fills the window before running it.
 */
#include "ui/qt/HelpWindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HelpFiles.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("HelpWindow");
  setWindowTitle("Help");
  setModal(true);
  resize(620, 460);
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("Text1");
  text_->setAccessibleName("Help");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(text_);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command3");
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Comes after the OK button is made, since only existing buttons are found: OK turns into &OK.
  giveAccessKeys(this);
}

void HelpWindow::setHelpText(const QString& text, Font font) {
  // Proportional leaves the font as it is, so it does not undo an earlier FixedWidth.
  if (font == Font::FixedWidth) text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QString t = text;
  t.replace("\r\n", "\n");
  text_->setPlainText(t);
}

QString HelpWindow::helpText() const { return text_->toPlainText(); }

void showHelp(QWidget* parent, const QString& text, HelpWindow::Font font) {
  HelpWindow w(parent);
  w.setHelpText(text, font);
  w.exec();
}

void showHelpFile(QWidget* parent, GameFs& fs, const char* file) {
  showHelp(parent, qs(shippedHelpText(fs, file)));
}

}  // namespace bv
