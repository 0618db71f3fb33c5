#pragma once
// Seams that show nothing and start nothing, for benchmarks and fuzz targets, where
// a recording prompter would only cost time. Header-only, so instrumented builds can
// use it without linking the test support library.

#include <string>
#include <vector>

#include "core/PlayerLauncher.h"
#include "core/Prompter.h"

namespace bv::test {

class QuietPrompter : public Prompter {
 public:
  explicit QuietPrompter(bool answer = false) : answer_(answer) {}
  void inform(const std::string&, const std::string&) override {}
  bool ask(const std::string&, const std::string&, const std::string&) override { return answer_; }
  // The last button: the one that changes nothing.
  int choose(const std::string&, const std::string&, const std::vector<std::string>& buttons, int) override {
    return static_cast<int>(buttons.size()) - 1;
  }
  void pushProgress(const std::string&) override {}
  void popProgress() override {}
  void setSummary(const std::string&) override {}
  void setBusy(bool) override {}

 private:
  bool answer_;
};

class NoPlayer : public PlayerLauncher {
 public:
  bool play(const std::string&) override { return false; }
};

}  // namespace bv::test
