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
    state.dataPath = copy;
    if (s.fs.isFile(kGameDebriefFile)) {
      if (s.fs.length(kGameDebriefFile) > 0) {
        s.fs.makeDir("pilots");
        s.fs.makeDir(slotNames(s.currentSlot).pilotFolder);
        // A copy that fails would show an older mission: read the game's own log then.
        if (!s.fs.copyFile(kGameDebriefFile, copy)) state.dataPath = kGameDebriefFile;
      } else {
        s.fs.remove(copy);
      }
    }
  }
  bool loaded = loadDebrief(s, state, campaign);
  if (fromCampaign && state.dataPath != kGameDebriefFile && s.fs.isFile(state.dataPath) && s.fs.length(state.dataPath) == 0) s.fs.remove(state.dataPath);
  return loaded;
}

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

std::string debriefHelpText() {
  static const char* const kParagraphs[] = {
      "Mission Debrief",
      "This screen allows you to view the information contained in a Red Baron file called debrief.dat. This "
      "file contains a record of the last mission flown by the player (either a Fly Now Mission, a Single "
      "Mission, or a Campaign Mission). Debrief.dat contains information such as: the player's position and "
      "altitude every 5 seconds in the mission, which aircraft damaged which aircraft, where aircraft crashes "
      "occur and so on. The decoding of this file is still being worked on and as such some information is not "
      "available yet. One important thing to note about debrief.dat is that Red Baron DELETES it when you exit "
      "the game, so for this Debrief screen to be useful you will need to have Red Baron running but NOT still "
      "flying the mission. If you try to load debrief.dat whilst flying a mission then Brevant will exit with "
      "an error."
      " This screen (and the Report and Altitudes screens) can be minimised so you can switch back and forth "
      "between, say, your journal and these screens. This is good if you are writing the journal entry with "
      "reference to specific events in the last mission.",
      "When this screen first loads it looks for the debrief.dat file in the Red Baron directory. If it's not "
      "there, you will be informed. If it is, then it will load all the information and the 4 top buttons of "
      "this page will be activated. Their functions are described below. If you accessed this screen from "
      "within the campaigns screen then the map of your current region will be displayed, and all distances "
      "will be referenced to the towns in that region.",
      "- Show Report: Brings up a new screen with details of what aircraft crashed where. At the moment I am "
      "still trying to decode the campgnxx.mis file, and until then it will not be possible to identify the "
      "squadrons the aircraft are from. Aslo displayed on this screen is the number of bullet hits the player "
      "managed to make on aircraft/objects (note that the total number of bullets fired is not recorded). The "
      "number of bullets that hit the player are recorded, however if you had just played a Single or Campaign "
      "mission, those bullets are only those that are from ground-fire. If you just flew a Fly Now mission, "
      "then bullets from other aircraft are also recorded.",
      "- Show Altitudes: This button displays another small screen which gives you a height vs time "
      "representation of the mission just flown. Crashes that occurred are indicated at the correct times by "
      "red lines (the player's crash is denoted by a white line.",
      "- Display Crashes: Displays as red dots on the current map all the crashes that occurred during the "
      "mission. A player crash is denoted by a white dot.",
      "- Display Flightpath: Displays the player's flightpath taken during the mission (similar to the actual "
      "debrief given in Red Baron).",
      "The next four Region buttons are used when the player has either just played a Single Mission, or "
      "Brevant has displayed the incorrect region associated with the current campaign. If you know the region "
      "the mission was flown in, then press its button. This firstly loads up the correct region map, and "
      "secondly loads up the region's town co-ordinates so that proper distances can be shown. Note that if you "
      "flew a mission in the Marne region, and displayed the Flanders region, the flightpath will be overlayed "
      "on the wrong map, and all references will be made to the towns in Flanders and not in Marne.",
      "- Save Map: lets you save the presently displayed map (and any flightpath/crashes) to a file. If you "
      "access this screen from the Main Menu, the default directory is in BVBETA10\\MAPS. If you accessed this "
      "screen from the Campaigns screen then the default directory will be the directory in BVBETA10\\PILOTS "
      "that corresponds to the currently selected campaign. This feature allows you to keep saving onto the "
      "same map subsequent missions so that you may get a record of everywhere your pilot flew in his career. "
      "Note that the filename can only be 8 characters or less followed by '.bmp'. Brevant may save "
      "incorrectly or exit with an error if this is not the case.",
      "- Load Map Image: Loads a map bmp file you have previously saved. The default directories are described "
      "above. Once you select a .bmp file, you will be asked what region the map is of. This is so Brevant can "
      "assign the correct town coordniates so any new data you display can be referenced properly. If you "
      "accidently choose the wrong region, then simply load the bmp again and select the right region.",
      "- Save Data: Lets you save the presentl Red Baron debrief.dat file to another name/directory. The "
      "default directories are as described in 'Save Map Image'. It must be 8 characters or less followed by "
      "'.dat'",
      "- Load Data: Pressing this button allows you to previously saved data. Loading any .dat file that isn't "
      "a debrief file may cause Brevant to exit with an error. Once you load the file, you will be asked what "
      "region it is from (like in Load Map Image). It would be a good idea to have saved the data file with a "
      "name that indicates the region this mission was flown in.",
      "",
  };
  std::string text;
  for (const char* p : kParagraphs) text += std::string(p) + "\r\n\r\n";
  return text;
}

}  // namespace bv
