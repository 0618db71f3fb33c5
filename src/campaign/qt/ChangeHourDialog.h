#pragma once
// The Change Hour dialog, modal over the Modify Campaign screen. Controls: Combo1
// (the hours "0" to "23", under Label1 "Hour"), Label2 ":", the hidden minute box
// Combo2 and its caption Label3 "Minute", Command1 "OK", Command2 "Cancel".
// Only whole hours from the list can be set: typing into the hour box empties it.

#include <QDialog>

class QComboBox;

namespace bv {

struct Session;

class ChangeHourDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ChangeHourDialog(Session& s, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ok();

  Session& s_;
  QComboBox* hour_;
  QComboBox* minute_;
};

}  // namespace bv
