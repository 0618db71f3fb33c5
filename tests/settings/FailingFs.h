#pragma once
// The real file layer with chosen files failing: reads that come back as the layer
// reads a file it cannot open (no bytes, or zeros at an offset), and whole-file
// writes and copies that fail as on a full disk. Paths are matched as the code
// spells them, letter case aside.

#include <set>
#include <string>

#include "core/GamePath.h"
#include "core/GameFs.h"

namespace bv::test {

class FailingFs : public GameFs {
 public:
  using GameFs::GameFs;

  FailingFs& unreadable(std::string path) {
    unreadable_.insert(toLowerAscii(path));
    return *this;
  }
  FailingFs& unwritable(std::string path) {
    unwritable_.insert(toLowerAscii(path));
    return *this;
  }

  Bytes readAll(std::string_view path) const override {
    return hit(unreadable_, path) ? Bytes{} : GameFs::readAll(path);
  }
  Bytes readAt(std::string_view path, std::uint64_t offset, std::size_t count) const override {
    return hit(unreadable_, path) ? Bytes(count, 0) : GameFs::readAt(path, offset, count);
  }
  FsResult writeWhole(std::string_view path, const Bytes& bytes) override {
    return hit(unwritable_, path) ? full() : GameFs::writeWhole(path, bytes);
  }
  FsResult copyFile(std::string_view from, std::string_view to) override {
    return hit(unwritable_, to) ? full() : GameFs::copyFile(from, to);
  }

 private:
  static bool hit(const std::set<std::string>& paths, std::string_view path) {
    return paths.count(toLowerAscii(path)) > 0;
  }
  static FsResult full() { return FsResult::failure(FsResult::Code::Failed, "No space left on device"); }

  std::set<std::string> unreadable_, unwritable_;
};

}  // namespace bv::test
