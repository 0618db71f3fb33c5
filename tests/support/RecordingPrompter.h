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
};

}  // namespace bv::test
