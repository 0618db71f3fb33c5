#pragma once
// "Mission Report": the report text of the last load, selectable so lines can be
// copied into a journal entry. "Close" only hides it.

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace bv {

class ReportWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ReportWindow(QWidget* parent = nullptr);
  void setReport(const QString& crlfText);
  QString report() const;
  QPushButton* closeButton() const { return closeButton_; }

 private:
  QPlainTextEdit* text_;
  QPushButton* closeButton_;
};

}  // namespace bv
