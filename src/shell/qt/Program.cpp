#include "shell/qt/Program.h"

#include <QApplication>
#include <QGuiApplication>

#include "core/OperationJournal.h"
#include "operations/Resumers.h"
#include "shell/qt/AfterFirstPaint.h"
#include "shell/Startup.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/WindowPlacement.h"

namespace bv {

Program::Program(const QString& programFolder)
    : fs_(programFolder.toStdString()),
      session_(fs_, prompter_, player_),
      history_(session_),
      app_(session_, prompter_),
      mainWindow_(app_) {
  // The desktop matches the window to its menu entry (bv11.desktop) by this name.
  QGuiApplication::setDesktopFileName("bv11");
  session_.history = &history_;
  // Every journaled operation that changes a slot keeps the slot in the history as
  // its record is written.
  session_.journal.beforeBegin = historySnapshot;

  app_.mainWindow = &mainWindow_;
  prompter_.addCaption(&mainWindow_);
  prompter_.setDialogParent(&mainWindow_);

  wireCampaign(app_);
  wireModify(app_);
  wirePatches(app_);
  wireDebrief(app_);
  wireSettings(app_);
  wireLogbook(app_);

  // Start-up resumes what the last run left unfinished; each operation brings its own.
  registerResumers(session_.journal);
}

void Program::start(std::function<void()> started) {
  // None of this shows on the menu, so the player sees it before the store, the folders
  // and the journal are gone through.
  afterFirstPaint(mainWindow_, [this, started = std::move(started)] {
    // The window system reads every icon size it is offered as the icon is set: the
    // window goes up without it and takes it a moment later, as do all windows after.
    QApplication::setWindowIcon(programIcon(fs_));
    // Open before start-up: a Restore or Bring Back found unfinished takes its files
    // from the store.
    history_.open();
    startUp(session_);
    // The game's last log into the logbook, now that its store is open.
    app_.lookForMission();
    if (started) started();
  });
  placeFirstWindow(&mainWindow_);
  mainWindow_.show();
}

}  // namespace bv
