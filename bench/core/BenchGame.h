#pragma once
// A game folder for the core benchmarks, in the temporary folder, with a session over
// a prompter that shows nothing.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/Bytes.h"
#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "support/QuietSeams.h"

namespace bvbench {



struct BenchGame {
  std::filesystem::path root;
  bv::test::QuietPrompter prompter;
  bv::test::NoPlayer player;
  bv::GameFs fs;
  bv::Session session;

  BenchGame() : root(makeRoot()), fs(root / "bv11"), session(fs, prompter, player) {}
  ~BenchGame() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path real(const std::string& relative) const { return root / relative; }
  void write(const std::string& relative, const bv::Bytes& bytes) const {
    auto p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  }

 private:
  static std::filesystem::path makeRoot() {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("bv11bench-" + std::to_string(rd()));
    for (auto d : {"bv11/pilots", "data/simpatch", "data/shellpat", "campaign"})
      std::filesystem::create_directories(p / d);
    return p;
  }
};

// Bytes that do not compress to nothing, for file contents.
inline bv::Bytes filler(std::size_t n, unsigned seed) {
  bv::Bytes b(n);
  for (auto& v : b) v = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  return b;
}

}  // namespace bvbench
