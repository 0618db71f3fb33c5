#pragma once
// "Mission Altitudes": a copy of the altitude graph with its axis labels, and the
// time and altitude under the pointer.

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

namespace bv {

struct Session;

class AltitudeWindow : public QWidget {
  Q_OBJECT
 public:
  AltitudeWindow(Session& s, QWidget* parent = nullptr);

  void setGraph(const QImage& graph);
  void setMissionMinutes(int minutes);
  QPushButton* closeButton() const { return closeButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void saveImage();

  Session& s_;
  int minutes_ = 0;
  QImage image_;
  QLabel* graph_;
  QLabel* missionTime_;
  QLabel* timeReadout_;
  QLabel* altitudeReadout_;
  QPushButton* closeButton_;
};

}  // namespace bv
