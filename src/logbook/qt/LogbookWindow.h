#pragma once
// "Red Baron II Brevant - Logbook": the pilots (every campaign of the slots and the
// careers kept after their campaign left its slot), the selected pilot's charts and
// kept missions, "Show Debrief", "Export Report...", "Help" and "Close".
//
// It reads everything through a LogbookSource; opening a mission in the Mission
// Debrief screen and the save-as dialog come in as functions, so tests can watch them.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "logbook/Logbook.h"

class QChartView;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace bv {

struct Session;

class LogbookWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens the kept mission's log in the Mission Debrief screen.
  using ShowDebrief = std::function<void(const KeptMission&, const Bytes& log)>;
  // Asks for the report's file name (native path); empty when cancelled.
  using AskReportName = std::function<QString(QWidget* parent, const PilotEntry&)>;

  LogbookWindow(Session& s, LogbookSource& source, ShowDebrief showDebrief, AskReportName askName,
                QWidget* parent = nullptr);

  // Reads the pilots again and selects the career (the first one when empty or unknown).
  void reload(const std::string& selectPilotId = {});
  void selectPilot(const std::string& pilotId);
  const std::string& selectedPilotId() const { return selected_; }

  QTreeWidget* pilotList() const { return pilots_; }
  QTreeWidget* missionList() const { return missions_; }
  QTabWidget* chartTabs() const { return chartTabs_; }
  QChartView* chartView(int i) const { return charts_[static_cast<std::size_t>(i)]; }
  QPushButton* showDebriefButton() const { return showDebrief_; }
  QPushButton* exportButton() const { return export_; }
  QPushButton* helpButton() const { return help_; }
  QPushButton* closeButton() const { return close_; }

  // Exports the selected career to the path (what "Export Report..." does after the
  // dialog): returns what went wrong, empty when written.
  std::string exportTo(const QString& path);

 private:
  void pilotChanged();
  void showMissions();
  void showCharts();
  void showSelectedDebrief();
  void exportReport();
  void showHelpText();
  const PilotEntry* selectedPilot() const;

  Session& s_;
  LogbookSource& source_;
  ShowDebrief showDebriefFn_;
  AskReportName askName_;
  std::vector<PilotEntry> pilotRows_;
  std::vector<KeptMission> missionRows_;
  std::string selected_;
  QTreeWidget* pilots_;
  QTreeWidget* missions_;
  QTabWidget* chartTabs_;
  std::vector<QChartView*> charts_;
  QPushButton* showDebrief_;
  QPushButton* export_;
  QPushButton* help_;
  QPushButton* close_;
};

inline constexpr const char* kLogbookTitle = "Red Baron II Brevant - Logbook";
inline constexpr const char* kLogbookHelpFile = "logbook-help.txt";

}  // namespace bv
