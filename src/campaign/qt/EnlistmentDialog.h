#pragma once
// The Enlistment Date dialog, modal over the Modify Campaign screen. Controls:
// Text1 "Day", Text2 "Month", Text3 "Year" with "/" labels between them (Label1,
// Label2), the captions Label3..Label5, Command1 "OK", Command2 "Cancel".

#include <QDialog>

#include "campaign/DateDialogs.h"

class QLineEdit;

namespace bv {

struct Session;

class EnlistmentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit EnlistmentDialog(Session& s, QWidget* parent = nullptr);
  void setBoxes(const QString& day, const QString& month, const QString& year);

 private:
  void ok();

  Session& s_;
  QLineEdit* day_;
  QLineEdit* month_;
  QLineEdit* year_;
  DateEntry last_;
};

}  // namespace bv
