#pragma once
// The file creator's work: the three index files of the game's aircraft skin
// pictures (planesq.dat, filelist.dat, except.dat) built from the squadron
// information, rbaero.txt read for display, and the read list saved as text.
//
// For every squadron 0..191 and every aircraft type it flies (each type once), one
// planesq.dat record names the pair; for every part picture of that type, one
// filelist.dat record holds the picture's id 0x03TTPPOO (type, part, owner), which
// written as eight hexadecimal digits is the bitmap's name, and except.dat holds
// that id twice.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/CampaignState.h"
#include "core/GameFs.h"
#include "core/Tables.h"

namespace bv {

struct Session;
struct SquadronInfo;

constexpr const char* kPlaneSqFile = "planesq.dat";
constexpr const char* kFileListFile = "filelist.dat";
constexpr const char* kExceptFile = "except.dat";
constexpr const char* kReadListFile = "rbaero.txt";
constexpr const char* kReadListSaveFile = "datfiles.txt";

constexpr int kLastOwnerSquadron = 191;  // squadrons 0..191 own pictures
constexpr std::size_t kIndexHeaderSize = 100;

constexpr const char* kFileCreatorWelcome =
    "To use, place the UOP File Creator files in a directory that has the Squadron.dat and Pilots.dat files "
    "that nead to be read, press the 'Read...' button, then press the 'Create...' button and the files "
    "Planesq.dat, Filelist.dat, and Except.dat - based on those files, will be created (also overwiting any "
    "files already present).";

// The part pictures an aircraft type has (the aircraft part table's codes).
std::vector<int> partCodes(int type);

struct IndexFiles {
  Bytes planeSq, fileList, except;
  std::vector<std::string> log;  // the creation log, one line per record written
};

using AircraftNameSource = std::function<std::optional<AircraftName>(int code)>;
IndexFiles buildIndexFiles(const SquadronInfo& info, const AircraftNameSource& nameOf);

// Builds from the session's squadron information and replaces the three files
// (each whole, so a failed write never leaves half a file). Returns the log.
std::vector<std::string> createIndexFiles(Session& s, CampaignState state);

// The lines of rbaero.txt (created empty when missing), decoded for showing.
std::vector<std::string> readReadList(GameFs& fs);
FsResult saveReadList(GameFs& fs, const std::vector<std::string>& lines);
std::string readListSavedMessage(const GameFs& fs);

}  // namespace bv
