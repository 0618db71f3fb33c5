/*
 * Shows a window of fixed size that reads a list from the game's files, creates index files and
 * saves the list as text. The buttons call readList, create and saveText, which leave the file
 * work to functions outside the window and show the outcome in one of two list boxes or a message.
 * The left box is also the data: saving takes its lines, not the files.
 */
#include "patches/qt/FileCreatorWindow.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>

#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/FileCreator.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Widgets.h"

namespace bv {

FileCreatorWindow::FileCreatorWindow(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("FileCreatorWindow");
  setWindowTitle("UOP File Creator");
  setFixedSize(600, 430);
  setFont(QFont("Arial", 9));

  // Ties each button to the method it calls, so a new one needs only a row in the table below.
  struct Button {
    const char* name;
    const char* caption;
    QRect at;
    void (FileCreatorWindow::*act)();
  };
  const Button buttons[] = {
      {"Command1", "Read Squadron.dat, Pilots.dat", {10, 10, 280, 30}, &FileCreatorWindow::readList},
      {"Command2", "Create Planesq.dat, Filelist.dat, and Except.dat", {300, 10, 290, 30}, &FileCreatorWindow::create},
      {"Command3", "Save as Text", {10, 390, 140, 30}, &FileCreatorWindow::saveText},
  };
  for (const auto& b : buttons) {
    auto* w = child<QPushButton>(this, b.name, b.at, b.caption);
    connect(w, &QPushButton::clicked, this, b.act);
  }
  // Kept out of the table because QWidget::close returns bool and does not fit the act pointer.
  exitButton_ = child<QPushButton>(this, "Command4", {450, 390, 140, 30}, "Exit");
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);

  read_ = child<QListWidget>(this, "List1", {10, 50, 280, 330});
  read_->setAccessibleName("Read list");
  log_ = child<QListWidget>(this, "List2", {300, 50, 290, 330});
  log_->setAccessibleName("Creation log");
  setLeavingButtons(this, {exitButton_});
  giveAccessKeys(this);
  QFont mono("Courier New", 9);
  // If Courier New is missing, the hint makes Qt look for another typewriter face, so text aligned
  // by columns in the log still lines up.
  mono.setStyleHint(QFont::TypeWriter);
  log_->setFont(mono);
}

void FileCreatorWindow::open() {
  show();
  s_.prompter.inform(kFileCreatorWelcome);
  // The message may have gone up over the main menu, which then took the focus back.
  raise();
  activateWindow();
}

// Lines are added below those already in the box, and saveText later takes them all.
void FileCreatorWindow::readList() {
  for (const auto& line : readReadList(s_.fs)) read_->addItem(qs(line));
}

// The log is emptied first, so it shows the latest run alone; its lines appear together once
// createIndexFiles has returned.
void FileCreatorWindow::create() {
  log_->clear();
  for (const auto& line : createIndexFiles(s_, s_.campaignState())) log_->addItem(qs(line));
}

// Saves what the box holds at this moment; if nothing has been read, an empty list is passed on.
void FileCreatorWindow::saveText() {
  std::vector<std::string> lines;
  for (int i = 0; i < read_->count(); ++i) lines.push_back(us(read_->item(i)->text()));
  FsResult r = saveReadList(s_.fs, lines);
  s_.prompter.inform(r ? readListSavedMessage(s_.fs) : "Could not save the list: " + r.message);
}

}  // namespace bv
