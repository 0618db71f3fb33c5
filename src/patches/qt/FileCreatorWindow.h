#pragma once
// The "UOP File Creator" window: "Read Squadron.dat, Pilots.dat" (Command1) lists
// rbaero.txt in the read list (List1), "Create Planesq.dat, Filelist.dat, and
// Except.dat" (Command2) writes the index files and shows the creation log (List2),
// "Save as Text" (Command3) saves the read list, "Exit" (Command4) closes.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace bv {

struct Session;

class FileCreatorWindow : public QWidget {
  Q_OBJECT
 public:
  explicit FileCreatorWindow(Session& s, QWidget* parent = nullptr);

  // Shows the window, then how to use it.
  void open();
  QPushButton* exitButton() const { return exitButton_; }

 private:
  void readList();
  void create();
  void saveText();

  Session& s_;
  QListWidget* read_;
  QListWidget* log_;
  QPushButton* exitButton_;
};

}  // namespace bv
