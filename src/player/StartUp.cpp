/*
 * Runs one playback from arguments to exit code as a straight sequence in which most steps can end
 * the run early through one shared exit path. The settings start from the command line, pass
 * through the format readers and are then kept in the run's result, where later steps read them
 * and fill in a missing speed. Opening the device also completes the stream plan, so it has to
 * come before the message loop, which takes both.
 */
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
  // Samples go out as 8 bits, so a frame is one byte per channel: 11025 in stereo gives 22050
  // bytes per second.
  f.blockAlign = channels;
  f.avgBytesPerSec = static_cast<std::uint32_t>(speed) * channels;
  f.bitsPerSample = 8;
  return f;
}

// Up to three attempts: stereo, mono (the filler then mixes stereo down), and a device
// that cannot stream (the whole sound in one buffer). Returns the last error code and
// leaves in plan how the sound is to be streamed.
int openDevice(const SoundFormat& format, WaveOut& device, std::uint64_t fileLength, StreamPlan& plan) {
  plan.twoBuffers = true;
  plan.bufferSize = streamingBufferSize(format);
  plan.mixDown = false;
  if (format.stereo) {
    if (device.open(outputFormat(format.speed, 2), false) == kWaveOk) return kWaveOk;  // the device plays the pairs
  }
  // Reached by mono files and by stereo files whose two-channel open failed with any code; the
  // flag stays set for the single-buffer attempt too.
  plan.mixDown = format.stereo;
  const WaveFormat mono = outputFormat(format.speed, 1);
  if (device.open(mono, false) == kWaveOk) return kWaveOk;
  plan.twoBuffers = false;
  // The length of the whole file, header included, stands in for the sample count, so the buffer
  // is somewhat larger than the samples need.
  plan.bufferSize = static_cast<std::uint32_t>(fileLength);
  if (format.style == Encoding::MsAdpcm) plan.bufferSize *= 2;  // ADPCM output is twice its input
  return device.open(mono, true);
}

}  // namespace

std::uint32_t streamingBufferSize(const SoundFormat& format) {
  const std::uint32_t bytes = format.stereo ? kStereoBuffer : kMonoBuffer;
  // PCM input gets 4096 frames in every case: 8-bit mono takes 4096 bytes, 16-bit stereo 2 * 8192
  // = 16384.
  return format.size != SampleSize::Bits8 ? 2 * bytes : bytes;
}

std::string summaryText(const SoundFormat& format, const std::string& fileName) {
  std::string s = "Playing: " + fileName + "\nFile type: " + (format.type ? format.type : "(null)") +
                  ", Speed: " + std::to_string(format.speed) + ".";
  if (format.stereo) s += " Stereo detected.";
  if (format.size != SampleSize::Bits8) s += " 16-bit.";
  if (format.style == Encoding::MsAdpcm) s += " ADPCM.";
  return s;
}

PlayerRun runPlayer(const std::vector<std::string>& args, PlayerSeams& seams) {
  PlayerRun run;
  Playback playback(seams.queue, seams.device, seams.boxes);
  const std::string helpPath = seams.programDir + "/" + kHelpFileName;
  // Reads the stop flag at the moment of leaving, so each return has to go through here for the
  // result to be complete.
  const auto finish = [&](int code) {
    run.exitCode = code;
    run.stopped = playback.stopped();
    return run;
  };

  const CommandLine cl = parseCommandLine(args);
  if (cl.error != UsageRequest::None || !cl.fileName) {
    // A plain usage request gets the text box even when the help page exists; a bad option or a
    // missing file name gets the page, or the box if it cannot be read.
    if (readable(helpPath) && cl.error != UsageRequest::Usage) {
      openHelp(seams, helpPath, cl.error == UsageRequest::BadOption ? "options" : "");
    } else {
      playback.showBox(Box{kUsageText, kCaption, BoxIcon::None, BoxButtons::Ok});
    }
    return finish(0);
  }

  const std::string name = normaliseFileName(*cl.fileName);
  FileSource infile;
  if (!infile.open(name)) {
    playback.showBox(Box{"Input file not found:\n" + name});
    return finish(0);
  }
  Header header{};
  // The readers index fixed positions in the header without checking how much was read, so a file
  // under 132 bytes is turned away here.
  if (infile.read(header.data(), kHeaderBytes) < kHeaderBytes) {
    playback.showBox(Box{"Short Input File"});
    return finish(0);
  }

  SoundFormat settings;
  settings.speed = cl.speed;
  settings.style = cl.style;
  SoundFile file{infile, header, seams.diagnostics};
  Reading reading = runReaders(file, std::move(settings));
  // Stored before the result is checked, so a run ended by a reader still reports what was found.
  run.format = reading.format;
  if (reading.result == ReadResult::EndProgram) return finish(1);
  SoundFormat& format = *run.format;
  if (format.style == Encoding::MsAdpcm) {
    if (const auto problem = adpcmFormatProblem(format.adpcmFormat)) {
      playback.showBox(Box{*problem + "\n\nNothing was played from:\n" + name});
      return finish(0);
    }
  }
  // Applies only when neither the command line nor the file gave a rate, and must precede the
  // summary and the device open, which both use it.
  if (format.speed == 0) format.speed = 11000;

  if (cl.verbose)
    playback.showBox(Box{summaryText(format, name), kCaption, BoxIcon::None, BoxButtons::Ok});

  // Playback reads through its own source, placed at the first sample, while infile still supplies
  // the file length below.
  FileSource samples;
  if (samples.open(name)) samples.seek(format.dataStart);

  if (const int err = openDevice(format, seams.device, infile.length(), run.plan); err != kWaveOk) {
    std::string text = seams.device.errorText(err);
    if (readable(helpPath)) {
      text += "\n\n\nHelp is available...";
      if (playback.showBox(Box{text, kCaption, BoxIcon::Exclamation, BoxButtons::OkCancel}) ==
          BoxAnswer::Ok)
        openHelp(seams, helpPath, "troubleshooting");
    } else {
      playback.showBox(Box{text});
    }
    return finish(0);
  }

  return finish(playback.messageLoop(format, samples, run.plan));
}

}  // namespace tunvox
