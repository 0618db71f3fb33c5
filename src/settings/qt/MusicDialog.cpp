#include "settings/qt/MusicDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/GameFs.h"
#include "core/Session.h"
#include "settings/SettingsHelp.h"
#include "settings/ShellMusic.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

MusicDialog::MusicDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("MusicDialog");
  setWindowTitle("Music Source");
  setModal(true);
  setFixedSize(360, 250);
  setFont(QFont("Arial", 9));

  auto* frame = new QGroupBox("Select a Music Source", this);
  frame->setObjectName("Frame1");
  frame->setGeometry(10, 10, 210, 172);
  const auto available = availableMusicSources(app.session.fs);
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const auto& info = musicSources()[i];
    auto* o = new QRadioButton(info.caption, frame);
    o->setObjectName(info.option);
    o->setGeometry(16, 26 + static_cast<int>(i) * 28, 180, 24);
    o->setEnabled(std::find(available.begin(), available.end(), info.source) != available.end());
    options_[i] = o;
  }

  auto* note = new QLabel("Note: To avoid file access conflicts please exit Red Baron before pressing \"OK\"", this);
  note->setObjectName("Label1");
  note->setWordWrap(true);
  note->setGeometry(10, 190, 340, 50);

  auto button = [this](const char* caption, const char* name, int y) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(236, y, 110, 30);
    return b;
  };
  auto* okButton = button("OK", "Command9", 18);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &MusicDialog::ok);
  connect(button("Help", "Command1", 58), &QPushButton::clicked, this,
          [this] { showHelp(this, qs(musicHelp(app_.session.fs.programFolder().string()))); });
  connect(button("Cancel", "Command2", 98), &QPushButton::clicked, this, &QDialog::reject);
}

void MusicDialog::ok() {
  std::optional<MusicSource> choice;
  for (std::size_t i = 0; i < options_.size(); ++i)
    if (options_[i]->isChecked()) choice = musicSources()[i].source;
  // The caption "Copying Files" goes onto this dialog while the files are copied.
  app_.prompter.addCaption(this);
  installShellMusic(app_.session, choice);
  accept();
}

}  // namespace bv
