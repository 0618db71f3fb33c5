#include "core/InstanceLock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A child process that takes the lock and waits to be killed; returns its pid once
// it holds the lock. It opens and closes the lock file once more, as a viewer showing
// it would: that must not drop the lock.
pid_t holdInChild(const fs::path& lockFile) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    InstanceLock lock(lockFile.string());
    ::close(::open(lockFile.c_str(), O_RDONLY));
    char held = lock.state() == InstanceLock::State::Held ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    if (held != 'y') ::_exit(1);
    for (;;) ::pause();
  }
  char held = 'n';
  (void)!::read(ready[0], &held, 1);
  ::close(ready[0]);
  ::close(ready[1]);
  return held == 'y' ? child : -1;
}

TEST(InstanceLock, ASecondProcessIsToldWhoHoldsItAndAKilledHolderFreesIt) {
  test::GameFolder g;
  fs::path lockFile = g.programDir() / kLockFile;
  pid_t first = holdInChild(lockFile);
  ASSERT_GT(first, 0);
  EXPECT_EQ(slurp(lockFile), std::to_string(first) + "\r\n");
  auto mtime = fs::last_write_time(lockFile);
  {
    InstanceLock second(lockFile.string());
    EXPECT_EQ(second.state(), InstanceLock::State::HeldByOther);
    EXPECT_EQ(second.holder(), static_cast<long>(first));
  }
  // The one that found it held wrote nothing.
  EXPECT_EQ(slurp(lockFile), std::to_string(first) + "\r\n");
  EXPECT_EQ(fs::last_write_time(lockFile), mtime);

  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  InstanceLock next(lockFile.string());
  EXPECT_EQ(next.state(), InstanceLock::State::Held);
  EXPECT_EQ(slurp(lockFile), std::to_string(::getpid()) + "\r\n");
}

TEST(InstanceLock, ALinkPlantedAtTheLockFileIsNotFollowed) {
  test::GameFolder g;
  fs::path outside = g.root_ / "outside.txt";
  std::ofstream(outside) << "not the program's";
  fs::create_symlink(outside, g.programDir() / kLockFile);
  InstanceLock lock((g.programDir() / kLockFile).string());
  EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
  EXPECT_FALSE(lock.unsupported());
  EXPECT_FALSE(lock.problem().empty());
  EXPECT_EQ(slurp(outside), "not the program's");
}

}  // namespace
}  // namespace bv
