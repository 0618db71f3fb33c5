// The Campaigns screen's journal mode and victory note panel.

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "campaign/CombatReport.h"
#include "campaign/Journal.h"
#include "campaign/qt/CampaignsScreen.h"
#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

void CampaignsScreen::openJournal() {
  s_.campaignOpen = true;
  auto text = loadSlotText(s_, journalFile(s_.currentSlot));
  if (!text) return;
  mode_ = Mode::Journal;
  showOnly({photoFrame_, journal_, margin_, binding_, sound_, button("Command14"),
            button("Command15"), button("Command16"), button("Command11")});
  button("Command11")->move(kDebriefInJournal);
  // Filled once shown, so the text is laid out for the box's real size, from the top.
  loadingJournal_ = true;
  journal_->setPlainText(qs(*text));
  loadingJournal_ = false;
  journal_->moveCursor(QTextCursor::Start);
  journalSaved_ = true;
  statusBar_->hide();
  journal_->setFocus();
}

void CampaignsScreen::journalKey(int key, const QString& text) {
  bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Only keys that type something count, as a typewriter would have it; Escape
  // leaves the journal.
  if (key == Qt::Key_Escape || (!enter && text.isEmpty())) return;
  journalSaved_ = false;
  if (!sound_->isChecked()) return;
  JournalKey kind = enter ? JournalKey::Enter : text == " " ? JournalKey::Blank : JournalKey::Other;
  // A missing player is no reason to interrupt the typing.
  for (const auto& sound : typingSounds(kind)) s_.player.play(s_.fs.nativePath(sound));
}

void CampaignsScreen::saveJournal() {
  if (saveSlotText(s_, journalFile(s_.currentSlot), us(journal_->toPlainText())))
    journalSaved_ = true;
}

void CampaignsScreen::closeJournal() {
  if (!journalSaved_ && !s_.prompter.ask("Close without saving?", "Close Journal Entry")) return;
  enterCampaignMode();
}

void CampaignsScreen::appendReport() {
  journalSaved_ = false;
  auto report = bv::appendReport(s_, s_.campaignState());
  showCampaignData();
  if (!report) return;
  QTextCursor end(journal_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(qs(*report));
  journal_->setTextCursor(end);
  journalSaved_ = false;
}

void CampaignsScreen::openVictoryNote(int row) {
  if (row < 0) return;
  int n = row + 1;
  auto text = loadSlotText(s_, victoryNoteFile(s_.currentSlot, n));
  if (!text) return;
  noteNumber_ = n;
  noteText_->setPlainText(qs(*text));
  notePanel_->setTitle(QString("Victory No. %1: %2").arg(n).arg(victories_->item(row)->text()));
  notePanel_->show();
  notePanel_->raise();
  statusBar_->raise();  // a hint stays readable over the panel
}

void CampaignsScreen::saveVictoryNote() {
  saveSlotText(s_, victoryNoteFile(s_.currentSlot, noteNumber_), us(noteText_->toPlainText()));
}

}  // namespace bv
