#pragma once
// The Qt side of the prompt and status seam: message boxes, the summary lines and
// captions that show progress texts, and the override cursor.

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <vector>

#include "core/Prompter.h"

class QLabel;
class QWidget;

namespace bv {

QString qs(const std::string& utf8);
std::string us(const QString& s);

class QtPrompter : public Prompter {
 public:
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
};

}  // namespace bv
