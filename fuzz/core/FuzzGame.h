#pragma once
// A temporary game folder for the fuzz targets: the bytes under test are written
// into a game file and read back through the real file layer, as the program does.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace bvfuzz {

class QuietPrompter : public bv::Prompter {
 public:
  void inform(const std::string&, const std::string&) override {}
  bool ask(const std::string&, const std::string&, const std::string&) override { return false; }
  void pushProgress(const std::string&) override {}
  void popProgress() override {}
  void setSummary(const std::string&) override {}
  void setBusy(bool) override {}
};

class NoPlayer : public bv::PlayerLauncher {
 public:
  bool play(const std::string&) override { return false; }
};

struct FuzzGame {
  std::filesystem::path root;
  QuietPrompter prompter;
  NoPlayer player;
  bv::GameFs fs;
  bv::Session session;

  FuzzGame()
      : root(makeRoot()), fs(root / "bv11"), session(fs, prompter, player) {
    session.clock = [] { return std::int64_t{0}; };
    session.random = [] { return 0.5; };
  }
  ~FuzzGame() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void write(const std::string& gamePath, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(fs.resolve(gamePath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  void write(const std::string& gamePath, const std::string& text) {
    write(gamePath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

 private:
  static std::filesystem::path makeRoot() {
    auto p = std::filesystem::temp_directory_path() / ("bv11fuzz-" + std::to_string(::getpid()));
    for (auto d : {"bv11", "data/simpatch", "data/shellpat", "campaign"})
      std::filesystem::create_directories(p / d);
    return p;
  }
};

}  // namespace bvfuzz
