// A large Add as the player sees it: the question box answered, then the progress
// dialog over the screen, repainted with the files done while the copies run, and
// Cancel putting every game file back.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "patches/PatchManager.h"
#include "patches/qt/PatchesScreen.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "patches/PatchesFixture.h"
#include "support/qt/Widgets.h"

namespace bv::test {
namespace {

constexpr int kFiles = 3000;

// Watches the progress dialog while the work runs (timers wait for its end, so a
// filter on every event is how a test sees it): counts the paints of its bar with
// the value each showed, and asks for Cancel once `cancelAfterPaints` have been seen.
class DialogWatch : public QObject {
 public:
  explicit DialogWatch(int cancelAfterPaints) : cancelAfter_(cancelAfterPaints) {
    qApp->installEventFilter(this);
  }
  ~DialogWatch() override { qApp->removeEventFilter(this); }

  std::vector<int> paintedValues;
  bool modal = false;  // application-modal and active: no other window takes input

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || o->objectName() != "progressBar") return false;
    auto* bar = static_cast<QProgressBar*>(o);
    paintedValues.push_back(bar->value());
    QWidget* dialog = bar->window();
    modal = dialog->isModal() && dialog->windowModality() == Qt::ApplicationModal &&
            QApplication::activeModalWidget() == dialog;
    if (static_cast<int>(paintedValues.size()) == cancelAfter_) {
      // As the player does: a click on Cancel, delivered by the loop that paints.
      auto* cancel = dialog->findChild<QPushButton*>("progressCancel");
      EXPECT_NE(cancel, nullptr);
      if (cancel)
        QMetaObject::invokeMethod(
            cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  int cancelAfter_;
};

class AddProgress : public ::testing::Test {
 protected:
  AddProgress() {
    // A third of the pack replaces game files, the rest is new to the game. Written
    // straight into the folders: a game-path write per file looks each folder up again.
    const char* folders[] = {"simpatch", "shellpat"};
    for (const char* f : folders) {
      std::filesystem::create_directories(g.programDir() / "patches" / "BIG" / f);
      std::filesystem::create_directories(g.gameDir() / "data" / f);
    }
    for (int i = 0; i < kFiles; ++i) {
      std::string name = "f" + std::to_string(i) + ".dat";
      std::ofstream(g.programDir() / "patches" / "BIG" / folders[i % 2] / name) << "patch " << i;
      if (i % 3 == 0) std::ofstream(g.gameDir() / "data" / folders[i % 2] / name) << "game " << i;
    }
    // Every Add attempt, even one answered No, sets the last transfer date to 0; it
    // is 0 already, so the folder can be compared byte for byte.
    g.write("lastdate.txt", " 0 \r\n");
    session.prefs.backupsPerformed = true;
    qtPrompter.setProgressDelay(0);
  }

  // Opens the screen (which lays out an empty ptchlist.txt where there is none).
  void openScreen() {
    screen = std::make_unique<PatchesScreen>(app);
    screen->show();
  }
  // Picks BIG and clicks Add, answering its question with Yes.
  void addBig() {
    auto* available = need<QListWidget>(screen.get(), "List1");
    auto found = available->findItems("BIG", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, available->visualItemRect(found[0]).center());
    onNextModal([](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_TRUE(box && box->button(QMessageBox::Yes)) << "not the Add question";
      box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  }

  PatchesGame g;
  QtPrompter qtPrompter;
  Session session{g.fs, qtPrompter, g.launcher};
  AppContext app{session, qtPrompter};
  std::unique_ptr<PatchesScreen> screen;
};

TEST_F(AddProgress, DialogIsRepaintedWithTheFilesDoneAndCancelPutsTheGameBack) {
  openScreen();
  const auto before = g.snapshot();
  DialogWatch watch(3);
  addBig();

  ASSERT_GE(watch.paintedValues.size(), 3u) << "the progress dialog was not repainted while the copies ran";
  EXPECT_TRUE(std::is_sorted(watch.paintedValues.begin(), watch.paintedValues.end()));
  EXPECT_LT(watch.paintedValues.front(), watch.paintedValues.back()) << "the files done never moved on";
  EXPECT_LT(watch.paintedValues.back(), kFiles) << "cancelled only after the last copy";
  EXPECT_TRUE(watch.modal) << "other windows could act while the work ran";

  EXPECT_EQ(changedPaths(before, g.snapshot()), std::set<std::string>{}) << "Cancel left the game folder changed";
  EXPECT_EQ(g.readText("ptchlist.txt"), "");
  EXPECT_EQ(need<QListWidget>(screen.get(), "List2")->count(), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress dialog is still open";
  EXPECT_EQ(screen->findChild<QWidget*>("progressDialog"), nullptr);
}

TEST_F(AddProgress, WithoutCancelThePatchIsAddedWhole) {
  openScreen();
  DialogWatch watch(0);
  addBig();
  ASSERT_FALSE(watch.paintedValues.empty());
  EXPECT_GT(watch.paintedValues.back(), 0);
  EXPECT_EQ(g.readText("ptchlist.txt"), "BIG\r\n");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\f2999.dat"), "patch 2999");
  EXPECT_EQ(g.readText("..\\data\\simpatch\\f0.dat"), "patch 0");
}

}  // namespace
}  // namespace bv::test
