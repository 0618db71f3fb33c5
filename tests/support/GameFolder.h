#pragma once
// A temporary game folder for tests: <tmp>/game with the program folder
// <tmp>/game/bv11 inside it, a file layer rooted at the program folder, a recording
// prompter and launcher, and a session over them. Removed when the test ends.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/GameFs.h"
#include "core/Session.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingPrompter.h"

namespace bv::test {

class GameFolder {
 public:
  // withData: create ..\data, ..\data\simpatch, ..\data\shellpat and ..\campaign.
  explicit GameFolder(bool withData = true);
  ~GameFolder();

  std::filesystem::path gameDir() const { return root_ / "game"; }
  std::filesystem::path programDir() const { return root_ / "game" / "bv11"; }
  // A real path from a game path relative to the program folder ("..\data\x").
  std::filesystem::path real(std::string_view gamePath) const { return fs.resolve(gamePath); }

  // Writes a file (creating its folders) at a game path.
  void write(std::string_view gamePath, const Bytes& bytes);
  void write(std::string_view gamePath, std::string_view text);
  Bytes read(std::string_view gamePath) const;
  std::string readText(std::string_view gamePath) const;
  bool exists(std::string_view gamePath) const;

  std::filesystem::path root_;
  GameFs fs;
  RecordingPrompter prompter;
  RecordingLauncher launcher;
  Session session;
};

// Puts a file that the build ships (a help text) into the game's program folder,
// as the install does.
void installShipped(GameFolder& g, const char* file);

}  // namespace bv::test
