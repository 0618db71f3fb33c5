/*
 * Plays the user in tests: prompts are written to one event list and answered from the front of
 * script_, which questions and choices share, so they must come in the scripted order. Mismatches
 * are reported as non-fatal test failures, and the methods still return an answer so that the code
 * under test can run on. Tasks are tracked apart from the events, with openTasks_ as a stack of
 * those still running. The destructor reports what was scripted but never used.
 */
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

namespace bv::test {

RecordingPrompter::~RecordingPrompter() {
  for (const auto& a : script_) ADD_FAILURE() << "scripted question never asked: " << a.question;
  for (std::size_t i : openTasks_) ADD_FAILURE() << "task never ended: " << tasks_[i].text;
  if (cancelAt_) ADD_FAILURE() << "scripted cancel at step " << cancelAt_ << " never reached";
}

RecordingPrompter& RecordingPrompter::expectQuestion(std::string question, bool yes) {
  script_.push_back({std::move(question), yes});
  return *this;
}

RecordingPrompter& RecordingPrompter::expectChoice(std::string textStart, std::vector<std::string> buttons,
                                                   std::string answer) {
  // The false fills the unused yes field; the true marks the entry as a choice, which is how ask()
  // and choose() tell the entries apart.
  script_.push_back({std::move(textStart), false, true, std::move(buttons), std::move(answer)});
  return *this;
}

int RecordingPrompter::choose(const std::string& text, const std::string& title,
                              const std::vector<std::string>& buttons, int defaultIndex) {
  std::string shown;
  for (const auto& b : buttons) shown += (shown.empty() ? "" : "|") + b;
  EXPECT_TRUE(defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < buttons.size()) << text;
  // The fallback answer when the script gives no usable button.
  const int last = static_cast<int>(buttons.size()) - 1;
  // An entry of the other kind is left in the script, so it can still answer its own question
  // later or be reported by the destructor.
  if (script_.empty() || !script_.front().choice) {
    ADD_FAILURE() << "unexpected choice: " << text << " [" << shown << "]";
    events_.push_back("choose[" + title + "]: " + text + " [" + shown + "] -> (none)");
    return last;
  }
  Answer a = script_.front();
  script_.pop_front();
  // Only the start of the text is compared, so a test can leave out a changing tail; the buttons
  // must match in full and in order.
  EXPECT_EQ(text.substr(0, a.question.size()), a.question) << "a different choice than scripted: " << text;
  EXPECT_EQ(buttons, a.buttons) << text;
  events_.push_back("choose[" + title + "]: " + text + " [" + shown + "] -> " + a.button);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == a.button) return static_cast<int>(i);
  ADD_FAILURE() << "scripted button not offered: " << a.button;
  return last;
}

void RecordingPrompter::inform(const std::string& text, const std::string& title) {
  events_.push_back(title.empty() ? "inform: " + text : "inform[" + title + "]: " + text);
}

bool RecordingPrompter::ask(const std::string& question, const std::string& title,
                            const std::string& details) {
  // Recorded before the script is checked, so unexpected questions appear in the events too, and
  // details_ gets one entry per question.
  events_.push_back("ask[" + title + "]: " + question);
  details_.push_back(details);
  if (script_.empty() || script_.front().choice) {
    ADD_FAILURE() << "unexpected question: " << question;
    return false;
  }
  Answer a = script_.front();
  script_.pop_front();
  EXPECT_EQ(a.question, question) << "a different question than scripted";
  // A question that differs from the script has used up the entry and gets its answer all the
  // same.
  return a.yes;
}

void RecordingPrompter::pushProgress(const std::string& text) {
  progress_.push_back(text);
  events_.push_back("progress: " + text);
}

void RecordingPrompter::popProgress() {
  EXPECT_FALSE(progress_.empty()) << "progress ended more often than begun";
  // pop_back on an empty vector is undefined, and the failed expectation above does not stop the
  // method.
  if (!progress_.empty()) progress_.pop_back();
  events_.push_back("progress end");
}

void RecordingPrompter::setSummary(const std::string& text) {
  summary_ = text;
  events_.push_back("summary: " + text);
}

void RecordingPrompter::setBusy(bool busy) {
  // A depth rather than a flag, so nested busy sections return to 0 only when each has been
  // closed.
  busy_ += busy ? 1 : -1;
  events_.push_back(busy ? "busy" : "idle");
}

void RecordingPrompter::beginTask(const std::string& text, bool cancellable) {
  // Taken before the push, the size is the new task's index. Indexes stay valid when tasks_ grows,
  // where pointers would not.
  openTasks_.push_back(tasks_.size());
  tasks_.push_back({text, cancellable});
}

bool RecordingPrompter::stepTask(std::size_t done, std::size_t total) {
  if (openTasks_.empty()) {
    ADD_FAILURE() << "a step outside any task";
    return false;
  }
  Task& t = tasks_[openTasks_.back()];
  EXPECT_LE(done, total) << t.text;
  // The first step has no earlier value to compare with; repeating the same done is allowed.
  if (t.steps > 0) {
    EXPECT_GE(done, t.lastDone) << t.text << ": progress went back";
  }
  ++t.steps;
  t.lastDone = done;
  t.lastTotal = total;
  // With cancelAtStep(3), steps 1 and 2 return false, and step 3 and later ones return true. A
  // cancellable task that ends sooner leaves the cancel to a later one. Clearing cancelAt_ makes
  // it act once and tells the destructor it was reached.
  if (t.cancellable && cancelAt_ && t.steps == cancelAt_) {
    t.cancelled = true;
    cancelAt_ = 0;
  }
  return t.cancelled;
}

void RecordingPrompter::endTask() {
  EXPECT_FALSE(openTasks_.empty()) << "a task ended more often than begun";
  if (openTasks_.empty()) return;
  tasks_[openTasks_.back()].ended = true;
  openTasks_.pop_back();
}

RecordingPrompter& RecordingPrompter::cancelAtStep(std::size_t n) {
  cancelAt_ = n;
  return *this;
}

std::vector<std::string> RecordingPrompter::informs() const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    // Both forms are cut after the first ": ", so "inform[Error]: Disk full" gives "Disk full".
    if (e.rfind("inform", 0) == 0) out.push_back(e.substr(e.find(": ") + 2));
  }
  return out;
}

}  // namespace bv::test
