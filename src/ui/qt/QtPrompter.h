#pragma once
// The Qt side of the prompt and status seam: message boxes, the summary lines and
// captions that show progress texts, the override cursor, and the progress dialog of
// work over many files.

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <vector>

#include "core/Prompter.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace bv {

QString qs(const std::string& utf8);
std::string us(const QString& s);

class QtPrompter : public Prompter {
 public:
  QtPrompter();
  ~QtPrompter() override;
  QtPrompter(const QtPrompter&) = delete;
  QtPrompter& operator=(const QtPrompter&) = delete;

  // The parent of message boxes: the active window when none is set.
  void setDialogParent(QWidget* w) { parent_ = w; }

  // Summary lines show summaries and progress; captions (window titles) show progress.
  void addSummaryLine(QLabel* label);
  void addCaption(QWidget* window);

  void inform(const std::string& text, const std::string& title = {}) override;
  bool ask(const std::string& question, const std::string& title, const std::string& details = {}) override;
  int choose(const std::string& text, const std::string& title, const std::vector<std::string>& buttons,
             int defaultIndex) override;
  void pushProgress(const std::string& text) override;
  void popProgress() override;
  void setSummary(const std::string& text) override;
  void setBusy(bool busy) override;

  // Work over many files shows its progress dialog once it has run this long (half a
  // second); until then and while it shows, the windows are kept painted.
  void setProgressDelay(int ms) { progressDelayMs_ = ms; }
  void beginTask(const std::string& text, bool cancellable) override;
  bool stepTask(std::size_t done, std::size_t total) override;
  void endTask() override;

 private:
  QWidget* boxParent() const;
  void showOnTargets(const QString& text, bool captions);

  QPointer<QWidget> parent_;
  std::vector<QPointer<QLabel>> summaries_;
  std::vector<QPointer<QWidget>> captions_;
  struct Saved {
    std::vector<std::pair<QPointer<QLabel>, QString>> summaries;
    std::vector<std::pair<QPointer<QWidget>, QString>> captions;
  };
  std::vector<Saved> saved_;

  struct Task {
    QString text;
    bool cancellable = false;
    bool cancelled = false;
    std::size_t done = 0, total = 0;
  };
  void openTaskDialog();
  void showTask();
  void closeTaskDialog();
  std::vector<Task> tasks_;
  QString taskDetail_;  // the latest progress text, shown under the task's own
  QElapsedTimer taskClock_;
  qint64 lastPump_ = 0;
  bool windowsRepainted_ = false;
  int progressDelayMs_ = 500;
  QPointer<QDialog> taskDialog_;
  QPointer<QLabel> taskText_, taskFile_;
  QPointer<QProgressBar> taskBar_;
  QPointer<QPushButton> taskCancel_;
};

}  // namespace bv
