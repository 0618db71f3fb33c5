/*
 * Exercises muting and un-muting of simulator sounds on real files in a game folder made for the
 * test. Muting puts a copy of blank.wav at the sound's place in simpatch and moves aside, into
 * soundbak, whatever file a patch had there; un-muting reverses that. The tests follow the bytes
 * of both places through repeated calls, refusals and failing copies. The rule behind them is that
 * a patch's sound survives in at least one of the two places, whatever goes wrong.
 */
#include "settings/SoundMute.h"

#include <gtest/gtest.h>

#include "support/FaultyFs.h"
#include "settings/SoundList.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

constexpr const char* kCopy = "..\\data\\simpatch\\wind0001.wav";
constexpr const char* kKept = "soundbak\\wind0001.wav";

// A patch's sound: bytes that no text round trip would keep (NUL, CR, high bytes).
const Bytes kPatchSound = {'R', 'I', 'F', 'F', 0, 0x0d, 0x0a, 0xff, 0x80, 'p', 'a', 't', 'c', 'h'};

// blank.wav must exist before a mute, since it is the source of the silent copy and also what
// un-muting compares with.
struct SoundMuteTest : ::testing::Test {
  SoundMuteTest() { g.write("blank.wav", "RIFF silence"); }
  test::GameFolder g;
};

TEST_F(SoundMuteTest, APatchSoundMutedAndUnmutedComesBackByteForByte) {
  g.write(kCopy, kPatchSound);
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
  EXPECT_EQ(g.read(kKept), kPatchSound);
  // Muted again (the screen opening with the mark in sounds.txt): the blank is ours,
  // and the kept file stays as it is.
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  EXPECT_EQ(g.read(kKept), kPatchSound);

  ASSERT_TRUE(unmuteSound(g.fs, "wind0001"));
  EXPECT_EQ(g.read(kCopy), kPatchSound);
  EXPECT_FALSE(g.exists(kKept));
}

// With no patch file there is nothing to keep aside, so un-muting deletes the blank and leaves the
// place empty, as it was before.
TEST_F(SoundMuteTest, ASoundWithoutAFileLosesTheCopyAgain) {
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
  EXPECT_FALSE(g.exists(kKept));
  ASSERT_TRUE(unmuteSound(g.fs, "wind0001"));
  EXPECT_FALSE(g.exists(kCopy));
  // A copy already gone is no failure.
  EXPECT_TRUE(unmuteSound(g.fs, "wind0001"));
}

TEST_F(SoundMuteTest, APatchRemovedWhileMutedDoesNotComeBack) {
  g.write(kCopy, kPatchSound);
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  // With the blank gone, un-muting must drop the kept file too. Putting it back would bring a
  // removed patch's sound to life again.
  g.fs.remove(kCopy);  // the patch's Remove takes the blank copy with its files
  ASSERT_TRUE(unmuteSound(g.fs, "wind0001"));
  EXPECT_FALSE(g.exists(kCopy));
  EXPECT_FALSE(g.exists(kKept));
  // Muted and un-muted again, the sound has no file of its own any more.
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  ASSERT_TRUE(unmuteSound(g.fs, "wind0001"));
  EXPECT_FALSE(g.exists(kCopy));
}

TEST_F(SoundMuteTest, WhenNothingCanKeepTheFileTheMuteDoesNotHappen) {
  g.write(kCopy, kPatchSound);
  // A plain file named soundbak stops the folder of that name from being created, so the patch's
  // sound has nowhere to go and must not be overwritten.
  g.write("soundbak", "a file where the folder would be");
  MuteResult r = muteSound(g.fs, "wind0001");
  EXPECT_EQ(r.outcome, MuteResult::Outcome::NotKeptAside);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(g.read(kCopy), kPatchSound);
}

TEST_F(SoundMuteTest, AnEarlierKeptFileIsNeverReplaced) {
  // The kept name is already taken by different bytes. Overwriting it would lose the older sound,
  // so the mute gives up before it touches the copy.
  g.write(kKept, "an older patch sound");
  g.write(kCopy, kPatchSound);
  EXPECT_EQ(muteSound(g.fs, "wind0001").outcome, MuteResult::Outcome::NotKeptAside);
  EXPECT_EQ(g.read(kCopy), kPatchSound);
  EXPECT_EQ(g.readText(kKept), "an older patch sound");
}

TEST_F(SoundMuteTest, AFileThatReplacedTheBlankIsLeftAlone) {
  g.write(kCopy, kPatchSound);
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  g.write(kCopy, "a newer patch sound");  // a patch installed while muted
  // The file in simpatch no longer equals blank.wav, so it is neither deleted nor replaced, and
  // the kept file stays as well.
  EXPECT_EQ(unmuteSound(g.fs, "wind0001").outcome, UnmuteResult::Outcome::NotOurs);
  EXPECT_EQ(g.readText(kCopy), "a newer patch sound");
  EXPECT_EQ(g.read(kKept), kPatchSound);
}

TEST_F(SoundMuteTest, WithoutBlankWavNothingIsTouched) {
  g.write(kCopy, kPatchSound);
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  g.fs.remove("blank.wav");
  // The copy can no longer be told apart from a patch's file.
  EXPECT_EQ(unmuteSound(g.fs, "wind0001").outcome, UnmuteResult::Outcome::Failed);
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
  EXPECT_EQ(g.read(kKept), kPatchSound);
  // A sound without a file fails too, and no empty or partial file may appear at its place.
  EXPECT_EQ(muteSound(g.fs, "engine01").outcome, MuteResult::Outcome::Failed);
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\engine01.wav"));
}

TEST_F(SoundMuteTest, AFailedPutBackKeepsTheKeptFile) {
  g.write(kCopy, kPatchSound);
  ASSERT_TRUE(muteSound(g.fs, "wind0001"));
  test::FaultyFs full(g.programDir());
  // The put-back is a copy onto kCopy, so only that step fails. The kept file may be deleted only
  // after the copy has succeeded.
  full.fail(test::FsOp::Copy, kCopy, "No space left on device");
  EXPECT_EQ(unmuteSound(full, "wind0001").outcome, UnmuteResult::Outcome::Failed);
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
  EXPECT_EQ(g.read(kKept), kPatchSound);
}

TEST_F(SoundMuteTest, AFailedBlankCopyLeavesTheFileWhole) {
  g.write(kCopy, kPatchSound);
  test::FaultyFs full(g.programDir());
  // Here the same fault hits the blank on its way in, after the patch's sound may already have
  // been kept aside. It must end up whole at its own place.
  full.fail(test::FsOp::Copy, kCopy, "No space left on device");
  EXPECT_EQ(muteSound(full, "wind0001").outcome, MuteResult::Outcome::Failed);
  EXPECT_EQ(g.read(kCopy), kPatchSound);
}

TEST_F(SoundMuteTest, ABoxWithoutANameTouchesNoFile) {
  // Eight blanks are how sounds.txt stores a box without a name, so they must count as no name
  // just like the empty string.
  for (const char* name : {"", "        "}) {
    EXPECT_EQ(muteSound(g.fs, name).outcome, MuteResult::Outcome::NoSound);
    EXPECT_EQ(unmuteSound(g.fs, name).outcome, UnmuteResult::Outcome::NotPlainName);
  }
  EXPECT_TRUE(g.fs.listFiles(kSimPatch).empty());
}

TEST(SoundsMute, AnUnsafeNameCopiesAndDeletesNothing) {
  test::GameFolder g;
  g.write("blank.wav", "silence");
  g.write("..\\data\\victim.wav", "the game's own file");
  // Taken from simpatch, this name would lead to ..\data\vict.wav, which is why that path is
  // checked at the end.
  EXPECT_FALSE(muteSound(g.fs, "..\\vict"));
  EXPECT_FALSE(unmuteSound(g.fs, "..\\victim"));
  EXPECT_EQ(g.readText("..\\data\\victim.wav"), "the game's own file");
  EXPECT_FALSE(g.exists("..\\data\\vict.wav"));
}

}  // namespace
}  // namespace bv
