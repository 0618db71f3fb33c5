#pragma once
// What bv11 does before its main window is shown: prepares the program folder,
// loads the remembered game date and the preferences.

#include <string>

namespace bv {

struct Session;
class GameFs;

// The folders created at start-up, in order (existing ones are fine).
extern const char* const kStartupFolders[13];

// Ends with resumeUnfinishedOperations.
void startUp(Session& s);

// Walks the operation journal: each record the last run left (an operation it did
// not end) is checked and the user chooses whether it is finished, undone or left
// alone. Only the resumers registered in the session's journal are known here.
// Running it again is harmless.
void resumeUnfinishedOperations(Session& s);

// The main help text: help.txt when it has any bytes (an empty probe file is left
// behind when it is missing), else the fallback text.
std::string mainHelpText(GameFs& fs);
extern const char* const kHelpFallback;

}  // namespace bv
