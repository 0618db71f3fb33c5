#pragma once
// The small modal "Region" window that asks where loaded data or a map image is from.

#include <QDialog>
#include <functional>
#include <vector>

class QRadioButton;

namespace bv {

struct Session;

class RegionChooser : public QDialog {
  Q_OBJECT
 public:
  // onChosen runs (with the region set) when OK finds a choice; then the chooser closes.
  RegionChooser(Session& s, std::function<void()> onChosen, QWidget* parent = nullptr);

 private:
  void pressOk();

  Session& s_;
  std::function<void()> onChosen_;
  std::vector<QRadioButton*> options_;
};

}  // namespace bv
