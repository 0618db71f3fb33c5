/*
 * Drives the real prompter: progress text on labels and window titles, message boxes, and the
 * progress dialog. The box tests arm onNextModal before the blocking ask() or inform(), copy what
 * the box shows into locals, click a button and compare once the call has returned. The progress
 * tests step a ProgressTask and look for the dialog among the top-level widgets.
 */
#include "ui/qt/QtPrompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>
#include <thread>

#include "support/qt/Widgets.h"

namespace bv {
namespace {

// Scopes nest, and the end of each brings back the text that stood before it. The summary goes
// from its own line to "Getting Campaign Info", to "Converting dates", and back the same way.
TEST(QtPrompter, ProgressShowsOnEveryTargetAndRestoresIt) {
  QtPrompter p;
  QWidget window;
  window.setWindowTitle("Red Baron II Brevant  1.1");
  QLabel summary("1: 12/09/1916 ...");
  auto gone = std::make_unique<QLabel>("closed screen");
  p.addSummaryLine(&summary);
  // Being registered twice must not spoil the restore: the last checks want the original line
  // back, not a progress text.
  p.addSummaryLine(&summary);  // a screen opened twice
  p.addSummaryLine(gone.get());
  p.addCaption(&window);
  {
    ProgressScope outer(p, "Getting Campaign Info");
    EXPECT_EQ(summary.text(), "Getting Campaign Info");
    EXPECT_EQ(window.windowTitle(), "Getting Campaign Info");
    // The inner scope and both restores run after this label is deleted, so the prompter must not
    // write through its old pointer.
    gone.reset();  // a target closed while the work runs
    {
      ProgressScope inner(p, "Converting dates");
      EXPECT_EQ(summary.text(), "Converting dates");
    }
    EXPECT_EQ(summary.text(), "Getting Campaign Info");
  }
  EXPECT_EQ(summary.text(), "1: 12/09/1916 ...");
  EXPECT_EQ(window.windowTitle(), "Red Baron II Brevant  1.1");
}

TEST(QtPrompter, SummaryShowsNoNul) {
  QtPrompter p;
  QLabel summary;
  p.addSummaryLine(&summary);
  // The explicit length keeps the NUL inside the string, where a bare literal would end at it: 7
  // characters, the NUL, then 11 more make 19.
  p.setSummary(std::string("Jasta 2\0, Flanders ", 19));
  EXPECT_EQ(summary.text(), "Jasta 2, Flanders ");
}

// The boxes the user really sees: the answer is the button clicked, and the box
// carries the texts and the icon of its kind.
TEST(QtPrompterBoxes, AskAnswersWithTheButtonClicked) {
  struct Row {
    QMessageBox::StandardButton click;
    bool expected;
  };
  for (Row row : {Row{QMessageBox::Yes, true}, Row{QMessageBox::No, false}}) {
    QtPrompter p;
    QString title, text, details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Both buttons belong to the box, which may be gone when ask() returns, so afterwards the
    // pointers are only compared and never followed.
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;
    test::onNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      details = box->detailedText();
      icon = box->icon();
      defaultButton = box->defaultButton();
      noButton = box->button(QMessageBox::No);
      box->button(row.click)->click();
    });
    bool answer = p.ask("Remove Jasta 2?", "Remove Patch", "..\\data\\x.dat: deleted");
    EXPECT_EQ(answer, row.expected) << "clicked " << (row.expected ? "Yes" : "No");
    EXPECT_EQ(title, "Remove Patch");
    EXPECT_EQ(text, "Remove Jasta 2?");
    EXPECT_EQ(details, "..\\data\\x.dat: deleted");
    EXPECT_EQ(icon, QMessageBox::Question);
    // With No as the default, pressing Enter without reading does not agree to the removal.
    EXPECT_EQ(defaultButton, noButton);
  }
}

TEST(QtPrompterBoxes, InformShowsTheTextUnderItsTitleOrTheProgramsTitle) {
  struct Row {
    std::string title;
    QString shown;
  };
  for (const Row& row : {Row{"Backup Files", "Backup Files"}, Row{"", QString::fromUtf8(kProgramTitle)}}) {
    QtPrompter p;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onlyOk = false;
    test::onNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      onlyOk = box->buttons().size() == 1 && box->button(QMessageBox::Ok);
      box->button(QMessageBox::Ok)->click();
    });
    // The accented letter arrives intact only if the prompter reads the string as UTF-8.
    p.inform("Médaille Militaire", row.title);
    EXPECT_EQ(title, row.shown);
    EXPECT_EQ(text, QString::fromUtf8("Médaille Militaire"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_TRUE(onlyOk);
  }
}

// Hidden widgets are searched too, so null means that there is no such dialog, not merely that it
// is out of sight.
QWidget* progressDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "progressDialog") return w;
  return nullptr;
}

TEST(QtPrompterProgress, ShortWorkShowsNoDialog) {
  QtPrompter p;
  {
    ProgressTask task(p, "Adding the patch P", ProgressTask::Cancel::Offered);
    // The default delay applies here, so the test relies on a hundred bare steps taking less time
    // than that.
    for (std::size_t i = 0; i < 100; ++i) EXPECT_FALSE(task.step(i, 100));
    EXPECT_EQ(progressDialog(), nullptr);
  }
  EXPECT_EQ(progressDialog(), nullptr);
}

// Work that runs past the delay shows the dialog; Escape and the frame's close
// button cancel only where Cancel is offered, and the dialog goes with the work.
TEST(QtPrompterProgress, LongWorkShowsItsFilesDoneAndCancelsOnlyWhereOffered) {
  for (bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "Cancel offered" : "no Cancel");
    QtPrompter p;
    p.setProgressDelay(30);
    QWidget screen;
    screen.show();
    {
      ProgressTask task(p, "Adding the patch P",
                        offered ? ProgressTask::Cancel::Offered : ProgressTask::Cancel::NotOffered);
      std::size_t done = 0;
      const auto start = std::chrono::steady_clock::now();
      // The dialog is looked for after each step. Up to 200 steps with 2 ms sleeps allow at least
      // 400 ms, well past the 30 ms delay, before the test gives up.
      while (!progressDialog() && done < 200) {
        task.step(done++, 1000);
        if (!progressDialog()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      const auto shownAfter = std::chrono::steady_clock::now() - start;
      QWidget* dialog = progressDialog();
      ASSERT_NE(dialog, nullptr) << "no dialog after " << done << " steps";
      EXPECT_GE(shownAfter, std::chrono::milliseconds(30)) << "shown before the delay";
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      // The bar is read straight after this step with no wait for events, so step() itself must
      // bring the text up to date.
      task.step(done, 1000);
      auto* bar = test::need<QProgressBar>(dialog, "progressBar");
      EXPECT_EQ(bar->text(), QString("%1 of 1000").arg(done));
      EXPECT_EQ(test::need<QLabel>(dialog, "progressText")->text(), "Adding the patch P");
      // The button has to exist in both rounds, or need() ends the test; isVisibleTo then tells
      // whether it would show along with the dialog.
      EXPECT_EQ(test::need<QPushButton>(dialog, "progressCancel")->isVisibleTo(dialog), offered);

      // Neither the key nor close() may take the dialog down. At most they ask for a cancel, which
      // the next step() reports.
      QTest::keyClick(dialog, Qt::Key_Escape);
      dialog->close();
      EXPECT_TRUE(dialog->isVisible()) << "the dialog left while the work runs";
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      EXPECT_EQ(task.step(done + 1, 1000), offered);
      EXPECT_EQ(task.cancelled(), offered);
    }
    EXPECT_EQ(progressDialog(), nullptr);
  }
}

// A prompter that answers every step with a cancel cannot stop work that offers none.
TEST(QtPrompterProgress, WorkWithoutCancelIsNeverCancelled) {
  struct AlwaysCancel : QtPrompter {
    bool stepTask(std::size_t, std::size_t) override { return true; }
  } p;
  // The prompter answers cancel to both tasks. Without a Cancel argument the task drops that
  // answer; with Cancel offered it returns it and remembers it.
  ProgressTask kept(p, "Removing the patch P");
  EXPECT_FALSE(kept.step(0, 2));
  EXPECT_FALSE(kept.cancelled());
  ProgressTask undoable(p, "Adding the patch P", ProgressTask::Cancel::Offered);
  EXPECT_TRUE(undoable.step(0, 2));
  EXPECT_TRUE(undoable.cancelled());
}


// A patch or file name that looks like markup is shown as the characters it is,
// in the question and in the information box alike.
TEST(QtPrompterBoxes, TextsFromFilesAreShownAsPlainText) {
  // The third name holds an entity as well as a tag: drawn as rich text it would read "a & b"
  // above "c".
  for (const char* name : {"<b>x", "<font size=1>tiny", "a &amp; b<br>c"}) {
    for (bool asking : {false, true}) {
      QtPrompter p;
      // Starts at a value that the check below rejects, so a callback that never ran cannot pass
      // for plain text.
      Qt::TextFormat format = Qt::AutoText;
      QString shown;
      test::onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        // The label that draws the text, whatever the box reports.
        for (auto* l : box->findChildren<QLabel*>())
          if (l->text() == box->text()) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << name;
            shown = l->text();
          }
        box->button(asking ? QMessageBox::No : QMessageBox::Ok)->click();
      });
      const std::string text = std::string("Add ") + name + "?";
      if (asking)
        p.ask(text, "Add Patch", name);
      else
        p.inform(text);
      EXPECT_EQ(format, Qt::PlainText) << name;
      EXPECT_EQ(shown, QString::fromStdString(text)) << name;
    }
  }
}

}  // namespace
}  // namespace bv
