/*
 * Builds the help texts for the settings screens as plain strings, each from literals in the code.
 * The functions share nothing but the paragraph break and keep no state, so they can be called in
 * any order. Two of them take the program folder's path and set it into their sentences, so their
 * result depends on the caller's argument. The texts describe behaviour that lives elsewhere, such
 * as in applyInFlightFiles and copyMusicSet, and have to be changed along with it.
 */
#include "settings/SettingsHelp.h"

namespace bv {

namespace {
// Ends the current line and adds an empty one. As this is a pointer, it cannot be added directly
// to a string literal; one side of the first + has to be a std::string, which is why several texts
// below start with an explicit one.
constexpr const char* kBreak = "\n\n";
}

std::string preferencesHelp() {
  // The neighbouring literals are joined into one before the std::string is made, so each piece
  // needs its own space at the end where a word follows.
  return std::string(
             "This lets you change various parameters used by both the Red Baron II and Brevant programs. "
             "Click on the '?' buttons in each of the sections for more information.") +
         kBreak;
}

// Unlike the texts for the Preferences screen around it, this one has no break at its end. It is a
// single literal, so it converts to the returned string without an explicit std::string.
std::string gunneryHelp() {
  return "Rb2sim.ini controls a number of parameters in Red Baron. The Ground Gunners and Tail Gunners settings "
         "control the accuracy and speed of the gunners in the game. Pressing the Default buttons deletes all "
         "references to them in the rb2sim.ini files and thus returns them to their default values. Bullet Mass "
         "Factor similarly controls the 'strength' of the player's bullets. 'Rudder is Third Axis' is used for "
         "those players who have a special arrangement with rudder paedals - consult the Red Baron readme files "
         "for its use. The final setting, 'Easter Egg', is a nice little surprise. To test it out, select the "
         "box, press OK, and then go into Red Baron and play a Fly Now mission with unlimited ammo. Fire off "
         "some rockets and drop some bombs..... "
         "Web pages made by other players of the game explain these settings in more detail.";
}

// The limits named here, such as 250 missions, are wording only: nothing in this function checks
// them, so a different limit has to be written into the sentence by hand.
std::string campaignIniHelp() {
  return std::string(
             "Campaign.ini allows you to vary the number of missions you encounter in a campaign and determines "
             "how often you fly missions. For example if you select 250 (the maximum number allowed) you will "
             "fly 250 missions in your campaign. There are a number of constraints and they are as follows: You "
             "fly a minimum of one mission a week and a maximum of 2 per day. If you are captured or in "
             "hospital, then that decreases the number of missions available. "
             "Pages made by other players of the game say more about campaign.ini.") +
         kBreak;
}

// The path is inserted exactly as given and is followed directly by "\DATE" in one place, so it
// should come without a backslash at its end; "C:\Brevant" gives "C:\Brevant\DATE".
std::string brevantPrefsHelp(const std::string& programFolder) {
  // Each element is one paragraph, and the commas alone separate them. Leaving one out between two
  // literals still compiles, but joins them into one paragraph without a break. The array is not
  // static because some elements contain programFolder and must be built anew at each call.
  const std::string paragraphs[] = {
      "Next Event:  (all features in this section relate to the 'Campaign Menu' of Brevant.",
      "Step Time        : Lets you choose whether Brevant advances the campaign date when you press 'Next "
      "Event' in the Campaigns Screen. If selected, you have the option of choosing the minimum and maximum "
      "number of days the date will advance. Note that these date changes are AFTER Red Baron moves time along "
      "after a mission, so a minimum time step of 0 may be appropriate. Also, the maximum number of days time "
      "is moved along is limited to when the next squadron transfer of any squadron in the region to another "
      "region takes place (this is to avoid many problems occuring in the game with Allied squadrons suddenly "
      "becoming German squadrons for a particular mission).",
      "Award Decorations: Checks to see whether a decoration is warranted based on the campaign pilot's "
      "performance. When selected, pressing 'Next Event' will perform this check and issue any medals if "
      "necessary. The Parameters feature is not yet available.",
      "Award Promotions  :  Function not yet available.",
      "Copy Files Based on Date: When Brevant updates it's information based on a Red Baron Campaign, or "
      "changes the date of the game, it will check the date of the campaign. If this option is selected then "
      "any files relevant to that date in the " +
          programFolder +
          "\\DATE subdirectories will be copied over into the Shellpat directory. Disabling this feature will "
          "not allow that to happen - this may be good if you don't wish your current .dat files and aircraft "
          "bitmaps in Shellpat to be changed. See the Help file in the Main Menu for a description of exactly "
          "how this works.",
      "-------------------------",
      "In-flight:",
      "No Aircraft Map Icon: This feature replaces the game's aircraft map icon with a 'blank' icon, thus "
      "nothing shows on your inflight map.",
      "'+' As Aircraft Map Icon: This feature replaces the game's aircraft map icon with a white cross.",
      "Crosshairs Visible: Selecting this option copies a simple gunsight file (rb2sight.inf) from " +
          programFolder +
          " into your \\DATA directory. Note that this will overwrite any file already present. If you already "
          "have a custom sight you wish to use, then simply copy it as rb2sight.inf into " +
          programFolder +
          " and select this option in Brevant again. To learn how to create your own gunsight, consult the Red "
          "Baron RB2sight.txt file. Note that there are more 'sophisticated' gunsights available on the Net, "
          "created by other players.",
  };
  std::string text;
  // The break follows each paragraph, the last one included, so the text ends with an empty line.
  // The row of dashes is an element like the others and gets its empty lines the same way.
  for (const auto& p : paragraphs) text += p + kBreak;
  return text;
}

// Here the break stands between the parts (title, instructions, technical note) and not after the
// last, so the text ends right after its final sentence. The backslashes of the folder names are
// doubled in the literals because a single one would start an escape sequence; the user sees one.
std::string soundsHelp() {
  return std::string("Simulator Sounds") + kBreak +
         "This screen allows you to mute particular sounds that are normally heard in the sim whilst flying. "
         "Listed, with check-boxes next to them, are all the sounds in the game. "
         "To 'mute' a sound, leave a tick in it's box (click on it). To reactivate the sound for use in the "
         "game, click again on the box so that it is left blank. For example, if you don't wish to hear the "
         "sound of bullets hitting an aircraft, click on the box to the left of 'Machine gun hit'. To reactivate "
         "the game's sound for this, click on it again. Use the 'Clear All' button to activate all of the "
         "sounds. " +
         kBreak +
         "*Technical Note:* 'Muting' a sound is done by copying a blank sound (.wav extension) file into the "
         "\\Data\\Simpatch directory with the same name as the sound being muted. When a box is unticked, that "
         "blank file in \\Data\\Simpatch is deleted. If you are using a sound patch and you 'mute' a sound that "
         "happens to be in the patch, then that file is first kept aside in the \\Soundbak folder of Brevant's "
         "own folder before the blank .wav file replaces it, and it is put back when the box is unticked. If it "
         "cannot be kept aside, the sound is not muted and you are told why. Nothing is lost, even if you are "
         "muting a sound you already have a patch "
         "file for. Pressing 'Clear All' does not delete any files present in \\Data\\Simpatch. It deletes only "
         "the blank copies of those that were previously ticked, putting back any file they covered.";
}

std::string musicHelp(const std::string& programFolder) {
  // The file names in this text are the six of kShellMusicFiles, and the folders match those in
  // musicSources; they are typed out again here, so a change there does not reach the help. The
  // remark on greyed out buttons agrees with folderHasMusic, for which one file name ending in
  // "wav" is enough, whether or not it is one of the six. As in the sounds text, nothing follows
  // the last sentence.
  return std::string("Music Help") + kBreak +
         "This little screen gives you the option of installing alternative Shell music into the Red Baron "
         "\\Shellsnd directory. Before being able to do this you must have some alternate music files available "
         "and placed in the \\American, \\British, \\French or \\German subdirectories found in " +
         programFolder + "." + kBreak +
         "The music files are named menu1.wav, menu2.wav, menu3.wav, debrief.wav, brief1.wav, and brief2.wav. "
         "Alternative music for each nationality can be found on web pages made by players of the game. "
         "Other music files may be available on other players' sites." +
         kBreak +
         "If there are  'greyed out' buttons on the Select Music screen then that means you don't have any .wav "
         "files in that particular directory. If 'Red Baron' is greyed out then you haven't yet backed up the "
         "Red Baron music files. To back them up, select 'Patches and Files' from Brevant Main Menu then select "
         "'Backup RB Files' from the Patches and Files Screen" +
         kBreak + "When you select 'Red Baron' music, the original music files will be restored";
}

}  // namespace bv
