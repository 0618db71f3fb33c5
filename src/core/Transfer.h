#pragma once
// The date and season file transfer: copies the dated sets (date\<yymmdd>\) and the
// seasonal sets (seasons\<mmdd>\) that belong to the current date into the game's
// ..\data\simpatch, applying the delete list delfile.txt after every copy.

#include "core/CampaignState.h"
#include "core/GameDate.h"

namespace bv {

struct Session;

constexpr const char* kSimPatch = "..\\data\\simpatch";
constexpr const char* kDeleteList = "..\\data\\simpatch\\delfile.txt";
constexpr int kKeyFolderLimit = 100;  // key folders of one kind considered per transfer
// The record the transfer keeps while it copies (see OperationJournal); without it
// the transfer does not start.
constexpr const char* kTransferRecordFile = "transfer.txt";

// The whole transfer: nothing when the current date equals the last-transfer date
// (and is not 0); else the season part, the date part (both only with the dateChecks
// preference; they bring in the sets of `target`, which becomes the current date),
// and the backup read of the current slot. The refresh passes the campaign date it
// has just read; every other caller the current date. Copies that fail are named
// in one message, and lastdate.txt then keeps its date, so the next transfer copies
// them again; so does a read-only simpatch, which is not written at all.
void transferForDate(Session& s, GameDate target, CampaignState state);

// A transfer that was interrupted (the program ended while it copied): checked, and
// the user asked whether to finish it (see OperationJournal). Returns true when there
// was one.
bool resumeTransfer(Session& s);

class OperationJournal;
// A transfer found at start may be finished (its copies cannot be undone).
void registerTransferResumer(OperationJournal& journal);

// Applies ..\data\simpatch\delfile.txt when it is not empty: deletes the list, then
// every file it names inside ..\data\simpatch. Names that would reach outside that
// folder, also through a symbolic link, are refused.
void applyDeleteList(Session& s);

}  // namespace bv
