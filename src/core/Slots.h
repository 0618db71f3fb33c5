#pragma once
// The file names that belong to one of the game's 100 campaign slots.

#include <string>

namespace bv {

constexpr int kSlotCount = 100;
constexpr int kNoSlot = 150;  // the current slot when a screen came from the main menu

struct SlotNames {
  std::string campaignFile;  // ..\campaign\campgnNN.dat
  std::string missionFile;   // ..\campaign\campgnNN.mis
  std::string backupFile;    // ..\campaign\backupNN.dat
  std::string backupMission; // ..\campaign\backupNN.mis
  std::string pilotFolder;   // pilots\campgnNN
  std::string journal;       // pilots\campgnNN\journal.txt
};

// NN: two decimal digits.
std::string slotDigits(int slot);
SlotNames slotNames(int slot);

}  // namespace bv
