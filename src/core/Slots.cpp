/*
 * Builds a campaign slot's relative paths purely from its number, without checking that the files
 * exist.
 */
#include "core/Slots.h"

#include <cstdio>

namespace bv {

std::string slotDigits(int slot) {
  char buf[8];
  // Slot 7 gives "07", but kNoSlot (150) wraps to "50", a real slot's digits, so callers check the
  // range first, as readSquadronInfo does.
  std::snprintf(buf, sizeof buf, "%02d", slot % 100);
  return buf;
}

SlotNames slotNames(int slot) {
  std::string nn = slotDigits(slot);
  SlotNames n;
  n.campaignFile = "..\\campaign\\campgn" + nn + ".dat";
  n.missionFile = "..\\campaign\\campgn" + nn + ".mis";
  n.backupFile = "..\\campaign\\backup" + nn + ".dat";
  n.backupMission = "..\\campaign\\backup" + nn + ".mis";
  n.pilotFolder = "pilots\\campgn" + nn;
  n.journal = n.pilotFolder + "\\journal.txt";
  return n;
}

}  // namespace bv
