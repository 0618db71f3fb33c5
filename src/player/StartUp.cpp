#include "player/StartUp.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "player/Adpcm.h"
#include "player/CommandLine.h"
#include "player/Playback.h"
#include "player/Readers.h"

namespace tunvox {
namespace {

constexpr std::uint32_t kMonoBuffer = 4096;
constexpr std::uint32_t kStereoBuffer = 8192;

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

void openHelp(PlayerSeams& seams, const std::string& helpPath, std::string_view anchor) {
  // The viewer is started from the program's folder, where the page lies; the page is
  // named in full, so a failed change of folder does not matter.
  const bool moved = chdir(seams.programDir.c_str()) == 0;
  static_cast<void>(moved);
  seams.help.open(helpPath, anchor);
}

WaveFormat outputFormat(std::uint16_t speed, std::uint16_t channels) {
  WaveFormat f;
  f.channels = channels;
  f.samplesPerSec = speed;
  f.blockAlign = channels;
  f.avgBytesPerSec = static_cast<std::uint32_t>(speed) * channels;
  f.bitsPerSample = 8;
  return f;
}

// Up to three attempts: stereo, mono (the filler then mixes stereo down), and a device
// that cannot stream (the whole sound in one buffer). Returns the last error code.
int openDevice(PlayerState& st, WaveOut& device, std::uint64_t fileLength) {
  if (st.stereo) {
    if (device.open(outputFormat(st.speed, 2), false) == kWaveOk) {
      st.stereo = false;  // the device plays the pairs itself
      return kWaveOk;
    }
  }
  const WaveFormat mono = outputFormat(st.speed, 1);
  if (device.open(mono, false) == kWaveOk) return kWaveOk;
  st.two_buffers = false;
  st.buffer2_size = static_cast<std::uint32_t>(fileLength);
  if (st.style == Encoding::MsAdpcm) st.buffer2_size *= 2;  // ADPCM output is twice its input
  return device.open(mono, true);
}

}  // namespace

std::uint32_t streamingBufferSize(const PlayerState& st) {
  const std::uint32_t bytes = st.stereo ? kStereoBuffer : kMonoBuffer;
  return st.size != SampleSize::Bits8 ? 2 * bytes : bytes;
}

std::string summaryText(const PlayerState& st, const std::string& fileName) {
  std::string s = "Playing: " + fileName + "\nFile type: " + (st.type ? st.type : "(null)") +
                  ", Speed: " + std::to_string(st.speed) + ".";
  if (st.stereo) s += " Stereo detected.";
  if (st.size != SampleSize::Bits8) s += " 16-bit.";
  if (st.style == Encoding::MsAdpcm) s += " ADPCM.";
  return s;
}

int runPlayer(const std::vector<std::string>& args, PlayerState& st, PlayerSeams& seams) {
  st.speed = 0;
  st.style = Encoding::Unsigned;
  st.size = SampleSize::Bits8;
  st.stereo = false;
  st.abort_output = false;
  st.data_bytes = kNoDataLimit;

  Playback playback(st, seams.queue, seams.device, seams.boxes);
  const std::string helpPath = seams.programDir + "/" + kHelpFileName;

  const CommandLine cl = parseCommandLine(args);
  st.speed = cl.speed;
  st.style = cl.style;
  if (cl.error != UsageRequest::None || !cl.fileName) {
    if (readable(helpPath) && cl.error != UsageRequest::Usage) {
      openHelp(seams, helpPath, cl.error == UsageRequest::BadOption ? "options" : "");
    } else {
      playback.showBox(Box{kUsageText, kCaption, BoxIcon::None, BoxButtons::Ok});
    }
    return 0;
  }

  const std::string name = normaliseFileName(*cl.fileName);
  FileSource infile;
  if (!infile.open(name)) {
    playback.showBox(Box{"Input file not found:\n" + name});
    return 0;
  }
  st.infile = &infile;
  if (infile.read(st.header.data(), kHeaderBytes) < kHeaderBytes) {
    playback.showBox(Box{"Short Input File"});
    return 0;
  }

  if (runReaders(st) == ReadResult::EndProgram) return 1;
  if (st.style == Encoding::MsAdpcm) {
    if (const auto problem = adpcmFormatProblem(st.adpcm_data)) {
      playback.showBox(Box{*problem + "\n\nNothing was played from:\n" + name});
      return 0;
    }
  }
  if (st.speed == 0) st.speed = 11000;

  if (cl.verbose)
    playback.showBox(Box{summaryText(st, name), kCaption, BoxIcon::None, BoxButtons::Ok});

  FileSource infile2;
  if (infile2.open(name)) infile2.seek(infile.tell());
  st.infile2 = &infile2;

  st.buffer2_size = streamingBufferSize(st);
  st.two_buffers = true;

  if (const int err = openDevice(st, seams.device, infile.length()); err != kWaveOk) {
    std::string text = seams.device.errorText(err);
    if (readable(helpPath)) {
      text += "\n\n\nHelp is available...";
      if (playback.showBox(Box{text, kCaption, BoxIcon::Exclamation, BoxButtons::OkCancel}) ==
          BoxAnswer::Ok)
        openHelp(seams, helpPath, "troubleshooting");
    } else {
      playback.showBox(Box{text});
    }
    return 0;
  }

  const int code = playback.messageLoop();
  st.infile = nullptr;
  st.infile2 = nullptr;
  return code;
}

}  // namespace tunvox
