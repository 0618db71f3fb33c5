#include "settings/ShellMusic.h"

#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"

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

void installShellMusic(Session& s, std::optional<MusicSource> choice) {
  BusyScope busy(s.prompter);
  std::optional<ProgressScope> caption(std::in_place, s.prompter, kCopyingCaption);
  for (const char* name : {"menu1.wav", "menu3.wav", "menu2.wav", "brief1.wav", "brief2.wav", "debrief.wav"}) {
    std::string game = joinPath(kShellSnd, name);
    if (s.fs.isFile(game)) s.fs.makeWritable(game);
  }
  if (!choice) return;
  const auto& info = musicSource(*choice);
  for (const char* name : kShellMusicFiles) s.fs.copyFile(joinPath(info.folder, name), joinPath(kShellSnd, name));
  if (*choice == MusicSource::RedBaron) caption.reset();
  s.prompter.inform(info.message);
}

}  // namespace bv
