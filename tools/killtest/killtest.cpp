// killtest [--long] [--files N] [--moments N] [--work DIR] [--keep] [--only NAME]
//
// Runs the operations over many files on a synthetic game folder (a patch Add, its
// Remove, Use These Patches, the dated transfer, a slot delete with renumbering, and
// the others of the journal; a change of a campaign with its snapshot in the history
// and a restore from the history), each in a child process killed with SIGKILL at
// evenly spread moments of its run. After each kill
// it checks the folder as the crash left it, then starts the program's recovery
// (what bv11 runs at start-up) and checks that the folder ends exactly as after an
// uninterrupted run:
//
//  - every game file is whole: its old or its new content, byte for byte, never
//    missing unless the uninterrupted run deletes it too;
//  - no kept copy of a replaced, not yet restored file is missing;
//  - ptchlist.txt is true (a patch is listed only once all its files are in place,
//    dropped only once all are removed), and lastdate.txt advances only once all
//    the transfer's copies have arrived;
//  - after the restart (and, where the kill came before the operation had changed
//    anything, the operation run again as the user would) the folder is the
//    uninterrupted run's, file for file;
//  - for the history's operations, the store (bv11.db) agrees with the slot after the
//    restart: its newest change left the slot as it is now, none is left unfinished,
//    and that change is the operation's exactly when the slot is as the operation
//    leaves it.
//
// The default is the short form that ctest runs; --long is the full run. --only runs
// the one scenario of that name (add, remove, transfer, delete, duplicate, backup,
// restore, music, mute, change, history).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "campaign/History.h"
#include "campaign/NextEvent.h"
#include "campaign/SlotOperations.h"
#include "core/CampaignFile.h"
#include "core/GameDate.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/LastDate.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/Store.h"
#include "core/Transfer.h"
#include "operations/Resumers.h"
#include "patches/PatchFiles.h"
#include "patches/Backup.h"
#include "patches/PatchManager.h"
#include "patches/PatchSwitch.h"
#include "settings/ShellMusic.h"
#include "settings/SoundMute.h"
#include "shell/Startup.h"
#include "support/CampaignFileBuilder.h"
#include "support/RecordingLauncher.h"
#include "support/SquadronFileBuilder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Snapshot = std::map<std::string, std::string>;

namespace {

// The work folder: in memory where the machine has one (the short form then takes a
// few seconds), else the temporary folder; --work puts it on the disk of choice.
fs::path defaultWork() {
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("bv11-killtest-" + std::to_string(getpid()));
}

struct Options {
  int files = 150;
  int moments = 20;
  fs::path work = defaultWork();
  bool keep = false;
  std::string only;  // one scenario by name; empty: all
};

// Says Yes to every question and keeps what it was told.
class YesPrompter : public bv::Prompter {
 public:
  void inform(const std::string& text, const std::string&) override { informs.push_back(text); }
  bool ask(const std::string&, const std::string&, const std::string&) override { return true; }
  // The box's default: Finish where a record may be finished, else Undo.
  int choose(const std::string& text, const std::string&, const std::vector<std::string>&, int def) override {
    informs.push_back(text);
    return def;
  }
  void pushProgress(const std::string&) override {}
  void popProgress() override {}
  void setSummary(const std::string&) override {}
  void setBusy(bool) override {}
  std::vector<std::string> informs;
};

// A file's content: a few kilobytes that name who wrote it.
std::string content(const std::string& who, int i) {
  std::string head = who + " " + std::to_string(i) + "\n";
  std::size_t size = 1024 + static_cast<std::size_t>((i * 977) % 5120);
  std::string s;
  while (s.size() < size) s += head;
  s.resize(size);
  return s;
}

void put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool isTemp(const std::string& p) { return p.ends_with(bv::kTempSuffix); }

// The history's store: its bytes differ from run to run (times, pages); what it says
// is checked through the history instead.
bool isStore(const std::string& p) { return p.rfind(std::string("bv11/") + bv::kStoreFile, 0) == 0; }

// Every file below the game folder (path relative to it, '/' separated), leftover
// temporary files aside (counted), and the store aside.
Snapshot snapshot(const fs::path& game, int* temps = nullptr) {
  Snapshot out;
  for (auto it = fs::recursive_directory_iterator(game); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file()) continue;
    std::string rel = it->path().lexically_relative(game).generic_string();
    if (isStore(rel)) continue;
    if (isTemp(rel)) {
      if (temps) ++*temps;
      continue;
    }
    out[rel] = slurp(it->path());
  }
  return out;
}

// A file of the program folder as a snapshot names it.
std::string inProgram(const char* name) { return std::string("bv11/") + name; }

// The records and lists, which the checks look at one by one.
bool isBookkeeping(const std::string& p) {
  return p.rfind(inProgram(bv::kPatchKeepFolder) + "/", 0) == 0 || p == inProgram(bv::kPatchOperationFile) ||
         p == inProgram(bv::kPatchSwitchFile) ||
         p == inProgram(bv::kTransferRecordFile) || p == inProgram(bv::kSlotRecordFile) ||
         p == inProgram(bv::kBackupRecordFile) || p == inProgram(bv::kSoundRecordFile) ||
         p == inProgram(bv::kMusicRecordFile) || p == inProgram(bv::kPreferencesFile) ||
         p == inProgram(bv::kHistoryRecordFile) ||
         p == inProgram(bv::kPatchListFile) || p == inProgram(bv::kLastDateFile);
}

Snapshot gameFiles(const Snapshot& all) {
  Snapshot out;
  for (const auto& [p, c] : all)
    if (!isBookkeeping(p)) out[p] = c;
  return out;
}

// What differs between two snapshots, for a violation's text.
std::string firstDifference(const Snapshot& a, const Snapshot& b) {
  for (const auto& [p, c] : a) {
    auto it = b.find(p);
    if (it == b.end()) return p + " is missing";
    if (it->second != c) return p + " differs";
  }
  for (const auto& [p, c] : b)
    if (!a.count(p)) return p + " is extra";
  return "";
}

// A disk with no space left: every write of new bytes fails (renames, links and
// deletions still work, as on a full disk).
class FullDisk : public bv::GameFs {
 public:
  FullDisk(const fs::path& folder, bool full) : bv::GameFs(folder), full_(full) {}

 protected:
  bv::FsResult writeFileData(const fs::path& file, const bv::Bytes& bytes) override {
    if (full_) return bv::FsResult::failure(bv::FsResult::Code::Failed, "no space left on device");
    return bv::GameFs::writeFileData(file, bytes);
  }
  bv::FsResult copyFileData(const fs::path& from, const fs::path& to) override {
    if (full_) return bv::FsResult::failure(bv::FsResult::Code::Failed, "no space left on device");
    return bv::GameFs::copyFileData(from, to);
  }

 private:
  bool full_;
};

// withHistory: the campaign history (bv11.db) attached as the program attaches it.
struct Session {
  explicit Session(const fs::path& game, bool fullDisk = false, bool withHistory = false)
      : files(game / "bv11", fullDisk), session(files, prompter, launcher) {
    session.prefs.backupsPerformed = true;
    bv::registerResumers(session.journal);
    if (!withHistory) return;
    history.emplace(session);
    history->open();
    session.history = &*history;
    session.journal.beforeBegin = bv::historySnapshot;
  }
  FullDisk files;
  YesPrompter prompter;
  bv::test::RecordingLauncher launcher;
  bv::Session session;
  std::optional<bv::SlotHistory> history;
};

struct Scenario {
  std::string name;
  std::string what;  // for the figures
  std::function<void(const fs::path& game)> layOut;
  std::function<void(bv::Session&)> run;
  // A violation in the folder a kill left (before, after: the uninterrupted run's
  // folder before and after), or "".
  std::function<std::string(const fs::path& game, const Snapshot& before, const Snapshot& after,
                            const Snapshot& mid)>
      check;
  // A content that is whole although neither the old nor the new one (a dated set
  // that a later set replaces during the run); null: none.
  std::function<bool(const Snapshot& before, const std::string& path, const std::string& content)> alsoWhole;
  // The operation's record (below the game folder): its appearance marks the first
  // change, so half the kills are spread over the part of the run that changes files.
  std::string record;
  // Files may be missing part-way (slots emptied before the next campaign moves in;
  // the scenario's own check looks after each campaign).
  bool filesMoveAround = false;
  // The recovery meets a second fault after some kills (see runScenario).
  bool doubleFaults = false;
  // A short operation over few files: half the kills are enough.
  bool light = false;
  // The history is attached; after the restart of an operation without a record the
  // user opens the campaign (which ends a change the history began).
  bool history = false;
  // The history's name of the operation whose store is checked; null: none.
  const char* storeOperation = nullptr;
};

// ---- patch Add and Remove ------------------------------------------------------

// File i of the patch BIG and where it goes; two thirds replace a game file (some of
// those hold the copy of the earlier patch OLD, half of the originals are backed up),
// a quarter are dated files staged into date\160101.
struct PatchFile {
  std::string inPatch;  // below patches\<name>
  std::string target;   // below the game folder
  std::string backup;   // below the game folder, or empty
};

PatchFile patchFile(int i) {
  char name[32];
  switch (i % 4) {
    case 0:
      std::snprintf(name, sizeof name, "f%05d.dat", i);
      return {name, std::string("data/") + name, std::string("bv11/rbbackup/data/") + name};
    case 1:
      std::snprintf(name, sizeof name, "p%05d.bmp", i);
      return {std::string("shellpat/") + name, std::string("data/shellpat/") + name,
              std::string("bv11/rbbackup/data/shellpat/") + name};
    case 2:
      std::snprintf(name, sizeof name, "s%05d.dat", i);
      return {std::string("simpatch/") + name, std::string("data/simpatch/") + name,
              std::string("bv11/rbbackup/data/simpatch/") + name};
    default:
      std::snprintf(name, sizeof name, "d%05d.dat", i);
      return {std::string("date/160101/") + name, std::string("bv11/date/160101/") + name, ""};
  }
}

void layOutPatch(const fs::path& game, int files) {
  put(game / "bv11/ptchlist.txt", "OLD\r\n");
  put(game / "bv11/lastdate.txt", " 0 \r\n");
  for (const char* d : {"bv11/rbbackup/data", "bv11/seasons", "data/simpatch", "data/shellpat"})
    fs::create_directories(game / d);
  for (int i = 0; i < files; ++i) {
    PatchFile f = patchFile(i);
    put(game / "bv11/patches/BIG" / f.inPatch, content("BIG", i));
    if (i % 3 == 0) continue;  // a new file
    bool fromOld = i % 5 == 0;
    if (fromOld) put(game / "bv11/patches/OLD" / f.inPatch, content("OLD", i));
    put(game / f.target, content(fromOld ? "OLD" : "original", i));
    if (i % 2 == 0 && !f.backup.empty()) put(game / f.backup, content("original", i));
  }
}

bool listsBig(const fs::path& game) {
  std::string list = slurp(game / "bv11/ptchlist.txt");
  return list.find("BIG\r\n") != std::string::npos;
}

void addBig(bv::Session& s) {
  std::vector<std::string> inUse = bv::readPatchList(s.fs);
  bv::addPatch(s, inUse, "BIG");
}

void removeBig(bv::Session& s) {
  std::vector<std::string> inUse = bv::readPatchList(s.fs);
  auto row = std::find(inUse.begin(), inUse.end(), "BIG") - inUse.begin();
  if (row < static_cast<long>(inUse.size())) bv::removePatch(s, inUse, static_cast<int>(row));
}

std::string checkAdd(const fs::path& game, const Snapshot& before, const Snapshot& after, const Snapshot& mid) {
  Snapshot now = gameFiles(mid), done = gameFiles(after);
  if (listsBig(game)) return now == done ? "" : "BIG is listed before its files are in place: " +
                                                   firstDifference(done, now);
  // Every file already replaced has its old copy kept.
  for (const auto& [p, c] : now) {
    auto old = before.find(p);
    if (old == before.end() || old->second == c || done.at(p) != c) continue;
    std::string kept = "bv11/patchundo/" + (p.rfind("bv11/", 0) == 0 ? p.substr(5) : p);
    auto k = mid.find(kept);
    if (k == mid.end() || k->second != old->second) return "the old copy of " + p + " is not kept";
  }
  return "";
}

std::string checkRemove(const fs::path& game, const Snapshot&, const Snapshot& after, const Snapshot& mid) {
  Snapshot now = gameFiles(mid), done = gameFiles(after);
  if (!listsBig(game) && now != done) return "BIG is dropped before its files are removed: " +
                                             firstDifference(done, now);
  return "";
}

// ---- Use These Patches ------------------------------------------------------------

// OLD and BIG in use; the campaign last used OLD and NEW, whose files cover half of
// BIG's and bring some of their own: BIG comes off, then NEW goes on.
const std::vector<std::string> kSwitchTarget = {"OLD", "NEW"};

void layOutSwitch(const fs::path& game, int files) {
  layOutPatch(game, files);
  for (int i = 0; i < files; ++i) {
    if (i % 2 == 0) put(game / "bv11/patches/NEW" / patchFile(i).inPatch, content("NEW", i));
    if (i % 4 == 1) put(game / "bv11/patches/NEW" / patchFile(files + i).inPatch, content("NEW", files + i));
  }
  Session s(game);
  addBig(s.session);
}

void switchPatches(bv::Session& s) {
  std::vector<std::string> inUse = bv::readPatchList(s.fs);
  bv::usePatches(s, inUse, kSwitchTarget);
}

// Between the two steps a file holds what lies beneath BIG: an original (from the
// backup or the kept copy), OLD's copy, or nothing (so files may be missing part-way);
// each is a whole file that the folder held before, somewhere.
bool isEarlierCopy(const Snapshot& before, const std::string&, const std::string& c) {
  return std::any_of(before.begin(), before.end(), [&](const auto& f) { return f.second == c; });
}

std::string checkSwitch(const fs::path& game, const Snapshot&, const Snapshot& after, const Snapshot& mid) {
  std::string list = slurp(game / "bv11/ptchlist.txt");
  if (list != "OLD\r\nBIG\r\n" && list != "OLD\r\n" && list != "OLD\r\nNEW\r\n")
    return "ptchlist.txt is on no way from OLD BIG to OLD NEW";
  if (list == "OLD\r\nNEW\r\n" && gameFiles(mid) != gameFiles(after))
    return "NEW is listed before its files are in place: " + firstDifference(gameFiles(after), gameFiles(mid));
  return "";
}

// ---- the dated transfer --------------------------------------------------------

constexpr bv::GameDate kTransferFrom = 151231, kTransferTo = 160131;

// Twenty dated sets of 160101..160120; neighbouring sets share half their names, so
// later sets replace earlier ones' files; a third of the names are in simpatch now.
void layOutTransfer(const fs::path& game, int files) {
  put(game / "bv11/lastdate.txt", " 151231 \r\n");
  fs::create_directories(game / "bv11/seasons");
  fs::create_directories(game / "data/simpatch");
  const int keys = 20, perKey = std::max(1, files / keys);
  for (int k = 0; k < keys; ++k) {
    std::string key = std::to_string(160101 + k);
    for (int j = 0; j < perKey; ++j) {
      int n = k * perKey / 2 + j;
      char name[32];
      std::snprintf(name, sizeof name, "t%05d.dat", n);
      put(game / "bv11/date" / key / name, content("set " + key, n));
      if (k == 0 && n % 3 == 0) put(game / "data/simpatch" / name, content("original", n));
    }
  }
}

void transfer(bv::Session& s) {
  s.prefs.dateChecks = true;
  s.lastTransferDate = bv::readLastDate(s.fs);
  s.currentDate = kTransferTo;
  bv::transferForDate(s, kTransferTo, bv::CampaignState::Closed);
}

// A simpatch file that holds the copy of any dated set of its name.
bool isSetCopy(const Snapshot& before, const std::string& p, const std::string& c) {
  const std::string simpatch = "data/simpatch/";
  if (p.rfind(simpatch, 0) != 0) return false;
  std::string name = p.substr(simpatch.size());
  for (int k = 0; k < 20; ++k) {
    auto it = before.find("bv11/date/" + std::to_string(160101 + k) + "/" + name);
    if (it != before.end() && it->second == c) return true;
  }
  return false;
}

std::string checkTransfer(const fs::path&, const Snapshot&, const Snapshot& after, const Snapshot& mid) {
  bool advanced = mid.at("bv11/lastdate.txt") == after.at("bv11/lastdate.txt");
  if (advanced && gameFiles(mid) != gameFiles(after))
    return "lastdate.txt advanced before the copies arrived: " + firstDifference(gameFiles(after), gameFiles(mid));
  return "";
}

// ---- a slot delete with renumbering --------------------------------------------

constexpr int kSlots = 30;

// The game paths of one campaign's files, by kind.
std::vector<std::string> slotFiles(int slot) {
  bv::SlotNames n = bv::slotNames(slot);
  std::vector<std::string> out = {n.campaignFile, n.missionFile, n.backupFile, n.backupMission, n.journal};
  for (int v = 1; v <= 4; ++v) out.push_back(bv::joinPath(n.pilotFolder, "vic" + std::to_string(v) + ".txt"));
  return out;
}

void layOutSlots(const fs::path& game, int) {
  bv::GameFs files(game / "bv11");
  fs::create_directories(game / "campaign");
  for (int k = 0; k < kSlots; ++k) {
    bv::test::CampaignFileBuilder c;
    c.player.lastName = "Pilot" + std::to_string(k) + "*";
    auto paths = slotFiles(k);
    bv::Bytes campaign = c.build();
    put(files.resolve(paths[0]), std::string(campaign.begin(), campaign.end()));
    for (std::size_t i = 1; i < paths.size(); ++i) put(files.resolve(paths[i]), content("campaign " + std::to_string(k), static_cast<int>(i)));
  }
}

void deleteSlot(bv::Session& s) { bv::deleteCampaign(s, 1, kSlots); }

std::string checkSlots(const fs::path& game, const Snapshot& before, const Snapshot&, const Snapshot& mid) {
  bv::GameFs files(game / "bv11");
  auto rel = [&](const std::string& gamePath) { return files.resolve(gamePath).lexically_relative(game).generic_string(); };
  // Each campaign that moves is whole in its old slot or in the new one.
  for (int k = 2; k < kSlots; ++k) {
    auto from = slotFiles(k);
    bool whole = false;
    for (int at : {k, k - 1}) {
      auto to = slotFiles(at);
      bool all = true;
      for (std::size_t i = 0; i < from.size() && all; ++i) {
        auto m = mid.find(rel(to[i]));
        all = m != mid.end() && m->second == before.at(rel(from[i]));
      }
      whole = whole || all;
    }
    if (!whole) return "campaign " + std::to_string(k) + " is whole in neither slot";
  }
  return "";
}

// ---- slot duplicate, backup and restore, music, muting ---------------------------

void duplicateSlot(bv::Session& s) { bv::duplicateCampaign(s, 1); }

// Files of the game's data and two of its subfolders, and the six menu music files.
void layOutData(const fs::path& game, int files, const std::string& who) {
  fs::create_directories(game / "bv11/rbbackup/data");
  fs::create_directories(game / "bv11/rbbackup/shellsnd");
  for (int i = 0; i < files; ++i) {
    const char* sub = i % 3 == 0 ? "" : i % 3 == 1 ? "shellpat/" : "simpatch/";
    char name[32];
    std::snprintf(name, sizeof name, "g%05d.dat", i);
    put(game / "data" / (std::string(sub) + name), content(who, i));
  }
  for (const char* m : bv::kShellMusicFiles) put(game / "shellsnd" / m, content(std::string("game ") + m, 7));
}

void layOutRestore(const fs::path& game, int files) {
  layOutData(game, files, "patched");
  for (int i = 0; i < files; ++i) {
    const char* sub = i % 3 == 0 ? "" : i % 3 == 1 ? "shellpat/" : "simpatch/";
    char name[32];
    std::snprintf(name, sizeof name, "g%05d.dat", i);
    if (i % 2 == 0) put(game / "bv11/rbbackup/data" / (std::string(sub) + name), content("original", i));
  }
}

void layOutMusic(const fs::path& game) {
  for (const char* m : bv::kShellMusicFiles) {
    std::string game1 = content(std::string("game ") + m, 3), set = content(std::string("german ") + m, 5);
    while (game1.size() < 400000) game1 += game1;
    while (set.size() < 400000) set += set;
    put(game / "shellsnd" / m, game1);
    put(game / "bv11/german" / m, set);
  }
}

void layOutMute(const fs::path& game) {
  std::string blank = content("blank", 1), patch = content("patch sound", 2);
  while (patch.size() < 2000000) patch += patch;
  put(game / "bv11/blank.wav", blank);
  put(game / "data/simpatch/wind0001.wav", patch);
}

// The duplicate's campaign file before its slot digits are written: a whole copy. Or
// the empty file the search for a free slot leaves when killed inside the existence
// probe (which creates a missing file and deletes it again): the program reads an
// empty campaign file as no campaign, and the next probe deletes it.
bool isUnnumberedCopy(const Snapshot& before, const std::string& p, const std::string& c) {
  if (p != "campaign/campgn30.dat") return false;
  if (c.empty() && !before.count(p)) return true;
  return before.count("campaign/campgn01.dat") && before.at("campaign/campgn01.dat") == c;
}

std::string noCheck(const fs::path&, const Snapshot&, const Snapshot&, const Snapshot&) { return ""; }

// ---- the campaign history: a change with its snapshot, a restore ----------------

constexpr int kHistorySlot = 1;

bv::test::CampaignFileBuilder historyCampaign(int k) {
  bv::test::CampaignFileBuilder c;
  c.location(200).squadronName("Jasta 2").date(12, 9, 1916).hour(6);
  c.player.squadron = 2;
  c.player.lastName = "Pilot" + std::to_string(k) + "*";
  return c;
}

// Three campaigns with their mission, backup pair, journal and `notes` victory notes;
// campaign 01 open once (so the refresh has written what it writes).
void layOutHistory(const fs::path& game, int notes) {
  bv::GameFs files(game / "bv11");
  fs::create_directories(game / "campaign");
  bv::Bytes squadrons = bv::test::SquadronFileBuilder()
                            .add(bv::test::SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}.base(200, 1, 1, 1916))
                            .build();
  put(game / "data/squadron.dat", std::string(squadrons.begin(), squadrons.end()));
  put(game / "bv11/lastdate.txt", " 0 \r\n");
  for (int k = 0; k < 3; ++k) {
    bv::SlotNames n = bv::slotNames(k);
    bv::Bytes campaign = historyCampaign(k).build();
    put(files.resolve(n.campaignFile), std::string(campaign.begin(), campaign.end()));
    put(files.resolve(n.missionFile), content("mission " + std::to_string(k), 1));
    put(files.resolve(n.backupFile), std::string(campaign.begin(), campaign.end()));
    put(files.resolve(n.backupMission), content("backup mission " + std::to_string(k), 2));
    put(files.resolve(n.journal), content("journal " + std::to_string(k), 3));
    for (int v = 1; v <= notes; ++v)
      put(files.resolve(bv::joinPath(n.pilotFolder, "vic" + std::to_string(v) + ".txt")),
          content("note " + std::to_string(k), v));
  }
  Session s(game, false, true);
  s.session.currentSlot = kHistorySlot;
  s.session.campaignOpen = true;
  bv::refreshCampaign(s.session, bv::CampaignState::Open);
}

void nextEventOnSlot(bv::Session& s) {
  s.currentSlot = kHistorySlot;
  s.random = [] { return 0.5; };
  s.prefs.stepTime = true;
  s.prefs.minStep = "1";
  s.prefs.maxStep = "5";
  bv::nextEvent(s);
}

// The history's laid-out change of campaign 01 to restore from: a day on, the mission
// gone, half the notes rewritten and one more, the journal longer.
void layOutHistoryRestore(const fs::path& game, int notes) {
  layOutHistory(game, notes);
  Session s(game, false, true);
  bv::Session& b = s.session;
  b.currentSlot = kHistorySlot;
  b.campaignOpen = true;
  bv::SlotNames n = bv::slotNames(kHistorySlot);
  bv::SlotChange change(b, {kHistorySlot}, bv::op::kUpdateData);
  b.fs.writeWhole(n.campaignFile, historyCampaign(kHistorySlot).date(13, 9, 1916).build());
  b.fs.remove(n.missionFile);
  for (int v = 1; v <= notes + 1; v += 2)
    b.fs.writeWhole(bv::joinPath(n.pilotFolder, "vic" + std::to_string(v) + ".txt"),
                    bv::toBytes(content("rewritten note", v)));
  b.fs.writeWhole(n.journal, bv::toBytes(content("journal, a day on", 4)));
  bv::refreshCampaign(b, bv::CampaignState::Open);
}

void restoreSlot(bv::Session& s) {
  s.currentSlot = kHistorySlot;
  auto changes = s.history->changes(kHistorySlot);
  if (!changes.empty()) bv::restoreFromHistory(s, kHistorySlot, changes.front());
}

// The store agrees with campaign 01 as the folder holds it (`done`: as the operation
// leaves it): its newest change left the slot as it is, none is unfinished, and the
// newest is the operation's, kept from what the change before it left, exactly when
// the slot is done.
std::string checkStore(const fs::path& game, const std::string& operation, bool done) {
  Session s(game, false, true);
  bv::SlotHistory& h = *s.history;
  auto without = [](std::optional<bv::SlotState> st) {
    if (st) st->erase("lastsave");
    return st;
  };
  std::optional<bv::SlotState> now = without(bv::readSlotState(s.session, kHistorySlot));
  if (h.unfinishedBefore(kHistorySlot, operation)) return "the store holds an unfinished " + operation;
  auto changes = h.changes(kHistorySlot);
  if (changes.empty()) return done ? "the store has no change of campaign 01" : "";
  const bv::HistoryChange& newest = changes.front();
  if (without(h.stateAfter(newest.id)) != now) return "the store's newest change (" + newest.operation + ") did not leave campaign 01 as it is";
  if ((newest.operation == operation) != done)
    return done ? "the store's newest change is " + newest.operation + ", not " + operation
                : "the store names " + operation + ", which has not been made";
  if (done && changes.size() > 1 && without(h.stateBefore(newest.id)) != without(h.stateAfter(changes[1].id)))
    return "the snapshot of " + operation + " is not what the change before it left";
  return "";
}

// ---- the runs ------------------------------------------------------------------

struct Run {
  bool killed = false;  // the kill came while the operation ran
  double seconds = 0;   // from the start of the operation to its end or the kill
  double firstChange = -1;  // when `watch` appeared (only when asked to watch)
  int exitCode = 0;
};

// Runs fn on a new session in a child; kills it after `delay` seconds (negative:
// never).
Run inChild(const fs::path& game, const std::function<int(bv::Session&)>& fn, double delay,
            const fs::path& watch = {}, bool fullDisk = false, bool withHistory = false) {
  int ready[2];
  std::fflush(stdout);  // or the child's copy of the buffer is written twice
  if (pipe(ready) != 0) std::exit(2);
  pid_t pid = fork();
  if (pid < 0) std::exit(2);
  if (pid == 0) {
    close(ready[0]);
    Session s(game, fullDisk, withHistory);
    char c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    _exit(fn(s.session));
  }
  close(ready[1]);
  char c;
  if (read(ready[0], &c, 1) != 1) std::exit(2);
  close(ready[0]);
  auto start = Clock::now();
  Run r;
  if (delay >= 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    kill(pid, SIGKILL);
  }
  int status = 0;
  if (!watch.empty()) {
    std::error_code ec;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (r.firstChange < 0 && fs::exists(watch, ec))
        r.firstChange = std::chrono::duration<double>(Clock::now() - start).count();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  } else {
    waitpid(pid, &status, 0);
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct Figures {
  int kills = 0, midRun = 0, resumed = 0, ranAgain = 0, temps = 0;
  int recoveryKills = 0, fullDisks = 0, readOnly = 0;  // second faults during the recovery
  double seconds = 0;
  std::vector<std::string> violations;
};

Figures runScenario(const Scenario& sc, const Options& o) {
  Figures f;
  fs::path base = o.work / sc.name;
  fs::remove_all(base);
  fs::path tmpl = base / "template", trial = base / "trial";
  sc.layOut(tmpl / "game");
  auto operation = [&](bv::Session& s) {
    sc.run(s);
    return 0;
  };
  // The uninterrupted run.
  fs::copy(tmpl, trial, fs::copy_options::recursive);
  Snapshot before = snapshot(trial / "game");
  const bool h = sc.history;
  // Watching for the record slows the run down; the unwatched run gives its length.
  Run watched = inChild(trial / "game", operation, -1, trial / "game" / sc.record, false, h);
  fs::remove_all(trial);
  fs::copy(tmpl, trial, fs::copy_options::recursive);
  f.seconds = inChild(trial / "game", operation, -1, {}, false, h).seconds;
  double changing = f.seconds * std::max(0.0, watched.firstChange) / watched.seconds;
  Snapshot after = snapshot(trial / "game");
  if (before == after) f.violations.push_back("the operation changed nothing");
  const int moments = sc.light ? std::max(6, o.moments / 2) : o.moments;
  for (int i = 1; i <= moments; ++i) {
    fs::remove_all(trial);
    fs::copy(tmpl, trial, fs::copy_options::recursive);
    fs::path game = trial / "game";
    // Odd moments over the whole run, even ones over the part that changes files.
    double from = i % 2 ? 0 : changing, span = f.seconds - from;
    Run killed = inChild(game, operation, from + span * ((i + 1) / 2) / (moments / 2 + 1), {}, false, h);
    ++f.kills;
    if (killed.killed) ++f.midRun;
    std::string at = sc.name + ", kill " + std::to_string(i) + " of " + std::to_string(moments) + ": ";
    Snapshot mid = snapshot(game);
    // Every game file is old or new; none is missing that the run keeps.
    Snapshot now = gameFiles(mid), old = gameFiles(before), done = gameFiles(after);
    for (const auto& [p, c] : now) {
      bool isOld = old.count(p) && old.at(p) == c, isNew = done.count(p) && done.at(p) == c;
      if (!isOld && !isNew && !(sc.alsoWhole && sc.alsoWhole(before, p, c)))
        f.violations.push_back(at + p + " is neither old nor new (" + std::to_string(c.size()) + " bytes)");
    }
    if (!sc.filesMoveAround)
      for (const auto& [p, c] : old)
        if (!now.count(p) && done.count(p)) f.violations.push_back(at + p + " is missing");
    if (std::string v = sc.check(game, before, after, mid); !v.empty()) f.violations.push_back(at + v);

    // A second fault during the recovery: every third kill also kills the recovery
    // part-way, the next meets a full disk, the next a read-only ptchlist.txt. What it
    // leaves must again be whole, and the patch listed only with all its files.
    const bool secondFault = sc.doubleFaults && i % 3 != 0;
    if (sc.doubleFaults && i % 3 == 0) {
      Run k = inChild(game, [](bv::Session& s) {
        bv::resumeUnfinishedOperations(s);
        return 0;
      }, f.seconds * ((i / 3) % 4 + 1) / 5);
      if (k.killed) ++f.recoveryKills;
    } else if (sc.doubleFaults && i % 3 == 1) {
      inChild(game, [](bv::Session& s) {
        bv::resumeUnfinishedOperations(s);
        return 0;
      }, -1, {}, true);
      ++f.fullDisks;
    } else if (sc.doubleFaults && fs::exists(game / "bv11/ptchlist.txt")) {
      fs::permissions(game / "bv11/ptchlist.txt", fs::perms::owner_read);
      inChild(game, [](bv::Session& s) {
        bv::resumeUnfinishedOperations(s);
        return 0;
      }, -1);
      fs::permissions(game / "bv11/ptchlist.txt", fs::perms::owner_read | fs::perms::owner_write);
      ++f.readOnly;
    }
    if (sc.doubleFaults) {
      Snapshot second = snapshot(game);
      for (const auto& [p, c] : gameFiles(second)) {
        bool isOld = old.count(p) && old.at(p) == c, isNew = done.count(p) && done.at(p) == c;
        if (!isOld && !isNew && !(sc.alsoWhole && sc.alsoWhole(before, p, c)))
          f.violations.push_back(at + "after a second fault, " + p + " is neither old nor new (" +
                                  std::to_string(c.size()) + " bytes)");
      }
      if (std::string v = sc.check(game, before, after, second); !v.empty())
        f.violations.push_back(at + "after a second fault: " + v);
    }

    // The next start. A change the history began for an operation without a record
    // ends when the user opens the campaign; one with a record, when it is resumed.
    const bool opens = h && sc.record.empty();
    Run restart = inChild(game, [opens](bv::Session& s) {
      auto* p = dynamic_cast<YesPrompter*>(&s.prompter);
      bv::resumeUnfinishedOperations(s);
      if (opens) s.history->opened(kHistorySlot);
      for (const auto& t : p->informs)
        if (t.find("was interrupted") != std::string::npos) return 10;
      return 0;
    }, -1, {}, false, h);
    if (restart.exitCode == 10) ++f.resumed;
    Snapshot restarted = snapshot(game);
    if (sc.storeOperation)
      if (std::string v = checkStore(game, sc.storeOperation, gameFiles(restarted) == done); !v.empty())
        f.violations.push_back(at + "after the restart, " + v);
    if (restarted != after) {
      // A recovery that met a full disk or a read-only list ends with a message that
      // names what failed and asks for the operation again (a Remove, a transfer, a
      // backup): the user does so once the disk has room.
      bool toldToRetry = secondFault && restart.exitCode != 10;
      if (!toldToRetry && (restart.exitCode == 10 || gameFiles(restarted) != old)) {
        f.violations.push_back(at + "the restart did not end as an uninterrupted run: " +
                               firstDifference(after, restarted));
      } else {
        // Killed before anything was recorded (or told to, above): the user runs it again.
        ++f.ranAgain;
        inChild(game, operation, -1, {}, false, h);
        Snapshot again = snapshot(game);
        if (again != after)
          f.violations.push_back(at + "running it again did not end as an uninterrupted run: " +
                                 firstDifference(after, again));
        if (sc.storeOperation)
          if (std::string v = checkStore(game, sc.storeOperation, true); !v.empty())
            f.violations.push_back(at + "after running it again, " + v);
      }
    }
    snapshot(game, &f.temps);
  }
  if (!o.keep) fs::remove_all(base);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--long") {
      o.files = 3000;
      o.moments = 50;
    } else if (a == "--files") {
      o.files = std::atoi(next().c_str());
    } else if (a == "--moments") {
      o.moments = std::atoi(next().c_str());
    } else if (a == "--work") {
      o.work = next();
    } else if (a == "--keep") {
      o.keep = true;
    } else if (a == "--only") {
      o.only = next();
    } else {
      std::fprintf(stderr, "usage: killtest [--long] [--files N] [--moments N] [--work DIR] [--keep] [--only NAME]\n");
      return 2;
    }
  }
  const int files = o.files;
  // A campaign's victory notes: a slot folder of tens of files, hundreds in the long run.
  const int notes = std::max(4, files / 10);
  std::vector<Scenario> scenarios = {
      {"add", "patch Add of " + std::to_string(files) + " files", [=](const fs::path& g) { layOutPatch(g, files); },
       addBig, checkAdd, nullptr, inProgram(bv::kPatchOperationFile), false, true},
      {"remove", "patch Remove of " + std::to_string(files) + " files",
       [=](const fs::path& g) {
         layOutPatch(g, files);
         Session s(g);
         addBig(s.session);
       },
       removeBig, checkRemove, nullptr, inProgram(bv::kPatchOperationFile), false, true},
      {"switch", "Use These Patches: BIG off, NEW on", [=](const fs::path& g) { layOutSwitch(g, files); },
       switchPatches, checkSwitch, isEarlierCopy, inProgram(bv::kPatchSwitchFile), true, true},
      {"transfer", "dated transfer of " + std::to_string(std::max(1, files / 20) * 20) + " files",
       [=](const fs::path& g) { layOutTransfer(g, files); }, transfer, checkTransfer, isSetCopy, inProgram(bv::kTransferRecordFile), false, true},
      {"delete", "slot delete moving " + std::to_string(kSlots - 2) + " campaigns down",
       [=](const fs::path& g) { layOutSlots(g, files); }, deleteSlot, checkSlots, nullptr, inProgram(bv::kSlotRecordFile), true, true,
       false, true},
      {"duplicate", "slot duplicate of campaign 01 into slot 30", [=](const fs::path& g) { layOutSlots(g, files); },
       duplicateSlot, noCheck, isUnnumberedCopy, inProgram(bv::kSlotRecordFile), false, true, true, true},
      {"backup", "Backup RB Files of " + std::to_string(files) + " files",
       [=](const fs::path& g) { layOutData(g, files, "original"); }, [](bv::Session& s) { bv::backupGameFiles(s); },
       noCheck, nullptr, inProgram(bv::kBackupRecordFile), false, true, true},
      {"restore", "Restore RB Files of " + std::to_string(files / 2) + " files",
       [=](const fs::path& g) { layOutRestore(g, files); }, [](bv::Session& s) { bv::restoreGameFiles(s, false); },
       noCheck, nullptr, inProgram(bv::kBackupRecordFile), false, true, true},
      {"music", "Shell Music: six 400 KB files", layOutMusic,
       [](bv::Session& s) { bv::installShellMusic(s, bv::MusicSource::German); }, noCheck, nullptr,
       inProgram(bv::kMusicRecordFile), false, true, true},
      {"mute", "muting a 2 MB patch sound", layOutMute, [](bv::Session& s) { bv::muteSound(s, "wind0001"); },
       noCheck, nullptr, inProgram(bv::kSoundRecordFile), false, true, true},
      {"change", "Next Event with its snapshot in the history",
       [=](const fs::path& g) { layOutHistory(g, notes); }, nextEventOnSlot, noCheck, nullptr, "", false, false, true,
       true, bv::op::kNextEvent},
      {"history", "Restore from history of a slot of " + std::to_string(notes + 6) + " files",
       [=](const fs::path& g) { layOutHistoryRestore(g, notes); }, restoreSlot, noCheck, nullptr,
       inProgram(bv::kHistoryRecordFile), false, false, true, true, bv::op::kRestoreFromHistory},
  };
  int failed = 0;
  std::printf("%-44s %9s %6s %8s %8s %10s %6s %6s %6s %6s %s\n", "operation", "run (s)", "kills", "mid-run",
              "resumed", "ran again", "temps", "rkill", "full", "ro", "result");
  for (const auto& sc : scenarios) {
    if (!o.only.empty() && sc.name != o.only) continue;
    Figures f = runScenario(sc, o);
    std::printf("%-44s %9.3f %6d %8d %8d %10d %6d %6d %6d %6d %s\n", sc.what.c_str(), f.seconds, f.kills, f.midRun,
                f.resumed, f.ranAgain, f.temps, f.recoveryKills, f.fullDisks, f.readOnly,
                f.violations.empty() ? "ok" : "FAILED");
    for (std::size_t i = 0; i < f.violations.size() && i < 10; ++i) std::printf("  %s\n", f.violations[i].c_str());
    if (!f.violations.empty()) ++failed;
  }
  if (!o.keep) fs::remove_all(o.work);
  return failed == 0 ? 0 : 1;
}
