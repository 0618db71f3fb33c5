/*
 * Runs the player's start-up with chosen arguments and checks the exit code against what the rig
 * recorded: help pages opened, message boxes shown, device opens and writes. The cases cover runs
 * that end before a device is tried, runs where every device is refused, and runs that get as far
 * as playing. A new rig in each test or loop pass starts with empty records; where one rig serves
 * several runs, the records add up in run order. Problems shown in a box or on the help page still
 * end with 0, while the unsupported compression ends with 1.
 */
#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace tunvox::test {
namespace {

TEST(PlayerStartUp, NoArgumentsOpensTheHelpPageAtItsTop) {
  PlayerRig rig;
  rig.addHelpPage();
  EXPECT_EQ(rig.run({}), 0);
  // The size is asserted because the next lines index the list; going on with an empty one would
  // be undefined.
  ASSERT_EQ(rig.help.opened.size(), 1u);
  EXPECT_EQ(rig.help.opened[0].path, rig.helpPath());
  EXPECT_EQ(rig.help.opened[0].anchor, "");
  EXPECT_TRUE(rig.boxes.boxes().empty());
}

// A playable file is passed along with the bad option, so the empty list of opens shows that the
// option alone stops the run.
TEST(PlayerStartUp, UnknownOptionOpensTheHelpAtOptionsAndPlaysNothing) {
  PlayerRig rig;
  rig.addHelpPage();
  const std::string f = rig.dir.write("raw.bin", ramp(500));
  EXPECT_EQ(rig.run({"-x", f}), 0);
  ASSERT_EQ(rig.help.opened.size(), 1u);
  EXPECT_EQ(rig.help.opened[0].anchor, "options");
  EXPECT_TRUE(rig.device.opens.empty());
}

// Two ways to the same box: no arguments while no help page exists, and "-?" with a page present.
// In the second the file name is ignored and the page stays closed.
TEST(PlayerStartUp, UsageBoxWithoutHelpPageOrOnRequest) {
  for (const bool withPage : {false, true}) {
    PlayerRig rig;
    if (withPage) rig.addHelpPage();
    const std::vector<std::string> args = withPage ? std::vector<std::string>{"-?", "x.wav"} : std::vector<std::string>{};
    EXPECT_EQ(rig.run(args), 0);
    const auto boxes = rig.boxes.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Tunvox");
    EXPECT_EQ(boxes[0].icon, BoxIcon::None);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // text and leaves open what follows the options.
    EXPECT_EQ(boxes[0].text.rfind("Windows Tunvox - version 1.2 May 1995\n\nUsage:\n"
                                  "TUNVOX input_file [-r speed] [-s] [-u] [-v]\n\n"
                                  "input_file: Sound file name. Required\n"
                                  "-r:    set output rate (samples/sec)\n"
                                  "-s:    sample is signed\n"
                                  "-u:    sample is U_LAW\n"
                                  "-v:    verbose output\n\n",
                                  0),
              0u);
    EXPECT_TRUE(rig.help.opened.empty());
  }
}

// The three runs share a rig, so the box texts are compared in run order. A folder gets the same
// message as a missing file.
TEST(PlayerStartUp, MissingAndShortFiles) {
  PlayerRig rig;
  const std::string missing = rig.dir.file("nothing.wav");
  const Bytes wave = waveFile({riffChunk("fmt ", pcmFormat(1, 1, 8000, 8)), riffChunk("data", ramp(56))});
  // 12 bytes of RIFF header, 24 of format chunk and 64 of data chunk make 100. The file is well
  // formed and is refused for its length alone.
  ASSERT_EQ(wave.size(), 100u);
  const std::string shortFile = rig.dir.write("short.wav", wave);
  EXPECT_EQ(rig.run({missing}), 0);
  EXPECT_EQ(rig.run({shortFile}), 0);
  EXPECT_EQ(rig.run({rig.dir.path()}), 0);  // a folder is no sound file
  EXPECT_EQ(rig.boxes.texts(), (std::vector<std::string>{"Input file not found:\n" + missing, "Short Input File",
                                                         "Input file not found:\n" + rig.dir.path()}));
  for (const Box& b : rig.boxes.boxes()) EXPECT_EQ(b.icon, BoxIcon::Exclamation);
  EXPECT_TRUE(rig.device.opens.empty());
}

// The lower bound is inclusive: a file of kHeaderBytes is accepted. The single write holds one
// byte less than the file, without its last byte.
TEST(PlayerStartUp, ExactlyTheHeaderLengthIsPlayed) {
  PlayerRig rig;
  const std::string f = rig.dir.write("raw.bin", ramp(kHeaderBytes, 1));
  EXPECT_EQ(rig.run({f}), 0);
  ASSERT_EQ(rig.device.writes.size(), 1u);
  EXPECT_EQ(rig.device.writes[0].bytes, ramp(kHeaderBytes - 1, 1));
}

struct SummaryRow {
  const char* name;
  Bytes file;
  std::vector<std::string> options;
  std::string summary;  // after "Playing: <file>\n"
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of dumping
// the bytes of the struct.
void PrintTo(const SummaryRow& r, std::ostream* os) { *os << r.name; }

class PlayerSummary : public ::testing::TestWithParam<SummaryRow> {};

TEST_P(PlayerSummary, VerboseBoxBeforePlaying) {
  const SummaryRow& row = GetParam();
  PlayerRig rig;
  const std::string f = rig.dir.write("sound", row.file);
  // The file name goes between the row's options and "-v", so options are exercised on both sides
  // of it.
  std::vector<std::string> args = row.options;
  args.push_back(f);
  args.push_back("-v");
  EXPECT_EQ(rig.run(args), 0);
  const auto boxes = rig.boxes.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Playing: " + f + "\n" + row.summary);
  EXPECT_EQ(boxes[0].icon, BoxIcon::None);
  // The box does not replace playing: the device is still opened once afterwards.
  EXPECT_EQ(rig.device.opens.size(), 1u);
}

// The speed wraps at 16 bits, so 70000 shows as 70000 - 65536 = 4464. In the last row "-r" wins
// over the 11025 in the file. Its block is consistent: 256 bytes less a 7-byte header leave 498
// codes, and the two header samples make 500.
INSTANTIATE_TEST_SUITE_P(
    PlayerFiles, PlayerSummary,
    ::testing::Values(
        SummaryRow{"raw", ramp(300, 0x20), {}, "File type: (null), Speed: 11000."},
        SummaryRow{"rawWithRate", ramp(300, 0x20), {"-r", "70000"}, "File type: (null), Speed: 4464."},
        SummaryRow{"stereo16",
                   waveFile({riffChunk("fmt ", pcmFormat(1, 2, 44100, 16)), riffChunk("data", ramp(400))}),
                   {},
                   "File type: wav, Speed: 44100. Stereo detected. 16-bit."},
        SummaryRow{"adpcm",
                   waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 11025, 256, 500)), riffChunk("data", ramp(400))}),
                   {"-r", "8000"},
                   "File type: wav, Speed: 8000. ADPCM."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerStartUp, ImpossibleAdpcmBlockIsRefused) {
  // A mono block starts with a 7-byte header, so 0 and 3 cannot hold even that. Only the block
  // size varies; the 500 samples per block stay as they are.
  for (std::uint16_t blockAlign : {0, 3, 40000}) {
    PlayerRig rig;
    const std::string f = rig.dir.write(
        "a.wav", waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 8000, blockAlign, 500)), riffChunk("data", ramp(400))}));
    EXPECT_EQ(rig.run({f}), 0);
    const auto texts = rig.boxes.texts();
    ASSERT_EQ(texts.size(), 1u);
    // The message has to name both the offending size and the file, but its other wording is left
    // open.
    EXPECT_NE(texts[0].find("blocks of " + std::to_string(blockAlign) + " bytes"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(f), std::string::npos);
    EXPECT_TRUE(rig.device.opens.empty());
  }
}

TEST(PlayerStartUp, CompressedEightSvxEndsWithOne) {
  PlayerRig rig;
  const std::string f =
      rig.dir.write("c.8svx", iffFile("8SVX", {iffChunk("VHDR", svxVhdr(8000, 1)), iffChunk("BODY", ramp(300))}));
  // This failure goes to the diagnostics text and the exit code, with no box for the user.
  EXPECT_EQ(rig.run({f}), 1);
  EXPECT_TRUE(rig.boxes.boxes().empty());
  EXPECT_TRUE(rig.device.opens.empty());
  EXPECT_EQ(rig.diagnostics, "Unsupported compression\n");
}

TEST(PlayerStartUp, NoDeviceWithHelpOffersTroubleshooting) {
  // Both answers end with 0 and differ only in whether the help page is opened.
  for (const BoxAnswer answer : {BoxAnswer::Ok, BoxAnswer::Cancel}) {
    PlayerRig rig;
    rig.addHelpPage();
    rig.device.refuseAll = true;
    rig.boxes.answer = answer;
    const std::string f = rig.dir.write("raw.bin", ramp(300));
    EXPECT_EQ(rig.run({f}), 0);
    EXPECT_EQ(rig.device.opens.size(), 2u);  // mono, then mono allowing a synchronous device
    const auto boxes = rig.boxes.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "fake error 2\n\n\nHelp is available...");
    EXPECT_EQ(boxes[0].buttons, BoxButtons::OkCancel);
    EXPECT_EQ(rig.help.opened.size(), answer == BoxAnswer::Ok ? 1u : 0u);
    if (!rig.help.opened.empty()) {
      EXPECT_EQ(rig.help.opened[0].anchor, "troubleshooting");
    }
  }
}

// Without a help page the box has no offer of help and no Cancel button. The stereo file costs one
// more attempt than a mono one, since stereo is tried before the two mono opens.
TEST(PlayerStartUp, NoDeviceWithoutHelpShowsTheTextAlone) {
  PlayerRig rig;
  rig.device.refuseAll = true;
  const std::string f = rig.dir.write(
      "st.wav", waveFile({riffChunk("fmt ", pcmFormat(1, 2, 8000, 8)), riffChunk("data", ramp(400))}));
  EXPECT_EQ(rig.run({f}), 0);
  EXPECT_EQ(rig.device.opens.size(), 3u);  // stereo, mono, mono allowing a synchronous device
  const auto boxes = rig.boxes.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "fake error 2");
  EXPECT_EQ(boxes[0].buttons, BoxButtons::Ok);
}

}  // namespace
}  // namespace tunvox::test
