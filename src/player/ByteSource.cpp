#include "player/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tunvox {
namespace {
// Sample data is read in pieces of a few kilobytes; the file in pieces of this size.
constexpr std::size_t kReadPiece = 64 * 1024;
}  // namespace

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
  buffer_.reset(new (std::nothrow) std::uint8_t[kReadPiece]);
  if (!buffer_) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  pos_ = 0;
  bufferStart_ = 0;
  bufferLength_ = 0;
  length_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void FileSource::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.reset();
  bufferStart_ = 0;
  bufferLength_ = 0;
  pos_ = 0;
  length_ = 0;
}

std::size_t FileSource::read(std::uint8_t* dst, std::size_t n) {
  if (fd_ < 0 || pos_ >= length_) return 0;
  std::size_t done = 0;
  while (done < n) {
    if (pos_ < bufferStart_ || pos_ >= bufferStart_ + bufferLength_) {
      // The next piece from the position on; a failed read ends the data.
      if (pos_ > static_cast<std::uint64_t>(INT64_MAX)) break;
      ssize_t got;
      do {
        got = ::pread(fd_, buffer_.get(), kReadPiece, static_cast<off_t>(pos_));
      } while (got < 0 && errno == EINTR);
      if (got <= 0) {
        bufferLength_ = 0;
        break;
      }
      bufferStart_ = pos_;
      bufferLength_ = static_cast<std::size_t>(got);
    }
    const std::size_t offset = static_cast<std::size_t>(pos_ - bufferStart_);
    const std::size_t count = std::min(n - done, bufferLength_ - offset);
    std::memcpy(dst + done, buffer_.get() + offset, count);
    done += count;
    pos_ += count;
  }
  return done;
}

void FileSource::seek(std::uint64_t pos) { pos_ = pos; }

}  // namespace tunvox
