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
#include "support/QuietSeams.h"

namespace bvfuzz {



struct FuzzGame {
  std::filesystem::path root;
  bv::test::QuietPrompter prompter;
  bv::test::NoPlayer player;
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
