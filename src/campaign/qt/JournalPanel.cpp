#include "campaign/qt/JournalPanel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "campaign/CombatReport.h"
#include "campaign/Journal.h"
#include "campaign/qt/CampaignListPage.h"
#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "ui/qt/FocusStyle.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr const char* kBindingPicture = "binding.bmp";
}  // namespace

JournalPanel::JournalPanel(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("journalPanel");
  appendReport_ = campaignsButton(this, "Command14", 320, "Append Report");
  save_ = campaignsButton(this, "Command15", 352, "Save");
  save_->setCursor(Qt::ArrowCursor);
  close_ = campaignsButton(this, "Command16", 384, "Close");

  margin_ = child<QLabel>(this, "Label5", {200, 32, 49, 369});
  margin_->setStyleSheet("background: white;");
  margin_->setCursor(Qt::ArrowCursor);
  text_ = child<QPlainTextEdit>(this, "Text1", {248, 32, 385, 369});
  text_->setAccessibleName("Journal");
  text_->setFont(QFont("Courier New", 10, QFont::Normal));
  plainTextFrame(text_, Qt::white, Qt::black);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->installEventFilter(this);
  text_->viewport()->setCursor(Qt::IBeamCursor);
  binding_ = child<QLabel>(this, "Picture2", {200, 400, 418, 47});
  // Held while its screen shows, also where the panel itself is hidden.
  holdPicturesWhileShown(
      window(), [this] { binding_->setPixmap(loadPicture(s_.fs, kBindingPicture, this)); },
      [this] { binding_->clear(); });
  sound_ = child<QCheckBox>(this, "Check1", {136, 392, 0, 0}, "Sound");
  sound_->setStyleSheet("QCheckBox { color: black; background: rgb(244, 233, 200); padding: 1px 3px; }");
  sound_->adjustSize();

  connect(appendReport_, &QPushButton::clicked, this, &JournalPanel::appendReport);
  connect(save_, &QPushButton::clicked, this, &JournalPanel::save);
  connect(close_, &QPushButton::clicked, this, &JournalPanel::close);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) saved_ = false;
  });
}

void JournalPanel::showText(const std::string& text) {
  // Filled once shown, so the text is laid out for the box's real size, from the top.
  loading_ = true;
  text_->setPlainText(qs(text));
  loading_ = false;
  text_->moveCursor(QTextCursor::Start);
  saved_ = true;
  text_->setFocus();
}

bool JournalPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Tab types a tab into the entry; Ctrl+Tab and Shift+Ctrl+Tab leave the text.
    bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (tab && (k->modifiers() & Qt::ControlModifier)) {
      bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
      focusNextPrevChild(!back);
      return true;
    }
    typed(k->key(), k->text());
  }
  return QWidget::eventFilter(watched, event);
}

void JournalPanel::typed(int key, const QString& text) {
  bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Only keys that type something count, as a typewriter would have it; Escape
  // leaves the journal.
  if (key == Qt::Key_Escape || (!enter && text.isEmpty())) return;
  saved_ = false;
  if (!sound_->isChecked()) return;
  JournalKey kind = enter ? JournalKey::Enter : text == " " ? JournalKey::Blank : JournalKey::Other;
  // A missing player is no reason to interrupt the typing.
  for (const auto& sound : typingSounds(kind)) s_.player.play(s_.fs.nativePath(sound));
}

void JournalPanel::save() {
  if (saveJournal(s_, s_.currentSlot, us(text_->toPlainText()))) saved_ = true;
}

bool JournalPanel::mayLeave() {
  return saved_ || s_.prompter.ask("Close without saving?", "Close Journal Entry");
}

void JournalPanel::close() {
  if (mayLeave()) emit closed();
}

void JournalPanel::appendReport() {
  saved_ = false;
  auto report = bv::appendReport(s_, s_.campaignState());
  emit campaignRead();
  if (!report) return;
  QTextCursor end(text_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(qs(*report));
  text_->setTextCursor(end);
}

}  // namespace bv
