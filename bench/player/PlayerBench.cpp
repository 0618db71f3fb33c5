// The buffer filler for each encoding, in output bytes per second, and the whole player (readers,
// filler, the two-buffer protocol) over a device that plays at once. Compare with the
// memcpy rate printed first: the plain cost of moving the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "AdpcmFile.h"
#include "player/AdpcmFormat.h"
#include "player/Filler.h"
#include "player/Readers.h"
#include "player/StartUp.h"

namespace tunvox::bench {
namespace {

// A multiple of the 4096-byte buffer in BM_Memcpy, whose loop drops an incomplete last piece
// although its byte count covers the whole input.
constexpr std::size_t kInputBytes = 8 << 20;

std::vector<std::uint8_t> noise(std::size_t n) {
  std::vector<std::uint8_t> b(n);
  // The fixed seed gives the same bytes on each run, so results can be compared. Bits 16 to 23 are
  // taken because the low bits of such a generator repeat after short cycles.
  std::uint32_t s = 1;
  for (auto& v : b) v = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
  return b;
}

void BM_Memcpy(benchmark::State& state) {
  const auto in = noise(kInputBytes);
  std::vector<std::uint8_t> out(4096);
  for (auto _ : state) {
    for (std::size_t off = 0; off + out.size() <= in.size(); off += out.size()) {
      std::memcpy(out.data(), in.data() + off, out.size());
      // Makes the compiler treat the copied bytes as read; without it the copies could be dropped,
      // as nothing else uses out.
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_Memcpy);

// Runs the filler over the whole input, alternating buffers, and counts its output.
void fillAll(benchmark::State& state, const std::vector<std::uint8_t>& file, Encoding style, SampleSize size,
             bool stereoMix) {
  std::int64_t produced = 0;
  for (auto _ : state) {
    // Each pass needs sources at their start and a new filler, so all of this is rebuilt with the
    // clock stopped. Only the fill loop is timed.
    state.PauseTiming();
    MemorySource in(file);
    MemorySource samples(file);
    SoundFormat format;
    format.style = style;
    format.size = size;
    format.stereo = stereoMix;
    // The raw encodings are fully described by the arguments, but ADPCM parameters come from the
    // file's own headers, so the readers run first. They use a source of their own, and samples is
    // positioned separately below.
    if (style == Encoding::MsAdpcm) {
      Header header{};
      in.read(header.data(), kHeaderBytes);
      std::ostringstream diagnostics;
      SoundFile f{in, header, diagnostics};
      format = runReaders(f, format).format;
      // Set again because the readers' format has replaced the one filled in above.
      format.stereo = stereoMix;
    }
    samples.seek(format.dataStart);
    const std::uint32_t bufferSize = streamingBufferSize(format);
    Filler filler(format, samples, bufferSize, stereoMix);
    filler.allocate();
    std::vector<std::uint8_t> buffers[2] = {std::vector<std::uint8_t>(bufferSize), std::vector<std::uint8_t>(bufferSize)};
    state.ResumeTiming();
    // Switches between buffers 0 and 1 until fill returns 0 at the end of the sound. The sum
    // counts bytes produced, which can differ from the bytes read.
    for (int blk = 0;; blk ^= 1) {
      const std::int32_t n = filler.fill(buffers[blk].data());
      if (n == 0) break;
      produced += n;
    }
  }
  state.SetBytesProcessed(produced);
}

void BM_FillUnsigned(benchmark::State& s) { fillAll(s, noise(kInputBytes), Encoding::Unsigned, SampleSize::Bits8, false); }
void BM_FillSigned(benchmark::State& s) { fillAll(s, noise(kInputBytes), Encoding::Signed, SampleSize::Bits8, false); }
void BM_FillMuLaw(benchmark::State& s) { fillAll(s, noise(kInputBytes), Encoding::MuLaw, SampleSize::Bits8, false); }
void BM_Fill16Bit(benchmark::State& s) { fillAll(s, noise(kInputBytes), Encoding::Signed, SampleSize::Bits16Little, false); }
void BM_FillStereoMixDown(benchmark::State& s) { fillAll(s, noise(kInputBytes), Encoding::Unsigned, SampleSize::Bits8, true); }
// The input is made before the timed loop starts, so encoding it does not count. Sixty seconds
// come to 650 blocks, enough to take each predictor many times.
void BM_FillMsAdpcm(benchmark::State& s) { fillAll(s, makeAdpcmWave(60), Encoding::MsAdpcm, SampleSize::Bits8, false); }
void BM_FillMsAdpcmMixDown(benchmark::State& s) { fillAll(s, makeAdpcmWave(60), Encoding::MsAdpcm, SampleSize::Bits8, true); }
// Random codes: samples clipped at full scale almost everywhere.
void BM_FillMsAdpcmNoise(benchmark::State& s) { fillAll(s, makeAdpcmNoiseWave(60), Encoding::MsAdpcm, SampleSize::Bits8, false); }
BENCHMARK(BM_FillUnsigned);
BENCHMARK(BM_FillSigned);
BENCHMARK(BM_FillMuLaw);
BENCHMARK(BM_Fill16Bit);
BENCHMARK(BM_FillStereoMixDown);
BENCHMARK(BM_FillMsAdpcm);
BENCHMARK(BM_FillMsAdpcmMixDown);
BENCHMARK(BM_FillMsAdpcmNoise);

// A device that plays every buffer at once.
class InstantWaveOut final : public WaveOut {
public:
  // Holds only a reference, so the queue must outlive the device.
  explicit InstantWaveOut(EventQueue& q) : queue_(q) {}
  std::uint64_t played = 0;
  int open(const WaveFormat&, bool) override {
    open_ = true;
    // Completion is reported through the queue, as for write below, so the player learns of it
    // when it takes the event rather than inside this call.
    queue_.post(Event{EventKind::DeviceOpen, 0, 0, {}});
    return kWaveOk;
  }
  int prepare(WaveHeader& h) override { h.prepared = true; return kWaveOk; }
  int unprepare(WaveHeader& h) override { h.prepared = false; return kWaveOk; }
  int write(WaveHeader& h) override {
    played += h.bufferLength;
    // The buffer counts as played as soon as it is written, so no waiting for sound enters the
    // measurement. The header's user value goes back in the event to tell which buffer is done.
    queue_.post(Event{EventKind::DeviceDone, static_cast<int>(h.user), 0, {}});
    return kWaveOk;
  }
  // Has nothing to hand back, since write has already posted the done event for each buffer.
  int reset() override { return kWaveOk; }
  int close() override { open_ = false; return kWaveOk; }
  bool isOpen() const override { return open_; }
  std::string errorText(int) const override { return {}; }

private:
  EventQueue& queue_;
  bool open_ = false;
};

// Answers Ok immediately, so a message from the player cannot stop the run to wait for someone.
class SilentBoxes final : public MessageBoxes {
public:
  BoxAnswer show(const Box&) override { return BoxAnswer::Ok; }
};
class NoHelp final : public HelpViewer {
public:
  void open(const std::string&, std::string_view) override {}
};

// Ten minutes of stereo ADPCM through the whole player; the rate reported is output bytes
// per second, and the time per iteration is the time to "play" the ten minutes.
void BM_PlayerTenMinutesStereoAdpcm(benchmark::State& state) {
  // The process id keeps benchmarks running at the same time from sharing a file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tunvox-bench-" + std::to_string(getpid()) + ".wav")).string();
  {
    // Made and written once, before timing; the inner scope frees these 13 MB before the player
    // runs.
    const auto bytes = makeAdpcmWave(600);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  std::uint64_t played = 0;
  for (auto _ : state) {
    // New objects for each pass, so no event or open device is left over from the last one and
    // device.played starts at zero. Their setup is timed along with the player, as is its reading
    // of the file.
    EventQueue queue;
    InstantWaveOut device(queue);
    SilentBoxes boxes;
    NoHelp help;
    std::ostringstream diagnostics;
    PlayerSeams seams{boxes, help, device, queue, ".", diagnostics};
    runPlayer({path}, seams);
    played += device.played;
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(played));
}
BENCHMARK(BM_PlayerTenMinutesStereoAdpcm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tunvox::bench

BENCHMARK_MAIN();
