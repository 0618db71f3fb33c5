#pragma once
// Reading a slot's campaign file, the campaign list and the campaign refresh.
//
// decodeCampaign turns a file's bytes into what they hold; the readers around it take
// the slot from s.currentSlot, add what needs the session (the date conversion, the
// aircraft names, the change list) and fill the campaign (or backup) information.
// Display texts are UTF-8; the Windows-1252 bytes of the file stay in the file.

#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/CampaignInfo.h"
#include "core/CampaignState.h"
#include "core/Tables.h"

namespace bv {

struct Session;

constexpr const char* kTooManyVictories =
    "The number of victories for this pilot is greater than 1500 - only the first 1500 "
    "victories will be listed in Brevant";
constexpr const char* kChangeListFile = "..\\data\\simpatch\\pnamechg.txt";
constexpr const char* kLastSaveFile = "..\\data\\lastsave.dat";

// What a campaign (or backup) file's bytes hold, decoded without the session: every
// field but the date, which the calendar conversion turns into day, month and year,
// and the victories' aircraft names and lines, which need the plane-name file. A
// rank the table does not know gives an empty abbreviation. Short files read as
// zeros past their end.
struct CampaignRecord {
  CampaignInfo info;
  DayNumber date = 0;  // the campaign date as the file holds it
};
CampaignRecord decodeCampaign(const Bytes& file, RankSet ranks);

// Reads campgnNN.dat of s.currentSlot into s.campaign (its date included), with
// "Getting Campaign Info" and the hourglass. For an open campaign, victories get
// their aircraft names and the aircraft code change list (s.changeList) is applied
// to them and written back. Returns false (and changes nothing) when the file is
// missing or empty.
bool readCampaignInfo(Session& s, CampaignState state);
// The same for another slot than the current one (the campaign list reads every slot).
bool readCampaignInfo(Session& s, int slot, CampaignState state);
// The same over the file's bytes already read, without the photograph's probe (the
// campaign list shows no photographs).
bool readCampaignInfo(Session& s, int slot, const Bytes& file, CampaignState state);
// Reads backupNN.dat of s.currentSlot into s.backup (backup rank abbreviations; no
// time, photograph or change list). Victories are named; the plane-name file is read
// for an open campaign only.
bool readBackupInfo(Session& s, CampaignState state);

// The Campaigns screen's list lines, slot 00 upwards until the first missing campaign
// file; line i is slot i. Sets the current date to the last-transfer date (the dates
// of the slots read leave it alone), shows "Loading campaign files...." and ends with
// "Choose a Campaign" as the summary. The slots are read as for a closed campaign:
// no names, no change list.
std::vector<std::string> listCampaigns(Session& s);

// The refresh run whenever a campaign is opened or changed: transfer, change list,
// read, transfer, squadron information, background, and all again; then lastsave.dat,
// the summary line, and the warning for more than 1500 victories.
void refreshCampaign(Session& s, CampaignState state);

// Reads the aircraft code change list into s.changeList (a missing list leaves a
// zero-length file behind, as the game expects).
void readChangeList(Session& s);

// The campaign summary shown on the summary lines after a refresh.
std::string campaignSummary(const Session& s);
// " victory, " for exactly one victory, " victories, " otherwise.
std::string victoryWord(int count);

// The game path of the picture the Campaigns screen shows: the squadron's own
// squads\squadNN\backgrnd.bmp when it is not empty, else the nation's picture
// (german.bmp, french.bmp, british.bmp, american.bmp; empty for an unknown nation).
std::string campaignBackground(Session& s);
// squads\squadNN (NN: the squadron number in upper-case hexadecimal).
std::string squadronFolder(int squadron);

// Writes the slot's two digits at offset 6 of ..\data\lastsave.dat, creating the file
// when missing; only these two bytes change.
void writeLastSave(Session& s, int slot);

}  // namespace bv
