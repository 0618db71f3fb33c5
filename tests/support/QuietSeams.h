#pragma once
// Seams that show nothing and start nothing, for benchmarks and fuzz targets, where
// a recording prompter would only cost time. Header-only, so instrumented builds can
// use it without linking the test support library.

#include <string>

#include "core/PlayerLauncher.h"
#include "core/Prompter.h"

namespace bv::test {

class QuietPrompter : public Prompter {
 public:
  explicit QuietPrompter(bool answer = false) : answer_(answer) {}
  void inform(const std::string&, const std::string&) override {}
  bool ask(const std::string&, const std::string&, const std::string&) override { return answer_; }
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
