/*
 * Lays out one pilot's record as an editor, filled from the view that editPilotView makes of it.
 * Small helpers create the captions, boxes, lists and buttons, and each field's caption becomes
 * the buddy of its control. The constructor connects no signals and keeps neither the pilot nor
 * the view, so edits live only in the widgets and go with the dialog.
 */
#include "campaign/qt/EditPilotDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "campaign/EditPilot.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
// labelCount is shared by the captions of one dialog and raised before use, so the order of the
// calls decides the names: a caption added in the middle renames those after it. A width of 0
// means the label is sized to its text.
QLabel* caption(QWidget* parent, int& labelCount, const std::string& text, int x, int y,
                int width = 0) {
  QByteArray name = QString("Label%1").arg(++labelCount).toLatin1();
  auto* l = child<QLabel>(parent, name.constData(), {x, y, width, 16}, qs(text));
  if (!width) l->adjustSize();
  return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, const std::string& text, QRect r) {
  auto* t = child<QLineEdit>(parent, name, r, qs(text));
  // Puts the cursor at the start, so a text longer than the box shows its beginning rather than
  // its end.
  t->setCursorPosition(0);
  return t;
}

QComboBox* dropDown(QWidget* parent, const char* name, const std::vector<std::string>& items,
                    const std::string& text, QRect r) {
  auto* c = child<QComboBox>(parent, name, r);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  for (const auto& i : items) c->addItem(qs(i));
  // Adding items selects the first one, so the selection is cleared before the text is set. The
  // text need not be among the items.
  c->setCurrentIndex(-1);
  c->setEditText(qs(text));
  return c;
}

QListWidget* list(QWidget* parent, const char* name, const std::vector<std::string>& lines,
                  QRect r, const std::string& accessibleName) {
  auto* l = child<QListWidget>(parent, name, r);
  for (const auto& line : lines) l->addItem(qs(line));
  // A list's name is its own, not its label's, for a screen reader.
  l->setAccessibleName(qs(accessibleName));
  return l;
}

void buttons(QWidget* parent, int first, int y) {
  const char* captions[] = {"Insert", "Edit", "Delete"};
  for (int i = 0; i < 3; ++i) {
    QByteArray name = QString("Command%1").arg(first + i).toLatin1();
    // The buttons are 23 high at steps of 24; with first 4 and y 272 they are Command4 to Command6
    // at 272, 296 and 320.
    child<QPushButton>(parent, name.constData(), {528, y + 24 * i, 81, 23}, captions[i]);
  }
}
}  // namespace

EditPilotDialog::EditPilotDialog(const RosterPilot& pilot, QWidget* parent) : QDialog(parent) {
  setObjectName("EditPilotDialog");
  setWindowTitle("Edit Pilot");
  setModal(true);
  setFont(QFont("Arial", 8));
  setFixedSize(633, 352);
  // The top two rows take Label1 to Label9, the attributes Label10 to Label14, then victories,
  // medals and transfers Label15 to Label17.
  int labels = 0;
  EditPilotView v = editPilotView(pilot);

  // Tab follows the order in which the controls are created, so the rows are built from left to
  // right and from top to bottom.
  caption(this, labels, "Rank", 24, 16)
      ->setBuddy(dropDown(this, "Combo1", v.rankItems, v.rank, QRect(24, 32, 89, 22)));
  caption(this, labels, "First Name", 128, 16)
      ->setBuddy(textBox(this, "Text1", v.firstName, QRect(128, 32, 153, 22)));
  caption(this, labels, "Last Name", 296, 16)
      ->setBuddy(textBox(this, "Text2", v.lastName, QRect(296, 32, 193, 22)));
  caption(this, labels, "Country", 504, 16)
      ->setBuddy(dropDown(this, "Combo2", v.countryItems, v.country, QRect(504, 32, 113, 22)));

  caption(this, labels, "Ace", 24, 72)
      ->setBuddy(dropDown(this, "Combo3", v.aceItems, "", QRect(24, 88, 65, 22)));
  caption(this, labels, "Pilot Status", 104, 72)
      ->setBuddy(dropDown(this, "Combo4", v.statusItems, v.status, QRect(104, 88, 153, 22)));
  caption(this, labels, "Photo", 272, 72)
      ->setBuddy(textBox(this, "Text3", v.photo, QRect(272, 88, 105, 22)));
  caption(this, labels, "Dossier Text", 392, 72)
      ->setBuddy(textBox(this, "Text4", v.dossier, QRect(392, 88, 105, 22)));
  caption(this, labels, "History Text", 512, 72)
      ->setBuddy(textBox(this, "Text5", v.history, QRect(512, 88, 105, 22)));

  const char* attributeLabels[] = {"Attribute #1", "Attribute#2", "Attribute #3", "Attribute #4",
                                   "Attribute #5"};
  // v.attributes must have at least five entries, as it is indexed without a check. The rows lie
  // at y 160 to 256, and each caption sits 3 lower than its box to line up with the text inside.
  for (int i = 0; i < 5; ++i) {
    int y = 160 + 24 * i;
    QLabel* label = caption(this, labels, attributeLabels[i], 32, y + 3, 76);
    QByteArray name = QString("Text%1").arg(6 + i).toLatin1();
    label->setBuddy(textBox(this, name.constData(), v.attributes[i], QRect(112, y, 89, 22)));
  }

  caption(this, labels, v.victoriesLabel, 216, 136, 305)
      ->setBuddy(list(this, "List1", v.victoryLines, QRect(216, 152, 305, 93), v.victoriesLabel));
  // Created straight after its list, so that Tab goes from the victories to their own buttons
  // before the medals.
  buttons(this, 1, 152);
  caption(this, labels, v.medalsLabel, 216, 256, 305)
      ->setBuddy(list(this, "List2", v.medalLines, QRect(216, 272, 305, 67), v.medalsLabel));
  buttons(this, 4, 272);
  caption(this, labels, "Squadron Transfers", 528, 128);
  giveAccessKeys(this);
}

// exec() blocks until the screen is closed and its result is dropped, so the caller cannot tell
// how it was left. The dialog is a local and is destroyed on return, before its parent.
void openEditPilot(Session& s, const RosterPilot& pilot, QWidget* parent) {
  s.prompter.inform(kEditPilotNotice);
  EditPilotDialog dialog(pilot, parent);
  dialog.exec();
}

}  // namespace bv
