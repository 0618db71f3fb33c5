#include "ui/qt/QtPrompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <functional>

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

QtPrompter::QtPrompter() = default;
QtPrompter::~QtPrompter() { closeTaskDialog(); }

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
  if (!tasks_.empty()) taskDetail_ = qs(text);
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

namespace {

// How often running work lets the windows repaint: often enough to look alive, rarely
// enough to cost nothing against the work.
constexpr qint64 kPumpEveryMs = 20;

// The progress dialog. Escape and the frame's close button ask to cancel where Cancel
// is offered and do nothing where it is not: the work cannot stop half-way.
class TaskDialog : public QDialog {
 public:
  using QDialog::QDialog;
  std::function<void()> onCancel;

  void reject() override {
    if (onCancel) onCancel();
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    reject();
  }
};

}  // namespace

void QtPrompter::beginTask(const std::string& text, bool cancellable) {
  if (tasks_.empty()) {
    taskClock_.start();
    lastPump_ = -kPumpEveryMs;
    windowsRepainted_ = false;
    taskDetail_.clear();
  }
  tasks_.push_back({qs(text), cancellable});
  if (taskDialog_) showTask();
}

bool QtPrompter::stepTask(std::size_t done, std::size_t total) {
  if (tasks_.empty()) return false;
  tasks_.back().done = done;
  tasks_.back().total = total;
  const qint64 now = taskClock_.elapsed();
  if (!windowsRepainted_) {
    windowsRepainted_ = true;
    // What the question box covered is painted again at once, without letting any
    // event through: short work runs as it always did.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->repaint();
  }
  if (!taskDialog_ && now >= progressDelayMs_) openTaskDialog();
  if (!taskDialog_ || now - lastPump_ < kPumpEveryMs) return tasks_.back().cancelled;
  lastPump_ = now;
  showTask();
  // Paints, and the dialog's own input: it is application-modal, so no other window
  // takes a click or a key. Timers wait for the work's end, so nothing else starts.
  QApplication::processEvents(QEventLoop::X11ExcludeTimers);
  return !tasks_.empty() && tasks_.back().cancelled;
}

void QtPrompter::endTask() {
  if (tasks_.empty()) return;
  tasks_.pop_back();
  if (tasks_.empty())
    closeTaskDialog();
  else if (taskDialog_)
    showTask();
}

void QtPrompter::openTaskDialog() {
  auto* dialog = new TaskDialog(boxParent());
  dialog->setObjectName("progressDialog");
  dialog->setWindowTitle(qs(kProgramTitle));
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(dialog);
  taskText_ = new QLabel(dialog);
  taskText_->setObjectName("progressText");
  taskText_->setTextFormat(Qt::PlainText);
  taskFile_ = new QLabel(dialog);
  taskFile_->setObjectName("progressFile");
  taskFile_->setTextFormat(Qt::PlainText);
  taskBar_ = new QProgressBar(dialog);
  taskBar_->setObjectName("progressBar");
  taskBar_->setFormat(QApplication::translate("QtPrompter", "%v of %m"));
  taskBar_->setTextVisible(true);
  taskCancel_ = new QPushButton(QApplication::translate("QtPrompter", "Cancel"), dialog);
  taskCancel_->setObjectName("progressCancel");
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(taskCancel_, QDialogButtonBox::RejectRole);
  layout->addWidget(taskText_);
  layout->addWidget(taskFile_);
  layout->addWidget(taskBar_);
  layout->addWidget(buttons);
  // A long path must not widen the dialog past the screen: it is shortened in the middle.
  dialog->setMinimumWidth(dialog->fontMetrics().averageCharWidth() * 60);
  taskFile_->setMinimumWidth(1);
  auto cancel = [this] {
    if (tasks_.empty() || !tasks_.back().cancellable) return;
    tasks_.back().cancelled = true;
    if (taskCancel_) taskCancel_->setEnabled(false);
  };
  dialog->onCancel = cancel;
  QObject::connect(taskCancel_, &QPushButton::clicked, dialog, cancel);
  taskDialog_ = dialog;
  showTask();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  taskCancel_->setFocus();
}

void QtPrompter::showTask() {
  const Task& t = tasks_.back();
  taskText_->setText(t.text);
  const int width = taskFile_->width() > 1 ? taskFile_->width() : taskDialog_->minimumWidth();
  taskFile_->setText(taskFile_->fontMetrics().elidedText(taskDetail_, Qt::ElideMiddle, width));
  const int total = static_cast<int>(std::min<std::size_t>(t.total, INT_MAX));
  taskBar_->setRange(0, total);
  taskBar_->setValue(static_cast<int>(std::min<std::size_t>(t.done, INT_MAX)));
  taskCancel_->setVisible(t.cancellable);
  taskCancel_->setEnabled(t.cancellable && !t.cancelled);
}

void QtPrompter::closeTaskDialog() {
  if (!taskDialog_) return;
  delete taskDialog_.data();
  QApplication::restoreOverrideCursor();
}

}  // namespace bv
