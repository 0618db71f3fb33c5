/*
 * Opens the debrief and checks which log ends up being read. With a campaign slot set, openDebrief
 * copies the game's log into that campaign's folder and points state.dataPath at the copy; when
 * the copy fails it reads the game's log directly. The folder where the file dialogs start also
 * depends on the slot.
 */
#include "debrief/DebriefOpening.h"

#include <gtest/gtest.h>

#include "core/Session.h"
#include "support/DebriefFileBuilder.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

using test::DebriefFileBuilder;

TEST(DebriefOpening, FailedCampaignCopyShowsTheGamesLog) {
  test::GameFolder g;
  // The logs differ in length, so 2 minutes proves that the game's log was read and not the older
  // copy, which would give 1.
  g.write("..\\debrief.dat", DebriefFileBuilder().tracks(24, 0, 0, 0, 0, 0).bytes());
  g.write("pilots\\campgn01\\debrief.dat", DebriefFileBuilder().tracks(12, 0, 0, 0, 0, 0).bytes());  // older
  // Copies fail (a full disk, a locked campaign folder).
  test::FaultyFs fs(g.programDir());
  fs.fail(test::FsOp::Copy, {}, "disk full");
  // g.session is tied to g.fs, so the faulty file system needs a session of its own.
  Session s(fs, g.prompter, g.launcher);
  s.currentSlot = 1;
  s.region = "Marne";
  DebriefState state;
  ASSERT_TRUE(openDebrief(s, state, CampaignState::Closed));
  EXPECT_EQ(state.dataPath, kGameDebriefFile);
  EXPECT_EQ(state.result.missionMinutes, 2);
  EXPECT_EQ(s.region, "Marne");
}

TEST(DebriefOpening, CampaignFolderIsMadeForTheCopy) {
  test::GameFolder g;
  g.write("..\\debrief.dat", DebriefFileBuilder().tracks(12, 0, 0, 0, 0, 0).bytes());
  g.session.currentSlot = 12;
  DebriefState state;
  ASSERT_TRUE(openDebrief(g.session, state, CampaignState::Closed));
  EXPECT_EQ(state.dataPath, "pilots\\campgn12\\debrief.dat");
  EXPECT_EQ(g.read("pilots\\campgn12\\debrief.dat"), g.read("..\\debrief.dat"));
}

TEST(DebriefOpening, StartFolders) {
  test::GameFolder g;
  EXPECT_EQ(debriefStartFolder(g.session), g.fs.nativePath("maps"));
  g.session.currentSlot = 5;
  EXPECT_EQ(debriefStartFolder(g.session), g.fs.nativePath("pilots\\campgn05"));
  EXPECT_EQ(regionMapFile("Flanders"), "flanders.bmp");
}

}  // namespace
}  // namespace bv
