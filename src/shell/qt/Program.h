#pragma once
// bv11 put together: the file layer, the seams, the session with its history and
// journal, the main window and every area's wiring and resumers. main() adds the
// game folder's lock and the event loop; the start-up and memory benchmarks use
// the very same program.

#include <QString>
#include <functional>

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

  // Shows the main menu, and once it has been painted opens the history, resumes what
  // the last run left unfinished and keeps the game's last log; then calls `started`.
  // Until then the menu takes no click or key.
  void start(std::function<void()> started = {});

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
