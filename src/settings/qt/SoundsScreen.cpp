#include "settings/qt/SoundsScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "settings/SettingsHelp.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

namespace {
constexpr int kWidth = 820, kHeight = 610;
constexpr int kColumns = 3, kRows = 20, kColumnWidth = 262, kRowHeight = 24;
}  // namespace

SoundsScreen::SoundsScreen(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("SoundsScreen");
  setWindowTitle("Red Baron II Brevant - Simulator Sound Files");
  setFixedSize(kWidth, kHeight);
  setFont(QFont("Arial", 9));

  frame_ = new QGroupBox("Simulator Sound Files", this);
  frame_->setObjectName("Frame1");
  frame_->setGeometry(8, 8, kWidth - 16, 24 + kRows * kRowHeight + 8);
  frame_->setMouseTracking(true);
  frame_->installEventFilter(this);
  names_.resize(kSoundBoxes);
  for (std::size_t i = 0; i < kSoundBoxes; ++i) {
    auto* box = new QCheckBox(kUnnamedCaption, frame_);
    box->setObjectName(QString("Check1(%1)").arg(i));
    int col = static_cast<int>(i) / kRows, row = static_cast<int>(i) % kRows;
    box->setGeometry(12 + col * kColumnWidth, 24 + row * kRowHeight, kColumnWidth - 8, 22);
    box->installEventFilter(this);
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) { boxToggled(i, on); });
    boxes_.push_back(box);
  }

  fileName_ = new QLabel(this);
  fileName_->setObjectName("Label1");
  fileName_->setGeometry(16, kHeight - 64, 300, 22);
  QFont bold = fileName_->font();
  bold.setBold(true);
  fileName_->setFont(bold);

  auto button = [this](const char* caption, const char* name, int x) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(x, kHeight - 42, 110, 30);
    return b;
  };
  connect(button("Main Menu", "Command1", kWidth - 354), &QPushButton::clicked, this, &SoundsScreen::backToMenu);
  connect(button("&Clear All", "Command2", kWidth - 236), &QPushButton::clicked, this, &SoundsScreen::clearAll);
  connect(button("Help", "Command10", kWidth - 118), &QPushButton::clicked, this,
          [this] { showHelp(this, qs(soundsHelp())); });
}

void SoundsScreen::open() {
  show();
  fill();
  if (app_.mainWindow) app_.mainWindow->hide();
}

void SoundsScreen::fill() {
  auto list = readSoundList(app_.session.fs);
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

void SoundsScreen::boxToggled(std::size_t i, bool on) {
  Session& s = app_.session;
  const std::string& name = names_[i];
  if (!on) {
    unmuteSound(s.fs, name);
    s.prompter.inform("audible");
    return;
  }
  if (name.empty()) return;  // a box without a sound
  FsResult r = muteSound(s.fs, name);
  if (r) return;
  auto path = mutedCopyPath(name);
  std::string failure = path ? name + ".wav (" + s.fs.nativePath(*path) + "): " + r.message
                             : "\"" + name + "\" in sounds.txt is not a plain file name";
  if (filling_)
    fillFailures_.push_back(failure);
  else
    s.prompter.inform("The sound could not be muted: " + failure);
}

void SoundsScreen::clearAll() {
  for (auto* box : boxes_) box->setChecked(false);
}

void SoundsScreen::backToMenu() {
  std::vector<SoundBox> list(kSoundBoxes);
  for (std::size_t i = 0; i < kSoundBoxes; ++i)
    list[i] = {names_[i], boxes_[i]->isChecked(), us(boxes_[i]->text())};
  FsResult r = writeSoundList(app_.session.fs, list);
  if (!r) {
    // Stay, so the marks are not lost with the screen.
    app_.session.prompter.inform("Could not write " + app_.session.fs.nativePath(kSoundsFile) + ": " + r.message);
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
  if (!leaving_) emit endProgram();
}

}  // namespace bv
