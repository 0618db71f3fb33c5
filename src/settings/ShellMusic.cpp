#include "settings/ShellMusic.h"

#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "settings/SettingsFile.h"

namespace bv {

const std::array<MusicSourceInfo, 5>& musicSources() {
  static const std::array<MusicSourceInfo, 5> kSources = {{
      {MusicSource::RedBaron, "Option1", "Red Baron", "rbbackup\\shellsnd", "Backup Red Baron music restored"},
      {MusicSource::American, "Option2", "American", "american", "American music copied"},
      {MusicSource::British, "Option3", "British", "british", "British music copied"},
      {MusicSource::French, "Option4", "French", "french", "French music copied"},
      {MusicSource::German, "Option5", "German", "german", "German music copied"},
  }};
  return kSources;
}

const MusicSourceInfo& musicSource(MusicSource s) { return musicSources()[static_cast<std::size_t>(s)]; }

bool folderHasMusic(const GameFs& fs, const std::string& folder) {
  for (const auto& name : fs.listFiles(folder)) {
    std::string lower = toLowerAscii(name);
    if (lower.size() >= 3 && lower.compare(lower.size() - 3, 3, "wav") == 0) return true;
  }
  return false;
}

std::vector<MusicSource> availableMusicSources(const GameFs& fs) {
  std::vector<MusicSource> found;
  for (const auto& info : musicSources())
    if (folderHasMusic(fs, info.folder)) found.push_back(info.source);
  return found;
}

namespace {

// Where a copy of the game's file of that name may be: the backup, the music
// folders, and what an earlier install kept aside.
std::vector<std::string> copiesOf(std::string_view name) {
  std::vector<std::string> copies;
  for (const auto& info : musicSources()) copies.push_back(joinPath(info.folder, name));
  copies.push_back(joinPath(kKeptMusic, name));
  return copies;
}

// A file of the same bytes as the game's is in the backup, a music folder or
// kKeptMusic, so the game's file can be replaced without loss.
bool heldByACopy(const GameFs& fs, std::string_view name, const Bytes& bytes) {
  for (const auto& copy : copiesOf(name)) {
    if (!fs.isFile(copy) || fs.length(copy) != bytes.size()) continue;
    FileRead other = readWholeFile(fs, copy);
    if (other.ok() && other.bytes == bytes) return true;
  }
  return false;
}

// Empty when the game's file can be replaced: it is missing, something else holds
// its bytes, or it is now kept aside in kKeptMusic. Else why it must stay. The
// game's file is read once, for the comparison and for keeping it.
std::string keepGameFile(GameFs& fs, std::string_view name) {
  const std::string game = joinPath(kShellSnd, name);
  if (!fs.isFile(game)) return {};
  FileRead there = readWholeFile(fs, game);
  if (there.ok() && heldByACopy(fs, name, there.bytes)) return {};
  const std::string kept = joinPath(kKeptMusic, name);
  if (fs.isFile(kept)) return fs.nativePath(kept) + " already keeps another file of that name";
  if (!there.ok()) return there.problem;
  if (!fs.isDir(kKeptMusic)) fs.makeDir(kKeptMusic);
  if (FsResult r = fs.writeWhole(kept, there.bytes); !r)
    return "could not keep it in " + fs.nativePath(kKeptMusic) + ": " + r.message;
  return {};
}

// Copies the set's files over the game's, each once what restores the game's file is
// in place; the message to show.
std::string copyMusicSet(Session& s, const MusicSourceInfo& info) {
  std::vector<std::string> left;  // what was not replaced, and why
  bool copied = false;
  ProgressTask progress(s.prompter, kCopyingCaption);
  std::size_t done = 0;
  for (const char* name : kShellMusicFiles) {
    progress.step(done++, kShellMusicFiles.size());
    std::string from = joinPath(info.folder, name), to = joinPath(kShellSnd, name);
    if (!s.fs.isFile(from)) continue;  // a set with fewer files replaces only those
    if (std::string why = keepGameFile(s.fs, name); !why.empty()) {
      left.push_back(std::string(name) + ": " + why);
      continue;
    }
    if (FsResult r = s.fs.copyFile(from, to); !r)
      left.push_back(std::string(name) + ": " + r.message);
    else
      copied = true;
  }
  if (left.empty()) return info.message;
  std::string text = copied ? std::string(info.message) + "\n\n" : std::string();
  text += "These files in " + s.fs.nativePath(kShellSnd) + " were left as they were:";
  for (const auto& l : left) text += "\n" + l;
  return text;
}

}  // namespace

void installShellMusic(Session& s, std::optional<MusicSource> choice) {
  std::optional<OperationRecord> record;
  if (choice) {
    const MusicSourceInfo& info = musicSource(*choice);
    record.emplace(kMusicRecordFile, "music", std::string("Copying the ") + info.caption + " music");
    record->set("source", static_cast<long>(*choice));
    if (!s.journal.begin(s, *record, "The music was not changed")) return;
  }
  BusyScope busy(s.prompter);
  std::optional<ProgressScope> caption(std::in_place, s.prompter, kCopyingCaption);
  for (const char* name : {"menu1.wav", "menu3.wav", "menu2.wav", "brief1.wav", "brief2.wav", "debrief.wav"}) {
    std::string game = joinPath(kShellSnd, name);
    if (s.fs.isFile(game)) s.fs.makeWritable(game);
  }
  if (!choice) return;
  std::string message = copyMusicSet(s, musicSource(*choice));
  s.journal.end(s, *record);
  // For the game's own music the caption is taken down before the message.
  if (*choice == MusicSource::RedBaron) caption.reset();
  s.prompter.inform(message);
}

void registerMusicResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kMusicRecordFile;
  r.check = [](Session&, const OperationRecord& rec) -> std::string {
    auto source = rec.number("source");
    if (rec.operation() != "music" || !source || *source < 0 || *source >= static_cast<long>(musicSources().size()))
      return "it names no music";
    if (rec.undoPending()) return "a change of music is never undone";
    return {};
  };
  // Copying the set again finishes it; the game's own files are kept in musicbak or
  // the backup, from where "Red Baron" puts them back.
  r.canFinish = [](Session&, const OperationRecord&) { return true; };
  r.canUndo = [](Session&, const OperationRecord&) { return false; };
  r.resume = [](Session& s, const OperationRecord& rec, OperationJournal::Choice) {
    std::string message = copyMusicSet(s, musicSource(static_cast<MusicSource>(rec.number("source").value_or(0))));
    s.journal.end(s, rec);
    s.prompter.inform(rec.title() + " was interrupted: the program ended before it was done. It has now been "
                      "finished.\n\n" + message);
  };
  journal.registerResumer(std::move(r));
}

}  // namespace bv
