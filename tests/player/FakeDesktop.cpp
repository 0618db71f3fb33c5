/*
 * Stands in for the sound device and the disk in player tests. A write is recorded and its done
 * notice queued within the same call, so no device thread or real time is involved. The notices
 * reach the player through the same queue as its other events.
 */
#include "FakeDesktop.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tunvox::test {

int FakeWaveOut::open(const WaveFormat& format, bool allowSync) {
  int result = kWaveOk;
  if (refuseAll || (refuseStreaming && !allowSync)) result = kWaveBadDevice;
  else if (refuseStereo && format.channels == 2) result = kWaveBadFormat;
  // Refused attempts are recorded too, so a test can follow each fallback.
  opens.push_back({format, allowSync, result});
  if (result == kWaveOk) {
    open_ = true;
    queue_.post(Event{EventKind::DeviceOpen, 0, 0, {}});
  }
  return result;
}

int FakeWaveOut::prepare(WaveHeader& header) {
  if (static_cast<int>(header.user) == failPrepareIndex) return kWaveNoMemory;
  header.prepared = true;
  return kWaveOk;
}

int FakeWaveOut::unprepare(WaveHeader& header) {
  header.prepared = false;
  return kWaveOk;
}

int FakeWaveOut::write(WaveHeader& header) {
  if (static_cast<int>(writes.size()) == failWriteNumber) {
    // A failed write is not recorded, so the count stays put; without this reset each retry would
    // fail too.
    failWriteNumber = -2;
    return kWaveError;
  }
  if (!open_ || !header.prepared) return kWaveUnprepared;
  // Copies the bytes, since the player may refill the buffer after the done notice.
  writes.push_back({header.user, Bytes(header.data, header.data + header.bufferLength)});
  // Played at once: the done notice is queued behind whatever is waiting.
  queue_.post(Event{EventKind::DeviceDone, static_cast<int>(header.user), 0, {}});
  if (afterWrite) afterWrite(writes.size());
  return kWaveOk;
}

int FakeWaveOut::reset() {
  ++resets;
  return open_ ? kWaveOk : kWaveInvalidHandle;
}

int FakeWaveOut::close() {
  ++closes;
  open_ = false;
  return kWaveOk;
}

TempFolder::TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tunvox-test-XXXXXX").string();
  // On failure path_ stays empty and the destructor removes nothing.
  if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::write(const std::string& name, const Bytes& bytes) const {
  const std::string p = file(name);
  // The temporary stream closes at the end of this statement, flushing the bytes before the path
  // is returned.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
  return p;
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tunvox::test
