#pragma once
// The prompt seam for tests: keeps every text in order and answers questions from
// a script. An unexpected question, or a question other than the scripted one,
// fails the test; so do answers left over when the prompter is destroyed.

#include <deque>
#include <string>
#include <vector>

#include "core/Prompter.h"

namespace bv::test {

class RecordingPrompter : public Prompter {
 public:
  ~RecordingPrompter() override;

  // The next question must be exactly this text; it is answered with `yes`.
  RecordingPrompter& expectQuestion(std::string question, bool yes);
  // The next prompt must be a choice whose text begins with `textStart` and whose
  // buttons are exactly these; it is answered with the button named `answer`.
  RecordingPrompter& expectChoice(std::string textStart, std::vector<std::string> buttons, std::string answer);

  void inform(const std::string& text, const std::string& title = {}) override;
  bool ask(const std::string& question, const std::string& title, const std::string& details = {}) override;
  int choose(const std::string& text, const std::string& title, const std::vector<std::string>& buttons,
             int defaultIndex) override;
  void pushProgress(const std::string& text) override;
  void popProgress() override;
  void setSummary(const std::string& text) override;
  void setBusy(bool busy) override;

  // Work over many files: each task is kept apart from events(), which stay the
  // texts the user reads. A step's done must not exceed its total nor go back.
  struct Task {
    std::string text;
    bool cancellable = false;
    std::size_t steps = 0;     // stepTask calls
    std::size_t lastDone = 0;  // done and total of the last step
    std::size_t lastTotal = 0;
    bool cancelled = false;  // the user's cancel was answered
    bool ended = false;
  };
  void beginTask(const std::string& text, bool cancellable) override;
  bool stepTask(std::size_t done, std::size_t total) override;
  void endTask() override;
  // The next cancellable task is asked to cancel at its nth step (from 1), as a user
  // clicking Cancel then; it goes on answering so at every later step.
  RecordingPrompter& cancelAtStep(std::size_t n);
  const std::vector<Task>& tasks() const { return tasks_; }

  // Every event as one line: "inform: text", "inform[title]: text", "ask[title]: q",
  // "choose[title]: text [button|button] -> answer", "progress: text", "progress end",
  // "summary: text", "busy", "idle".
  const std::vector<std::string>& events() const { return events_; }
  // Only the information texts, in order.
  std::vector<std::string> informs() const;
  const std::vector<std::string>& details() const { return details_; }
  std::string summary() const { return summary_; }
  int busyDepth() const { return busy_; }
  void clear() { events_.clear(); }

 private:
  struct Answer {
    std::string question;  // a choice: the start of its text
    bool yes = false;
    bool choice = false;
    std::vector<std::string> buttons;
    std::string button;
  };
  std::deque<Answer> script_;
  std::vector<std::string> events_;
  std::vector<std::string> details_;
  std::vector<std::string> progress_;
  std::string summary_;
  int busy_ = 0;
  std::vector<Task> tasks_;
  std::vector<std::size_t> openTasks_;  // indexes into tasks_, innermost last
  std::size_t cancelAt_ = 0;            // 0: no cancel scripted
};

}  // namespace bv::test
