#pragma once
// A read position on the bytes of a sound file. The player keeps two of them on the
// same file: one for the format readers and one for the sample data. Seeking past the
// end is allowed; reads there return 0 bytes, as do reads that fail.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tunvox {

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes into dst and returns how many were read (0 at the end or on error).
  virtual std::size_t read(std::uint8_t* dst, std::size_t n) = 0;
  virtual void seek(std::uint64_t pos) = 0;
  virtual std::uint64_t tell() const = 0;
  virtual std::uint64_t length() const = 0;

  void skip(std::uint64_t n) { seek(tell() + n); }
  bool atEnd() const { return tell() >= length(); }
  // One byte, or -1 at the end of the data.
  int getByte();
};

// Bytes held by the caller (tests, fuzzing, benchmarks); the span must outlive the source.
class MemorySource final : public ByteSource {
public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t read(std::uint8_t* dst, std::size_t n) override;
  void seek(std::uint64_t pos) override { pos_ = pos; }
  std::uint64_t tell() const override { return pos_; }
  std::uint64_t length() const override { return bytes_.size(); }

private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t pos_ = 0;
};

// A regular file opened read-only, read through a buffer of its own in large pieces (one
// system call per 64 KB); anything else (a FIFO, a device, a folder) does not open.
class FileSource final : public ByteSource {
public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  bool open(const std::string& path);
  bool isOpen() const { return fd_ >= 0; }
  void close();

  std::size_t read(std::uint8_t* dst, std::size_t n) override;
  void seek(std::uint64_t pos) override;
  std::uint64_t tell() const override { return pos_; }
  std::uint64_t length() const override { return length_; }

private:
  int fd_ = -1;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint64_t bufferStart_ = 0;  // the file offset of the buffer's first byte
  std::size_t bufferLength_ = 0;   // bytes in the buffer
  std::uint64_t pos_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace tunvox
