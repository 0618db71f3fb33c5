#pragma once
// The shared modal Help window: one read-only text box (Text1) and "OK" (Command3).

#include <QDialog>

class QPlainTextEdit;

namespace bv {

class GameFs;

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // help.txt is laid out in columns with blanks: it needs a fixed-width font.
  enum class Font { Proportional, FixedWidth };
  void setHelpText(const QString& text, Font font = Font::Proportional);
  QString helpText() const;

 private:
  QPlainTextEdit* text_;
};

// Shows the text in a new Help window and returns when the user presses "OK".
void showHelp(QWidget* parent, const QString& text,
              HelpWindow::Font font = HelpWindow::Font::Proportional);
// The same for a help file the program folder ships (shippedHelpText).
void showHelpFile(QWidget* parent, GameFs& fs, const char* file);

}  // namespace bv
