#pragma once
// The prompt and status seam: how plain code talks to the user. The Qt side shows
// message boxes, summary-line texts and the busy pointer; tests record every call.

#include <cstddef>
#include <string>
#include <vector>

namespace bv {

// "Red Baron  II Brevant" (two blanks before "II"): the title of boxes without one.
extern const char* const kProgramTitle;

class Prompter {
 public:
  virtual ~Prompter() = default;

  // An information box with OK; an empty title shows the program's title.
  virtual void inform(const std::string& text, const std::string& title = {}) = 0;
  // A Yes/No question with the question icon; returns true for Yes. Details, when
  // given, are offered behind the box's "Show Details..." button.
  virtual bool ask(const std::string& question, const std::string& title,
                   const std::string& details = {}) = 0;
  // A choice among the buttons given, shown as plain text; returns the index of the
  // button chosen. defaultIndex is the button Enter presses; closing the box (Escape)
  // chooses the last button, so callers put the one that changes nothing last.
  virtual int choose(const std::string& text, const std::string& title, const std::vector<std::string>& buttons,
                     int defaultIndex) = 0;

  // Progress text on the summary lines and captions; popProgress restores what
  // they showed before the matching push.
  virtual void pushProgress(const std::string& text) = 0;
  virtual void popProgress() = 0;
  // The lasting text of the summary lines (the campaign summary, list-mode texts).
  virtual void setSummary(const std::string& text) = 0;

  // The hourglass pointer; calls nest.
  virtual void setBusy(bool busy) = 0;

  // Work over many files, told through ProgressTask. Once it has run half a second the
  // Qt side shows a progress dialog with the files done of all, keeps the windows
  // painted and lets no other control act. cancellable: the work can still be undone
  // whole, so the dialog offers Cancel. Tasks nest; the innermost is shown. These do
  // nothing by default: a prompter may show no progress.
  virtual void beginTask(const std::string& text, bool cancellable) {
    (void)text;
    (void)cancellable;
  }
  // done of total; true once the user has asked to cancel.
  virtual bool stepTask(std::size_t done, std::size_t total) {
    (void)done;
    (void)total;
    return false;
  }
  virtual void endTask() {}
};

// One task of work over many files for its whole scope.
class ProgressTask {
 public:
  enum class Cancel { NotOffered, Offered };
  ProgressTask(Prompter& p, const std::string& text, Cancel cancel = Cancel::NotOffered)
      : p_(p), cancellable_(cancel == Cancel::Offered) {
    p_.beginTask(text, cancellable_);
  }
  ~ProgressTask() { p_.endTask(); }
  ProgressTask(const ProgressTask&) = delete;
  ProgressTask& operator=(const ProgressTask&) = delete;

  // Tells done of total and returns true once the user has asked to cancel; never
  // when Cancel is not offered. A cancel request is kept: later steps return it too.
  bool step(std::size_t done, std::size_t total) {
    const bool asked = p_.stepTask(done, total);
    if (cancellable_ && asked) cancelled_ = true;
    return cancelled_;
  }
  bool cancelled() const { return cancelled_; }

 private:
  Prompter& p_;
  bool cancellable_;
  bool cancelled_ = false;
};

class ProgressScope {
 public:
  ProgressScope(Prompter& p, const std::string& text) : p_(p) { p_.pushProgress(text); }
  ~ProgressScope() { p_.popProgress(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  Prompter& p_;
};

class BusyScope {
 public:
  explicit BusyScope(Prompter& p) : p_(p) { p_.setBusy(true); }
  ~BusyScope() { p_.setBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Prompter& p_;
};

}  // namespace bv
