#include "settings/qt/SoundsScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "settings/SettingsHelp.h"
#include "settings/SoundMute.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/ScreenPage.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kWidth = 820, kHeight = 610;
constexpr int kColumns = 3, kRows = 20, kColumnWidth = 262, kRowHeight = 24;
}  // namespace

SoundsScreen::SoundsScreen(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("SoundsScreen");
  setWindowTitle("Red Baron II Brevant - Simulator Sound Files");
  setFont(QFont("Arial", 9));
  // Where the screen has less room (a large scale factor) the page scrolls.
  QWidget* page = screenPage(this, {kWidth, kHeight}, app.mainWindow, "Sounds");

  frame_ = child<QGroupBox>(page, "Frame1", {8, 8, kWidth - 16, 24 + kRows * kRowHeight + 8},
                            "Simulator Sound Files");
  frame_->setMouseTracking(true);
  frame_->installEventFilter(this);
  names_.resize(kSoundBoxes);
  for (std::size_t i = 0; i < kSoundBoxes; ++i) {
    int col = static_cast<int>(i) / kRows, row = static_cast<int>(i) % kRows;
    QByteArray name = QString("Check1(%1)").arg(i).toLatin1();
    auto* box = child<QCheckBox>(frame_, name.constData(),
                                 {12 + col * kColumnWidth, 24 + row * kRowHeight, kColumnWidth - 8, 22},
                                 kUnnamedCaption);
    box->installEventFilter(this);
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) { boxToggled(i, on); });
    boxes_.push_back(box);
  }

  fileName_ = child<QLabel>(page, "Label1", {16, kHeight - 64, 300, 22});
  QFont bold = fileName_->font();
  bold.setBold(true);
  fileName_->setFont(bold);

  auto button = [page](const char* caption, const char* name, int x) {
    return child<QPushButton>(page, name, {x, kHeight - 42, 110, 30}, caption);
  };
  mainMenuButton_ = button("Main Menu", "Command1", kWidth - 354);
  connect(mainMenuButton_, &QPushButton::clicked, this, &SoundsScreen::backToMenu);
  setLeavingButtons(this, {mainMenuButton_});
  connect(button("&Clear All", "Command2", kWidth - 236), &QPushButton::clicked, this, &SoundsScreen::clearAll);
  connect(button("Help", "Command10", kWidth - 118), &QPushButton::clicked, this,
          [this] { showHelpFile(this, app_.session.fs, kSoundsHelpFile); });
  giveAccessKeys(this);
}

void SoundsScreen::open() {
  show();
  fill();
  if (app_.mainWindow) app_.mainWindow->hide();
}

void SoundsScreen::fill() {
  SoundListFile file = loadSoundList(app_.session.fs);
  const auto& list = file.boxes;
  // Never shown empty and then saved over: "Main Menu" leaves such a file alone.
  keepSoundsFile_ = !file.problem.empty();
  if (keepSoundsFile_)
    app_.session.prompter.inform("The sounds in " + app_.session.fs.nativePath(kSoundsFile) +
                                 " are not shown, and this screen leaves that file as it is: " + file.problem + ".");
  filling_ = true;
  for (std::size_t i = 0; i < kSoundBoxes; ++i) {
    names_[i] = list[i].name;
    boxes_[i]->setText(qs(list[i].caption));
    // A tick from the file mutes again, in case the copy has gone.
    boxes_[i]->setChecked(list[i].muted);
  }
  filling_ = false;
  if (!fillFailures_.empty()) {
    std::string text = "These sounds could not be muted:";
    for (const auto& f : fillFailures_) text += "\n" + f;
    fillFailures_.clear();
    app_.session.prompter.inform(text);
  }
}

void SoundsScreen::setQuietly(std::size_t i, bool on) {
  QSignalBlocker quiet(boxes_[i]);
  boxes_[i]->setChecked(on);
}

void SoundsScreen::boxToggled(std::size_t i, bool on) {
  Session& s = app_.session;
  const std::string& name = names_[i];
  const std::string file = std::string(unpaddedName(name)) + ".wav";
  if (!on) {
    UnmuteResult r = unmuteSound(s, name);
    if (r || r.outcome == UnmuteResult::Outcome::NotPlainName) {
      saveMarksQuietly();
      s.prompter.inform("audible");
      return;
    }
    if (r.outcome == UnmuteResult::Outcome::NotStarted) {  // told already
      setQuietly(i, true);
      return;
    }
    setQuietly(i, true);  // the sound is still muted
    s.prompter.inform("The sound stays muted: " + file + ": " + r.message);
    return;
  }
  MuteResult r = muteSound(s, name);
  if (r) {
    saveMarksQuietly();
    return;
  }
  if (r.outcome == MuteResult::Outcome::NotStarted) {  // told already
    setQuietly(i, false);
    return;
  }
  // Not muted: the box says so, and the file there is as it was.
  if (r.outcome == MuteResult::Outcome::NotKeptAside) setQuietly(i, false);
  std::string failure = r.outcome == MuteResult::Outcome::NotPlainName
                            ? "\"" + printableName(name) + "\" in sounds.txt is not a plain file name"
                            : file + " (" + s.fs.nativePath(mutedCopyPath(name).value_or(file)) + "): " + r.message;
  if (filling_)
    fillFailures_.push_back(failure);
  else
    s.prompter.inform("The sound could not be muted: " + failure);
}

void SoundsScreen::clearAll() {
  for (auto* box : boxes_) box->setChecked(false);
}

FsResult SoundsScreen::saveMarks() {
  if (keepSoundsFile_) return FsResult::success();
  std::vector<SoundBox> list(kSoundBoxes);
  for (std::size_t i = 0; i < kSoundBoxes; ++i)
    list[i] = {names_[i], boxes_[i]->isChecked(), us(boxes_[i]->text())};
  return writeSoundList(app_.session.fs, list);
}

void SoundsScreen::saveMarksQuietly() {
  // While the boxes are filled from the file, the file already says so. A failure is
  // told by "Main Menu", which writes again.
  if (!filling_) (void)saveMarks();
}

void SoundsScreen::backToMenu() {
  FsResult r = saveMarks();
  if (!r) {
    // Stay, so the marks are not lost with the screen.
    app_.session.prompter.inform("The marks were not saved: " + app_.session.fs.nativePath(kSoundsFile) + ": " +
                                 r.message + ". Make it writable and press Main Menu again.");
    return;
  }
  leaving_ = true;
  if (app_.mainWindow) app_.mainWindow->show();
  close();
}

void SoundsScreen::showFileName(QObject* over) {
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    if (over == boxes_[i]) {
      fileName_->setText(qs(names_[i] + ".wav"));
      return;
    }
  fileName_->clear();
}

bool SoundsScreen::eventFilter(QObject* watched, QEvent* e) {
  // Moves over a box reach the frame too (the boxes do not track the mouse), so the
  // frame asks which child is under the pointer.
  if (watched == frame_ && e->type() == QEvent::MouseMove)
    showFileName(frame_->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
  else if (e->type() == QEvent::Enter && watched != frame_)
    showFileName(watched);
  return QWidget::eventFilter(watched, e);
}

void SoundsScreen::closeEvent(QCloseEvent* e) {
  e->accept();
  if (leaving_) return;
  // Every way out keeps the marks: a mute without its tick would be stranded.
  if (FsResult r = saveMarks(); !r)
    app_.session.prompter.inform("The marks were not saved: " + app_.session.fs.nativePath(kSoundsFile) + ": " +
                                 r.message + ".");
  emit endProgram();
}

}  // namespace bv
