#pragma once
// The "Gunnery (rb2sim.ini)" frame of the Preferences screen: seven bars whose
// labels show whether the setting is set ("Base" or "Base = 950"), the three
// "&Default" buttons, the rudder and hidden-feature boxes and the "?" button.

#include <QGroupBox>
#include <array>

#include "settings/SimSettings.h"

class QCheckBox;
class QLabel;
class QScrollBar;

namespace bv {

class GunneryGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit GunneryGroup(QWidget* parent = nullptr);

  void load(const SimSettings& s);
  SimSettings settings() const;

 signals:
  void helpRequested();

 private:
  struct Bar {
    QLabel* label = nullptr;
    QScrollBar* bar = nullptr;
    const char* word = "";
    bool set = false;
  };
  void addBar(QWidget* box, Gunnery which, int row, const char* barName, const char* labelName,
              const char* word, const char* scale);
  void showSet(Gunnery which, bool set);
  void restoreDefaults(std::initializer_list<Gunnery> which);
  Bar& bar(Gunnery g) { return bars_[static_cast<std::size_t>(g)]; }

  std::array<Bar, kGunneryCount> bars_;
  QCheckBox* rudder_;
  QCheckBox* bunny_;
};

}  // namespace bv
