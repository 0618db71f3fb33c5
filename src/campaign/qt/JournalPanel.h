#pragma once
// The Campaigns screen's journal, over the campaign page: the margin (Label5), the
// text (Text1), the notebook binding (Picture2), "Sound" (Check1) for the typing
// sounds, "Append Report" (Command14), "Save" (Command15) and "Close" (Command16).

#include <QWidget>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bv {

struct Session;

class JournalPanel : public QWidget {
  Q_OBJECT
 public:
  JournalPanel(Session& s, QWidget* parent);

  QPlainTextEdit* text() const { return text_; }
  QPushButton* appendReportButton() const { return appendReport_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

  // Shows the slot's journal text, saved as it stands, with the cursor at its start.
  void showText(const std::string& text);
  bool saved() const { return saved_; }
  // Whether the entry may be left: it is saved, or the user agrees to lose it.
  bool mayLeave();

 signals:
  // "Close" was pressed and the user agreed to leave unsaved text.
  void closed();
  // "Append Report" read the campaign again.
  void campaignRead();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void typed(int key, const QString& text);
  void save();
  void close();
  void appendReport();

  Session& s_;
  QLabel* margin_;
  QPlainTextEdit* text_;
  QLabel* binding_;
  QCheckBox* sound_;
  QPushButton* appendReport_;
  QPushButton* save_;
  QPushButton* close_;
  bool saved_ = true;
  bool loading_ = false;
};

}  // namespace bv
