#pragma once
// Test doubles for the player's seams: a scripted wave device that records what it was
// given and can refuse stereo, refuse streaming, or fail a prepare or a write; message
// boxes that record every box (and can run a hook while one is open); a help viewer
// that records where it was opened.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "player/EventQueue.h"
#include "player/Seams.h"
#include "player/WaveOut.h"

namespace tunvox::test {

struct OpenCall {
  WaveFormat format;
  bool allowSync;
  int result;
};

struct WriteCall {
  std::uint32_t index;
  Bytes bytes;
};

class FakeWaveOut final : public WaveOut {
public:
  explicit FakeWaveOut(EventQueue& queue) : queue_(queue) {}

  // The script.
  bool refuseStereo = false;
  bool refuseStreaming = false;  // only an open that allows a synchronous device works
  bool refuseAll = false;
  int failPrepareIndex = -1;
  int failWriteNumber = -1;  // 0 = the first write fails
  std::function<void(std::size_t)> afterWrite;  // gets the number of writes so far

  // The record.
  std::vector<OpenCall> opens;
  std::vector<WriteCall> writes;
  int resets = 0;
  int closes = 0;

  int open(const WaveFormat& format, bool allowSync) override;
  int prepare(WaveHeader& header) override;
  int unprepare(WaveHeader& header) override;
  int write(WaveHeader& header) override;
  int reset() override;
  int close() override;
  bool isOpen() const override { return open_; }
  std::string errorText(int code) const override { return "fake error " + std::to_string(code); }

private:
  EventQueue& queue_;
  bool open_ = false;
};

class RecordingBoxes final : public MessageBoxes {
public:
  BoxAnswer answer = BoxAnswer::Ok;
  std::function<void(const Box&)> whileOpen;  // runs while the box is shown

  BoxAnswer show(const Box& box) override {
    if (whileOpen) whileOpen(box);
    std::lock_guard lock(mutex_);
    boxes_.push_back(box);
    return answer;
  }
  std::vector<Box> boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const Box& b : boxes()) t.push_back(b.text);
    return t;
  }

private:
  mutable std::mutex mutex_;
  std::vector<Box> boxes_;
};

class RecordingHelp final : public HelpViewer {
public:
  struct Opened {
    std::string path;
    std::string anchor;
  };
  std::vector<Opened> opened;
  void open(const std::string& helpPath, std::string_view anchor) override {
    opened.push_back({helpPath, std::string(anchor)});
  }
};

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string write(const std::string& name, const Bytes& bytes) const;

private:
  std::string path_;
};

Bytes readFile(const std::string& path);

}  // namespace tunvox::test
