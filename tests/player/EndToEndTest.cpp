// The real tunvox binary, with SDL's disk audio driver standing in for the sound card.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "Process.h"
#include "player/StartUp.h"

namespace tunvox::test {
namespace {

constexpr std::uint8_t kSilence = 0x80;

// What was heard is the expected sound with nothing but silence around it: SDL may play
// silence before the first buffer arrives and pads its last block with it.
void expectHeard(const Bytes& heard, const Bytes& expected) {
  // An expected sound that began or ended with the silence byte could not be told from the
  // padding, so such test data is refused here.
  ASSERT_FALSE(expected.empty());
  ASSERT_NE(expected.front(), kSilence);
  ASSERT_NE(expected.back(), kSilence);
  std::size_t start = 0;
  while (start < heard.size() && heard[start] == kSilence) ++start;
  // This must be a fatal check, since the comparison below builds iterators up to this length. It
  // leaves only this helper; the calling test goes on.
  ASSERT_GE(heard.size(), start + expected.size()) << "heard " << heard.size() << " bytes";
  EXPECT_EQ(Bytes(heard.begin() + static_cast<long>(start), heard.begin() + static_cast<long>(start + expected.size())),
            expected);
  for (std::size_t i = start + expected.size(); i < heard.size(); ++i)
    ASSERT_EQ(heard[i], kSilence) << "at " << i;
}

// Sixteen-bit samples are heard as their high byte with the sign bit flipped: left 1 becomes 0x81
// and right -1, 0xFF, becomes 0x7F. The low bytes 0x55 and 0x66 must leave no trace.
TEST(PlayerEndToEnd, SixteenBitStereoWave) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  ByteWriter frames;
  Bytes expected;
  for (int i = 0; i < 100; ++i) {
    // The value runs from 1 to 100 and never reaches 0, so no expected byte equals silence.
    const auto left = static_cast<std::uint8_t>(i + 1);
    const auto right = static_cast<std::uint8_t>(-(i + 1));
    frames.u8(0x55).u8(left).u8(0x66).u8(right);
    expected.push_back(left ^ 0x80);
    expected.push_back(right ^ 0x80);
  }
  expected.resize(199);  // 400 bytes, 399 after the short-fill rule, high bytes only
  const std::string f =
      dir.write("stereo16.wav", waveFile({riffChunk("fmt ", pcmFormat(1, 2, 22050, 16)), riffChunk("data", frames.done())}));
  const ProcessResult r = tunvox.run({f});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  expectHeard(readFile(tunvox.soundOutput()), expected);
}

TEST(PlayerEndToEnd, MuLawAu) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  // Mu-law codes and their unsigned 8-bit sounds: 0x00 stands for -32124, whose high byte -126
  // plus 128 gives 2. 0xFF is zero and so comes out as the silence byte 128.
  const std::uint8_t in[4] = {0x00, 0x80, 0x40, 0xFF};
  const std::uint8_t out[4] = {2, 253, 120, 128};
  Bytes samples, expected;
  for (int i = 0; i < 300; ++i) {
    samples.push_back(in[i % 4]);
    expected.push_back(out[i % 4]);
  }
  // The short last fill loses its final byte. That byte is the 128 of the 300th sample, so the
  // expected sound ends in 120 and meets expectHeard's condition.
  expected.pop_back();
  const std::string f = dir.write("bell.au", auFile(false, 32, 1, 8000, 1, samples));
  const ProcessResult r = tunvox.run({f});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  expectHeard(readFile(tunvox.soundOutput()), expected);
}

TEST(PlayerEndToEnd, MsAdpcmWave) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  ByteWriter blocks;
  Bytes expected;
  // Each block decodes to the four bytes that the decoder's own test expects. Forty blocks make
  // 160 bytes, of which 159 are heard.
  for (int i = 0; i < 40; ++i) {
    blocks.bytes(knownAdpcmBlock());
    expected.insert(expected.end(), {0x88, 0x90, 0x9A, 0x95});
  }
  expected.pop_back();
  const std::string f = dir.write(
      "adpcm.wav", waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 8000, kKnownBlockAlign, kKnownSamplesPerBlock)),
                             riffChunk("data", blocks.done())}));
  const ProcessResult r = tunvox.run({f});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  expectHeard(readFile(tunvox.soundOutput()), expected);
}

// Playback has to run at its real pace here, or the first player could be finished before the
// second one starts.
TEST(PlayerEndToEnd, SecondStartStopsTheFirst) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY, /*realTime=*/true);
  const std::size_t tenSeconds = 110000;
  const std::string f = dir.write("long.raw", Bytes(tenSeconds, 0x40));
  const pid_t first = tunvox.start({f}, "first");
  // Wait until the first one listens and plays.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The error code keeps the polling from throwing while the files are not there yet. file_size
  // returns the largest value on failure, which is above 0, so the loop also has to test the code
  // itself.
  std::error_code ec;
  while (std::chrono::steady_clock::now() < deadline &&
         !(std::filesystem::exists(tunvox.runtimeFolder() + "/tunvox.sock", ec) &&
           std::filesystem::file_size(tunvox.soundOutput(), ec) > 0 && !ec))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  // The second start plays nothing: it ends with 1 and shows no message box, because handing over
  // a stop request is not an error to report.
  const ProcessResult second = tunvox.wait(tunvox.start({f}, "second"), "second");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err.find("Tunvox"), std::string::npos) << second.err;
  const ProcessResult firstRun = tunvox.wait(first, "first", 5000);
  EXPECT_EQ(firstRun.exitCode, 0) << firstRun.err;
  // An output shorter than the sound shows that the first player was cut off and did not simply
  // reach its end.
  EXPECT_LT(std::filesystem::file_size(tunvox.soundOutput()), tenSeconds);
  // The player that owned the socket removes its file when it ends.
  EXPECT_FALSE(std::filesystem::exists(tunvox.runtimeFolder() + "/tunvox.sock"));
}

// The test holds the lock itself and no socket exists, so the new player sees that another one is
// running but has nobody to ask. That gives the Null handle box, exit code 1 and no sound.
TEST(PlayerEndToEnd, LockWithoutAnswerShowsNullHandle) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  // A flock lock belongs to the open file, so it blocks the child process for as long as this
  // descriptor stays open. It may be closed only after the run.
  const int lock = open((tunvox.runtimeFolder() + "/tunvox.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  const ProcessResult r = tunvox.run({dir.write("x.raw", Bytes(500, 0x40))});
  close(lock);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Tunvox: Null handle\n"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tunvox.soundOutput()));
}

// The lock is free here, so the leftover socket file alone must not make the player believe that
// another one is running.
TEST(PlayerEndToEnd, SocketLeftByACrashDoesNotBlock) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock = tunvox.runtimeFolder() + "/tunvox.sock";
  // The path must be shorter than sun_path, not equal to it: the zeroed structure then supplies
  // the terminating null.
  ASSERT_LT(sock.size(), sizeof addr.sun_path);
  std::copy(sock.begin(), sock.end(), addr.sun_path);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  // bind creates the file, and closing the socket does not remove it, which is the state a crashed
  // player leaves.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);  // the file stays, nobody listens
  const ProcessResult r = tunvox.run({dir.write("x.raw", ramp(300, 1))});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Of 300 samples 299 are heard, as the short last fill drops one byte.
  expectHeard(readFile(tunvox.soundOutput()), ramp(299, 1));
}

TEST(PlayerEndToEnd, HelpPageBesideTheProgram) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  // The player prints the resolved path, so the expected one must be freed of links and dot parts
  // too.
  const std::string page =
      std::filesystem::canonical(std::filesystem::path(TUNVOX_BINARY).parent_path() / kHelpFileName).string();
  ASSERT_TRUE(std::filesystem::exists(page));
  // Three ways to ask for help: no arguments open the page at its top, a bad option opens it at
  // #options, and -? shows the usage text in a box. All three end with 0.
  const ProcessResult none = tunvox.run({});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_NE(none.err.find("Tunvox help: file://" + page + "\n"), std::string::npos) << none.err;
  const ProcessResult bad = tunvox.run({"-x", "ring1.wav"});
  EXPECT_EQ(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("Tunvox help: file://" + page + "#options\n"), std::string::npos) << bad.err;
  const ProcessResult usage = tunvox.run({"-?"});
  EXPECT_EQ(usage.exitCode, 0);
  EXPECT_NE(usage.err.find(std::string("Tunvox: ") + kUsageText + "\n"), std::string::npos) << usage.err;
}

// The program looks for its page beside itself, so a copy alone in a new folder finds none and
// shows the usage text in its place.
TEST(PlayerEndToEnd, UsageWithoutAHelpPage) {
  TempFolder dir;
  const std::string copy = dir.file("tunvox");
  std::filesystem::copy_file(TUNVOX_BINARY, copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  TunvoxProcess tunvox(dir, copy);
  const ProcessResult r = tunvox.run({});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find(std::string("Tunvox: ") + kUsageText + "\n"), std::string::npos) << r.err;
}

TEST(PlayerEndToEnd, ShortAndMissingFiles) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  // A well-formed wave file with only 56 bytes of sound: what is reported is its length, not its
  // format.
  const Bytes wave = waveFile({riffChunk("fmt ", pcmFormat(1, 1, 8000, 8)), riffChunk("data", ramp(56))});
  const ProcessResult shortRun = tunvox.run({dir.write("short.wav", wave)});
  EXPECT_EQ(shortRun.exitCode, 0);
  EXPECT_NE(shortRun.err.find("Tunvox: Short Input File\n"), std::string::npos) << shortRun.err;
  // The file is never created. Its name holds blanks, so the message also shows that the argument
  // stayed in one piece.
  const std::string missing = dir.file("no such file.wav");
  const ProcessResult missingRun = tunvox.run({missing});
  EXPECT_EQ(missingRun.exitCode, 0);
  EXPECT_NE(missingRun.err.find("Tunvox: Input file not found:\n" + missing + "\n"), std::string::npos)
      << missingRun.err;
  // Both runs share this output path, so one check covers both: neither opened the sound device.
  EXPECT_FALSE(std::filesystem::exists(tunvox.soundOutput()));
}

// Only regular files are played. A FIFO without a writer would block an ordinary open;
// a device and a folder are no sound files either. Each ends at once (well within the
// wait below, after which the process would be killed and the exit code be -1).
TEST(PlayerEndToEnd, FifoDeviceAndFolderAreNotFound) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  const std::string fifo = dir.file("pipe.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // /dev/zero would supply bytes without end if it were read like a file. The name is repeated in
  // the message just as it was given.
  for (const std::string& name : {fifo, std::string("/dev/zero"), dir.path()}) {
    const ProcessResult r = tunvox.run({name}, 5000);
    EXPECT_EQ(r.exitCode, 0) << name;
    EXPECT_NE(r.err.find("Tunvox: Input file not found:\n" + name + "\n"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(tunvox.soundOutput()));
}

// A first player that holds the lock and takes the stop request but never answers (its
// thread stuck) holds a second start up only for a moment: the second ends with 1.
TEST(PlayerEndToEnd, AHungFirstPlayerHoldsTheSecondOnlyAMoment) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  const int lock = open((tunvox.runtimeFolder() + "/tunvox.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock = tunvox.runtimeFolder() + "/tunvox.sock";
  std::copy(sock.begin(), sock.end(), addr.sun_path);
  // Unlike in the test with the lock alone, somebody listens here. The system completes
  // connections for a listening socket before accept is called, so the player can connect and then
  // waits for a reply that never comes.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 8), 0);  // connections wait in the backlog, unanswered
  // Three seconds are the upper limit for the wait: a player still running then would be killed
  // and fail the exit code check.
  const ProcessResult r = tunvox.run({dir.write("x.raw", Bytes(500, 0x40))}, 3000);
  close(fd);
  close(lock);
  EXPECT_EQ(r.exitCode, 1);
  // A first player that can be reached but stays silent leads to a quiet end, without the Null
  // handle box.
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(std::filesystem::exists(tunvox.soundOutput()));
}

// SDL refuses an unknown driver name, so opening the sound output fails on any machine. The box
// then adds the offer of help, and the page opens at its troubleshooting part. The exit code stays
// 0.
TEST(PlayerEndToEnd, NoSoundDeviceOffersTroubleshooting) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  tunvox.audioDriver = "no-such-driver";
  const ProcessResult r = tunvox.run({dir.write("x.raw", ramp(300, 1))});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("Tunvox: No sound output device could be opened."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\n\n\nHelp is available...\nTunvox help: file://"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tunvox.html#troubleshooting\n"), std::string::npos) << r.err;
}

// SDL's own choice of driver on a machine without any sound: no server to reach and no
// sound card. Standard error holds the player's box and its help line, nothing else.
TEST(PlayerEndToEnd, NoSoundAnywhereLeavesOnlyTheBoxOnStandardError) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  tunvox.audioDriver.clear();
  // Each setting closes one way to real sound on the test machine: no user configuration in the
  // home folder, a PulseAudio socket that does not exist and an ALSA configuration file that is
  // missing.
  tunvox.extraEnv = {"HOME=" + dir.path(), "PULSE_SERVER=unix:" + dir.file("no-server"),
                     "ALSA_CONFIG_PATH=" + dir.file("no-alsa.conf")};
  const ProcessResult r = tunvox.run({dir.write("x.raw", ramp(300, 1))});
  EXPECT_EQ(r.exitCode, 0);
  // With position 0, rfind can match only at the very start, so any library message before the box
  // fails here.
  EXPECT_EQ(r.err.rfind("Tunvox: No sound output device could be opened.", 0), 0u) << r.err;
  const std::string helpLine = "\n\n\nHelp is available...\nTunvox help: file://";
  const std::size_t help = r.err.find(helpLine);
  ASSERT_NE(help, std::string::npos) << r.err;
  // After the help line's page address, nothing more.
  EXPECT_EQ(r.err.find('\n', help + helpLine.size()), r.err.size() - 1) << r.err;
  // The ALSA library writes its own messages to standard error with this prefix. Looking for it by
  // name makes the cause plain when the checks above fail.
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
}

// The header marks the body as compressed. This is reported on standard output and not in a box,
// and the exit code is 1, where a missing or short file ends with 0.
TEST(PlayerEndToEnd, CompressedEightSvxExitsWithOne) {
  TempFolder dir;
  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  const ProcessResult r = tunvox.run(
      {dir.write("c.8svx", iffFile("8SVX", {iffChunk("VHDR", svxVhdr(8000, 1)), iffChunk("BODY", ramp(300))}))});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "Unsupported compression\n");
}

}  // namespace
}  // namespace tunvox::test
