#include "player/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tunvox {

int ByteSource::getByte() {
  std::uint8_t b = 0;
  return read(&b, 1) == 1 ? b : -1;
}

std::size_t MemorySource::read(std::uint8_t* dst, std::size_t n) {
  if (pos_ >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(n, bytes_.size() - pos_);
  std::memcpy(dst, bytes_.data() + pos_, count);
  pos_ += count;
  return count;
}

FileSource::~FileSource() { close(); }

bool FileSource::open(const std::string& path) {
  close();
  // Only a regular file is a sound file. Opening without blocking and looking before
  // reading keeps a FIFO without a writer (or a device) from holding the player in open().
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    ::close(fd);
    return false;
  }
  // Sample data is read in pieces of a few kilobytes; a stream buffer of our own makes
  // that one system call per 64 KB (without one, the C library keeps its 4 KB buffer).
  constexpr std::size_t kStreamBuffer = 64 * 1024;
  buffer_ = std::make_unique<char[]>(kStreamBuffer);
  std::setvbuf(f, buffer_.get(), _IOFBF, kStreamBuffer);
  file_ = f;
  pos_ = 0;
  length_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void FileSource::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  buffer_.reset();
  pos_ = 0;
  length_ = 0;
}

std::size_t FileSource::read(std::uint8_t* dst, std::size_t n) {
  if (file_ == nullptr || pos_ >= length_) return 0;
  const std::size_t count = std::fread(dst, 1, n, file_);
  pos_ += count;
  return count;
}

void FileSource::seek(std::uint64_t pos) {
  pos_ = pos;
  if (file_ != nullptr && pos <= static_cast<std::uint64_t>(INT64_MAX))
    fseeko(file_, static_cast<off_t>(pos), SEEK_SET);
}

}  // namespace tunvox
