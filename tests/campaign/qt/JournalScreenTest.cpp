// The journal mode of the Campaigns screen: loading and saving the journal, closing
// it unsaved, the combat report, the typing sounds and the victory notes.

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "campaign/qt/CampaignsFixture.h"
#include "core/GameFs.h"

namespace bv::test {
namespace {

using Mode = CampaignsScreen::Mode;
const SlotNames kSlot = slotNames(0);

struct JournalScreen : CampaignsFixture {
  // Writes the campaign before the screen is shown and the slot opened, then clears the prompter,
  // so that later checks of informs and events see just what the test itself caused.
  void openCampaign(const CampaignFileBuilder& c = CampaignFileBuilder()) {
    writeSlot(0, c);
    showScreen();
    openSlot(0);
    g.prompter.clear();
  }
  QPlainTextEdit* journal() { return w<QPlainTextEdit>(kJournalText); }
  // The box holds bare line feeds while the files have CR LF pairs, so the expected texts differ
  // between the two.
  std::string boxText() { return us(journal()->toPlainText()); }
  std::string saved() { return "Saved to " + g.fs.nativePath(kSlot.journal); }
};

TEST_F(JournalScreen, ANewJournalThenLoadAndSaveAddsOneLineEnd) {
  openCampaign();
  click(kJournal);
  EXPECT_EQ(screen->mode(), Mode::Journal);
  // Entering journal mode creates the missing file, empty. Closing it right after asks nothing,
  // because nothing was typed.
  EXPECT_TRUE(g.exists(kSlot.journal));
  EXPECT_EQ(g.read(kSlot.journal).size(), 0u);
  EXPECT_EQ(boxText(), "");
  EXPECT_EQ(visibleButtons(),
            (std::vector<std::string>{kMissionDebrief, kAppendReport, kSaveJournal, kCloseJournal}));
  // The Mission Debrief button stands 64 pixels lower in journal mode, at y 288, and is back at
  // 224 after closing.
  EXPECT_EQ(w(kMissionDebrief)->pos(), QPoint(8, 288));
  for (const char* n : {kJournalText, kMargin, kBinding, kSound, kPhotoFrame})
    EXPECT_TRUE(w<QWidget>(n)->isVisible()) << n;
  EXPECT_EQ(w<QWidget>(kBinding)->size(), QSize(418, 47));
  click(kCloseJournal);

  g.write(kSlot.journal, "Day one.\r\nDay two.\r\n");
  click(kJournal);
  EXPECT_EQ(boxText(), "Day one.\nDay two.\n");
  click(kSaveJournal);
  // Loading keeps the final line end and saving adds one more: two line ends in the file become
  // three, even with no typing.
  EXPECT_EQ(g.readText(kSlot.journal), "Day one.\r\nDay two.\r\n\r\n");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{saved()});
  click(kCloseJournal);  // saved: no question
  EXPECT_EQ(screen->mode(), Mode::Campaign);
  EXPECT_EQ(w(kMissionDebrief)->pos(), QPoint(8, 224));
}

TEST_F(JournalScreen, OlderJournalsLoadWithTheirAccentsAndTypedTextIsSavedAsUtf8) {
  openCampaign();
  // The file is written after the campaign is open but before the Journal click, which is when it
  // is read. The single byte E9 is é in Windows-1252 and becomes the two bytes C3 A9 in UTF-8.
  g.write(kSlot.journal, std::string("Caf\xe9 au front\r\n"));  // Windows-1252
  click(kJournal);
  EXPECT_EQ(boxText(), "Caf\xc3\xa9 au front\n");
  journal()->moveCursor(QTextCursor::End);
  // QTest types ASCII only; these key presses carry what a keyboard layout would give.
  for (QChar c : QString::fromUtf8("\xc3\xbc \xe2\x82\xac")) {  // ü and €
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(journal(), &press);
  }
  click(kSaveJournal);
  // The whole journal is rewritten as UTF-8, the old é included, and the typed line gets the line
  // end that saving adds.
  EXPECT_EQ(g.readText(kSlot.journal), "Caf\xc3\xa9 au front\r\n\xc3\xbc \xe2\x82\xac\r\n");
}

TEST_F(JournalScreen, CloseWithoutSavingAsksFirst) {
  openCampaign();
  g.write(kSlot.journal, "Old text\r\n");
  click(kJournal);
  journal()->moveCursor(QTextCursor::End);
  QTest::keyClicks(journal(), "typed");
  // Two answers are queued for two Close clicks: the first, no, keeps the journal open; the
  // second, yes, drops the typed text.
  g.prompter.expectQuestion("Close without saving?", false)
      .expectQuestion("Close without saving?", true);
  click(kCloseJournal);
  EXPECT_EQ(screen->mode(), Mode::Journal);
  click(kCloseJournal);
  EXPECT_EQ(screen->mode(), Mode::Campaign);
  click(kJournal);
  EXPECT_EQ(boxText(), "Old text\n");
  EXPECT_EQ(g.readText(kSlot.journal), "Old text\r\n");
  EXPECT_NE(g.prompter.events().front().find("ask[Close Journal Entry]: Close without saving?"),
            std::string::npos);
}

TEST_F(JournalScreen, AppendReportListsTheVictoriesOfTheLastMission) {
  // The report finds the new victories by difference: the backup has 10, the current campaign the
  // same 10 plus 2, so codes 36 and 4 are what the Result part lists, as Sopwith Camel and
  // Albatros DII.
  CampaignFileBuilder before;
  before.date(10, 8, 1916).player.rank = 2;
  for (int v = 0; v < 10; ++v) before.victory(1 + v, 7, 1916, 20);
  CampaignFileBuilder now = before;
  now.date(15, 8, 1916).victory(12, 8, 1916, 36).victory(12, 8, 1916, 4);
  g.write(kSlot.backupFile, before.build());
  Bytes mission(64, 0);
  // The time is stored as milliseconds since midnight: 14 * 60 + 5 = 845 minutes, times 60000 is
  // 50,700,000. The report takes it from the backup mission, and its date, 10/08/1916, from the
  // backup campaign, not from the current one of the 15th.
  putU32(mission, 41, (14 * 60 + 5) * 60000);  // 14:05
  g.write(kSlot.backupMission, mission);
  openCampaign(now);
  click(kJournal);
  QTest::keyClicks(journal(), "Entry.");
  click(kAppendReport);
  EXPECT_EQ(boxText(),
            "Entry.\n"
            "        COMBATS IN THE AIR\n"
            "         -*-*-*-*-*-*-*-   \n"
            "No. Jasta 2\n"
            "Date:  10/08/1916\n"
            "Time:  14:05\n"
            "Type of Aeroplane: \n"
            "Locality:          \n"
            "Pilot:   Lt. Otto Tester\n"
            "Duty:    \n"
            "Height:  \n"
            "\n"
            "Result\n"
            "Sopwith Camel - Decisive.\n"
            "Albatros DII - Decisive.\n"
            "\n"
            "          ---------------\n"
            "Remarks on Hostile Aircraft: Type, etc,\n"
            "\n"
            "\n"
            "NARRATIVE\n"
            "\n"
            "\n");
  EXPECT_EQ(g.read(kSlot.journal).size(), 0u);  // not saved until "Save"
  EXPECT_FALSE(g.exists("temp.txt"));
  // The appended report counts as unsaved text, so closing asks.
  g.prompter.expectQuestion("Close without saving?", true);
  click(kCloseJournal);
}

TEST_F(JournalScreen, AppendReportWithoutABackupIsRefused) {
  openCampaign();
  click(kJournal);
  click(kAppendReport);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"The file: ..\\campaign\\backup00.dat does not exist - data "
                                     "prior to the last mission is not "
                                     "available. If you haven't yet flown a mission for this "
                                     "career then you will need to do so before "
                                     "being able to append a report."});
  EXPECT_EQ(boxText(), "");
  // Looking for the backups must not create them, or a later attempt would find an empty file
  // instead of none.
  EXPECT_FALSE(g.exists(kSlot.backupFile));
  EXPECT_FALSE(g.exists(kSlot.backupMission));
}

struct SoundCase {
  bool ticked;
  Qt::Key key;
  char text;
  std::vector<std::string> played;
  // Names the case in the test output; Return and Space are spelled out because the bare
  // characters could not be read there.
  friend void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << (c.ticked ? "ticked " : "unticked ")
        << (c.text == '\r' ? "Return" : c.text == ' ' ? "Space" : std::string(1, c.text));
  }
};

struct JournalSounds : JournalScreen, ::testing::WithParamInterface<SoundCase> {};

TEST_P(JournalSounds, KeysStartTheTypewriterSounds) {
  openCampaign();
  click(kJournal);
  w<QCheckBox>(kSound)->setChecked(GetParam().ticked);
  QTest::keyClick(journal(), GetParam().key, Qt::NoModifier);
  std::vector<std::string> expected;
  for (const auto& f : GetParam().played) expected.push_back(g.fs.nativePath(f));
  // The launcher keeps what it was asked to play in order, and the comparison is exact, so a sound
  // too many fails as well.
  EXPECT_EQ(g.launcher.played, expected);
  // Return and Space change the text just as a letter does, so closing asks in each of the cases.
  g.prompter.expectQuestion("Close without saving?", true);
  click(kCloseJournal);
}

// Space gives two sounds, its own and then the one the letter gives; the unticked case shows that
// the check box silences Return.
INSTANTIATE_TEST_SUITE_P(
    Journal, JournalSounds,
    ::testing::Values(SoundCase{true, Qt::Key_Return, '\r', {"ring1.wav"}},
                      SoundCase{true, Qt::Key_Space, ' ', {"space.wav", "type2.wav"}},
                      SoundCase{true, Qt::Key_A, 'a', {"type2.wav"}},
                      SoundCase{false, Qt::Key_Return, '\r', {}}));

TEST_F(JournalScreen, VictoryNotesAreKeptPerVictory) {
  openCampaign(CampaignFileBuilder()
                   .victory(5, 8, 1916, 20)
                   .victory(6, 8, 1916, 21)
                   .victory(7, 8, 1916, 36));
  // Rows count from 0 and notes from 1, so row 2 is victory 3: both the title and the file name
  // vic3.txt carry that number.
  doubleClickRow(kVictories, 2);
  auto* panel = w<QGroupBox>(kNotePanel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(us(panel->title()), "Victory No. 3: 07/08/1916: Sopwith Camel");
  const std::string note = "pilots\\campgn00\\vic3.txt";
  EXPECT_TRUE(g.exists(note));
  EXPECT_EQ(g.read(note).size(), 0u);
  QTest::keyClicks(w<QPlainTextEdit>(kNoteText), "Over Bapaume.");
  QTest::mouseClick(need<QPushButton>(panel, kSaveNote), Qt::LeftButton);
  EXPECT_EQ(g.readText(note), "Over Bapaume.\r\n");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"Saved to " + g.fs.nativePath(note)});
  QTest::mouseClick(need<QPushButton>(panel, kCloseNote), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());

  doubleClickRow(kVictories, 2);
  EXPECT_EQ(us(w<QPlainTextEdit>(kNoteText)->toPlainText()), "Over Bapaume.\n");
}

}  // namespace
}  // namespace bv::test
