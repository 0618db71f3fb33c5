#pragma once
// The Edit Pilot screen: the full record of one roster pilot, laid out as an editor.
// Nothing typed is saved and its six buttons do nothing.
// Controls: Combo1 rank, Text1 first name, Text2 last name, Combo2 country, Combo3
// ace, Combo4 pilot status, Text3 photo, Text4 dossier text, Text5 history text,
// Text6..Text10 the five attributes, List1 victories, List2 medals, Command1..3
// beside the victories and Command4..6 beside the medals ("Insert", "Edit",
// "Delete"), Label1..Label17 the captions.

#include <QDialog>

namespace bv {

struct Session;
struct RosterPilot;

class EditPilotDialog : public QDialog {
  Q_OBJECT
 public:
  EditPilotDialog(const RosterPilot& pilot, QWidget* parent = nullptr);
};

// Shows the notice, then the screen modally for the pilot.
void openEditPilot(Session& s, const RosterPilot& pilot, QWidget* parent);

}  // namespace bv
