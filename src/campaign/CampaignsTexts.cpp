/*
 * Joins a fixed table of paragraphs into one help text about the campaign functions, taking no
 * input and keeping no state between calls.
 */
#include "campaign/CampaignsTexts.h"

namespace bv {

std::string campaignsHelpText() {
  // Neighbouring string literals are joined by the language, so only the commas part one paragraph
  // from the next: a lost comma merges two paragraphs without an error, and an extra one splits a
  // paragraph. A piece that ends inside a sentence needs its closing blank, or two words run
  // together. The array takes its size from the list, so a paragraph can be added without changing
  // a count.
  const char* paragraphs[] = {
      "Campaigns",
      "Some of the functions on this screen read and write Red Baron's own files, so Red Baron "
      "must be "
      "in a certain state when you use them: either not running, or waiting in its Main Menu. Move "
      "the "
      "mouse over a button and the status bar at the bottom of the screen tells you which state "
      "that "
      "button needs.",
      "Open: shows the selected campaign - its pilot, photograph, victories and medals - and the "
      "buttons that work on it. Double-clicking a campaign in the list opens it too, and also "
      "records "
      "the patches now in use as the campaign's 'Patches last in use'.",
      "Duplicate: copies the selected campaign and all of its files, including its folder in "
      "PILOTS "
      "(journal, victory notes and patch list), into the first free campaign slot. The copy "
      "appears "
      "at the end of the list.",
      "Delete: removes the selected campaign and all of its files and folders (campaign, mission, "
      "backups and journal). The campaigns after it move up one place, so the list has no gaps.",
      "Next Event: awards the medals your victories have earned and moves the campaign date "
      "forward "
      "by a random number of days. Both are optional and are set on the Preferences screen (Award "
      "Decorations, Step Time with its minimum and maximum). Files that belong to the new date or "
      "season are copied into the game as well.",
      "Update Data: reads Red Baron's files for the selected campaign again, for example after you "
      "have flown a mission.",
      "Modify Campaign: opens the screen where you change the campaign's date, hour and enlistment "
      "date, restore the campaign saved before the last mission, delete the assigned mission and "
      "look at the other pilots of the campaign.",
      "Request Leave: like Next Event but without medals: the date moves to the day before your "
      "squadron's next move out of its region (or its next new aircraft type). Leave is refused "
      "when "
      "that move is only a couple of days away.",
      "Journal: a notebook for your pilot's career. Type freely; 'Append Report' adds a combat "
      "report "
      "for the last mission, partly filled in, and 'Save' keeps the journal. Tick 'Sound' to hear "
      "a "
      "typewriter while you type - this may fail while another program (such as Red Baron) uses "
      "the "
      "sound device.",
      "Mission Debrief: shows the last mission's flight path and crashes on the map - an aid for "
      "writing your combat reports.",
      "View Background: shows the background picture on its own. You can give a squadron its own "
      "picture and caption: put backgrnd.bmp and caption.txt into SQUADS\\SQUADNN, where NN is the "
      "squadron's number in hexadecimal (squadron 5 is SQUAD05, squadron 41 is SQUAD29).",
      "",
      "",
      "",
  };
  std::string text;
  // Two CRLF pairs follow each paragraph, one to end its line and one to make an empty line. An
  // empty entry still adds these four characters, so the three at the end add twelve and the text
  // closes with eight line ends in a row. The std::string is needed because + cannot join a bare
  // pointer and a literal.
  for (const char* p : paragraphs) text += std::string(p) + "\r\n\r\n";
  return text;
}

}  // namespace bv
