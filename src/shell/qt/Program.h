#pragma once
// bv11 put together: the file layer, the seams, the session with its history and
// journal, the main window and every area's wiring and resumers. main() adds the
// game folder's lock and the event loop; the start-up and memory benchmarks use
// the very same program.

#include <QString>

#include "core/GameFs.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/QtPlayerLauncher.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

class Program {
 public:
  explicit Program(const QString& programFolder);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The history opened, what the last run left unfinished resumed, the game's last
  // log kept, and the main menu shown.
  void start();

  AppContext& app() { return app_; }
  MainWindow& mainWindow() { return mainWindow_; }

 private:
  GameFs fs_;
  QtPrompter prompter_;
  QtPlayerLauncher player_;
  Session session_;
  SlotHistory history_;
  AppContext app_;
  MainWindow mainWindow_;
};

}  // namespace bv
