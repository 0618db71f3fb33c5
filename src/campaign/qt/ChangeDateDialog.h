#pragma once

#include <functional>
// The Change Current Date dialog. In game-date mode (opened modal from the main
// menu) OK sets the date the dated file sets follow; in campaign-date mode (opened
// without blocking from the Modify Campaign screen) OK writes the campaign's date.
// Controls: Text1 "Day", Text2 "Month", Text3 "Year" (two digits each, labels
// Label1..Label3), Command1 "OK", Command2 "Cancel".

#include <QDialog>

#include "campaign/DateDialogs.h"

class QLineEdit;

namespace bv {

struct Session;

class ChangeDateDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { SetGameDate, CampaignStart };
  ChangeDateDialog(Session& s, Mode mode, QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  void setBoxes(const QString& day, const QString& month, const QString& year);

 private:
  void ok();

  Session& s_;
  Mode mode_;
  QLineEdit* day_;
  QLineEdit* month_;
  QLineEdit* year_;
  DateEntry last_;  // what each box gave last time, for a box that holds no number
};

// The two-character date box both date dialogs use, at x on their box row.
QLineEdit* dateBox(QWidget* parent, const char* name, int x);
// Reads a box: its number, or the value it gave last time.
int readDateBox(const QLineEdit* box, int& last);
// The dialogs' "OK" (Command1, default) and "Cancel" (Command2, rejects) on their button row.
void addOkCancel(QDialog* dialog, int okX, int cancelX, std::function<void()> onOk);

}  // namespace bv
