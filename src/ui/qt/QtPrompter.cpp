#include "ui/qt/QtPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace bv {

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string us(const QString& s) { return s.toUtf8().toStdString(); }

namespace {
// Screens register again each time they open: keep one entry per live widget.
template <class T>
void addOnce(std::vector<QPointer<T>>& targets, T* w) {
  std::erase_if(targets, [](const QPointer<T>& p) { return p.isNull(); });
  for (const auto& p : targets)
    if (p == w) return;
  targets.emplace_back(w);
}
}  // namespace

void QtPrompter::addSummaryLine(QLabel* label) { addOnce(summaries_, label); }
void QtPrompter::addCaption(QWidget* window) { addOnce(captions_, window); }

QWidget* QtPrompter::boxParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (parent_ && parent_->isVisible()) return parent_;
  // Without a window manager nothing may be active: centre on a visible screen.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow()) return w;
  return nullptr;
}

namespace {
// A box asks for the user's attention: it shows the normal pointer even while the
// work around it shows the hourglass.
struct NormalPointer {
  NormalPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~NormalPointer() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

void QtPrompter::inform(const std::string& text, const std::string& title) {
  NormalPointer pointer;
  QMessageBox box(QMessageBox::Information, qs(title.empty() ? kProgramTitle : title), qs(text),
                  QMessageBox::Ok, boxParent());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtPrompter::ask(const std::string& question, const std::string& title, const std::string& details) {
  NormalPointer pointer;
  QMessageBox box(QMessageBox::Question, qs(title.empty() ? kProgramTitle : title), qs(question),
                  QMessageBox::Yes | QMessageBox::No, boxParent());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  if (!details.empty()) box.setDetailedText(qs(details));
  return box.exec() == QMessageBox::Yes;
}

int QtPrompter::choose(const std::string& text, const std::string& title, const std::vector<std::string>& buttons,
                       int defaultIndex) {
  NormalPointer pointer;
  QMessageBox box(QMessageBox::Question, qs(title.empty() ? kProgramTitle : title), qs(text), QMessageBox::NoButton,
                  boxParent());
  // The text names files and records found on disk: never read as markup.
  box.setTextFormat(Qt::PlainText);
  std::vector<QPushButton*> shown;
  for (const auto& b : buttons) shown.push_back(box.addButton(qs(b), QMessageBox::ActionRole));
  if (shown.empty()) shown.push_back(box.addButton(QMessageBox::Ok));
  if (defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < shown.size())
    box.setDefaultButton(shown[static_cast<std::size_t>(defaultIndex)]);
  box.setEscapeButton(shown.back());
  box.exec();
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (box.clickedButton() == shown[i]) return static_cast<int>(i);
  return static_cast<int>(shown.size()) - 1;
}

void QtPrompter::showOnTargets(const QString& shown, bool captions) {
  // Game texts keep the NUL that ends a squadron name; a label shows nothing for it.
  QString text = shown;
  text.remove(QChar(0));
  for (auto& l : summaries_)
    if (l) l->setText(text);
  if (captions)
    for (auto& w : captions_)
      if (w) w->setWindowTitle(text);
  // Let the labels repaint so the text is seen while the work runs.
  for (auto& l : summaries_)
    if (l && l->isVisible()) l->repaint();
}

void QtPrompter::pushProgress(const std::string& text) {
  Saved s;
  for (auto& l : summaries_)
    if (l) s.summaries.emplace_back(l, l->text());
  for (auto& w : captions_)
    if (w) s.captions.emplace_back(w, w->windowTitle());
  saved_.push_back(std::move(s));
  showOnTargets(qs(text), true);
}

void QtPrompter::popProgress() {
  if (saved_.empty()) return;
  Saved s = std::move(saved_.back());
  saved_.pop_back();
  for (auto& [label, text] : s.summaries)
    if (label) label->setText(text);
  for (auto& [window, title] : s.captions)
    if (window) window->setWindowTitle(title);
}

void QtPrompter::setSummary(const std::string& text) { showOnTargets(qs(text), false); }

void QtPrompter::setBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace bv
