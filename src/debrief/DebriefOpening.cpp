/*
 * Prepares the session and the state for the debrief, then runs the load. The region and the data
 * path must both be settled before loadDebrief, which reads them. The current slot decides between
 * the main menu and a campaign throughout.
 */
#include "debrief/DebriefOpening.h"

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Session.h"
#include "core/Slots.h"

namespace bv {

namespace {
std::string campaignCopy(int slot) { return joinPath(slotNames(slot).pilotFolder, "debrief.dat"); }
}  // namespace

bool openDebrief(Session& s, DebriefState& state, CampaignState campaign) {
  const bool fromCampaign = s.currentSlot != kNoSlot;
  openingRegion(s);
  state.dataPath = kGameDebriefFile;
  if (fromCampaign) {
    std::string copy = campaignCopy(s.currentSlot);
    // Set before the game's log is looked at, so when that file is gone the campaign's earlier
    // copy is read.
    state.dataPath = copy;
    if (s.fs.isFile(kGameDebriefFile)) {
      if (s.fs.length(kGameDebriefFile) > 0) {
        s.fs.makeDir("pilots");
        s.fs.makeDir(slotNames(s.currentSlot).pilotFolder);
        // A copy that fails would show an older mission: read the game's own log then.
        if (!s.fs.copyFile(kGameDebriefFile, copy)) state.dataPath = kGameDebriefFile;
      } else {
        // An empty game log drops the campaign's copy too, so an older mission is not shown in its
        // place.
        s.fs.remove(copy);
      }
    }
  }
  bool loaded = loadDebrief(s, state, campaign);
  // Removes a campaign copy of zero length once the load is done; the path comparison keeps the
  // game's own log from being deleted here.
  if (fromCampaign && state.dataPath != kGameDebriefFile && s.fs.isFile(state.dataPath) && s.fs.length(state.dataPath) == 0) s.fs.remove(state.dataPath);
  return loaded;
}

// From the main menu this overwrites the session's region, and the returned reference follows
// later changes to it.
const std::string& openingRegion(Session& s) {
  if (s.currentSlot == kNoSlot) s.region = "Alsace";
  return s.region;
}

std::string regionMapFile(const std::string& region) { return toLowerAscii(region) + ".bmp"; }

std::string regionShownMessage(const std::string& region) {
  return "The " + region + " map is now displayed. When prompted, after Loading Data, please select " + region +
         " so that the correct town references are used.";
}

std::string debriefStartFolder(Session& s) {
  if (s.currentSlot == kNoSlot) return s.fs.nativePath("maps");
  return s.fs.nativePath(slotNames(s.currentSlot).pilotFolder);
}

}  // namespace bv
