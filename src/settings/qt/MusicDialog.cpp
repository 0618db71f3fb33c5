/*
 * Builds a fixed-size modal dialog with one radio button per music source and carries out the
 * choice. The constructor asks which sources are available and disables the other buttons. ok()
 * turns the checked button back into its source, hands that to installShellMusic and closes the
 * dialog as accepted. The index is the only link between a button and its source, so options_ and
 * musicSources() must keep the same order.
 */
#include "settings/qt/MusicDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/GameFs.h"
#include "core/Session.h"
#include "settings/SettingsHelp.h"
#include "settings/ShellMusic.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

MusicDialog::MusicDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("MusicDialog");
  setWindowTitle("Music Source");
  setModal(true);
  setFixedSize(360, 250);
  setFont(QFont("Arial", 9));

  auto* frame = child<QGroupBox>(this, "Frame1", {10, 10, 210, 172}, "Select a Music Source");
  const auto available = availableMusicSources(app.session.fs);
  // musicSources() must have at least as many entries as options_. Rows are 28 apart: the fifth
  // starts at 26 + 4 * 28 = 138 and ends at 162, inside the frame's 172.
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const auto& info = musicSources()[i];
    auto* o = child<QRadioButton>(frame, info.option, {16, 26 + static_cast<int>(i) * 28, 180, 24}, info.caption);
    o->setEnabled(std::find(available.begin(), available.end(), info.source) != available.end());
    options_[i] = o;
  }

  auto* note = child<QLabel>(this, "Label1", {10, 190, 340, 50},
                             "Note: To avoid file access conflicts please exit Red Baron before pressing \"OK\"");
  note->setWordWrap(true);

  auto button = [this](const char* caption, const char* name, int y) {
    return child<QPushButton>(this, name, {236, y, 110, 30}, caption);
  };
  auto* okButton = button("OK", "Command9", 18);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &MusicDialog::ok);
  connect(button("Help", "Command1", 58), &QPushButton::clicked, this,
          [this] { showHelpFile(this, app_.session.fs, kMusicHelpFile); });
  connect(button("Cancel", "Command2", 98), &QPushButton::clicked, this, &QDialog::reject);
  giveAccessKeys(this);
}

void MusicDialog::ok() {
  // Stays empty when no button is checked; installShellMusic is then still called, with no source.
  std::optional<MusicSource> choice;
  for (std::size_t i = 0; i < options_.size(); ++i)
    if (options_[i]->isChecked()) choice = musicSources()[i].source;
  // The caption "Copying Files" goes onto this dialog while the files are copied.
  app_.prompter.addCaption(this);
  installShellMusic(app_.session, choice);
  accept();
}

}  // namespace bv
