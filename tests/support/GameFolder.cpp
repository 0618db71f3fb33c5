/*
 * Sets up a fresh folder tree on the real disk for one test and deletes it afterwards. Test files
 * are written straight to disk, but read back through the GameFs member that the session also
 * uses. Inside the members "fs::" still means std::filesystem, because a name before "::" is
 * looked up only among namespaces and types.
 */
#include "support/GameFolder.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace bv::test {

namespace {
fs::path makeRoot() {
  std::random_device rd;
  // Two random numbers in the name keep tests that run at the same time out of each other's
  // folders.
  fs::path p = fs::temp_directory_path() / ("bv11test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(p / "game" / "bv11");
  return p;
}
}  // namespace

// Members are built in the order they are declared, so session must stay last: it is given the
// three before it.
GameFolder::GameFolder(bool withData) : root_(makeRoot()), fs(root_ / "game" / "bv11"), session(fs, prompter, launcher) {
  if (withData) {
    for (auto d : {"data", "data/simpatch", "data/shellpat", "campaign"}) fs::create_directories(gameDir() / d);
  }
  // Tests are repeatable: a fixed clock and a fixed random sequence unless set.
  session.clock = [] { return std::int64_t{946684800}; };
  session.random = [] { return 0.5; };
}

GameFolder::~GameFolder() {
  // The error_code overloads report failures without throwing, and an exception leaving a
  // destructor would end the test program. The prompter is destroyed after this body, so its
  // leftover checks run once the folder has been dealt with.
  std::error_code ec;
  // Read-only files left by tests must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

// Does not go through the file layer; an existing file is replaced.
void GameFolder::write(std::string_view gamePath, const Bytes& bytes) {
  fs::path p = real(gamePath);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameFolder::write(std::string_view gamePath, std::string_view text) { write(gamePath, toBytes(text)); }

Bytes GameFolder::read(std::string_view gamePath) const { return fs.readAll(gamePath); }

std::string GameFolder::readText(std::string_view gamePath) const { return toString(read(gamePath)); }

bool GameFolder::exists(std::string_view gamePath) const {
  std::error_code ec;
  return fs::exists(real(gamePath), ec);
}

// The throwing overload is used, so a missing source file stops the test here.
void installShipped(GameFolder& g, const char* file) {
  std::filesystem::copy_file(std::filesystem::path(BV_PROGRAM_IMAGE) / file, g.programDir() / file,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace bv::test
