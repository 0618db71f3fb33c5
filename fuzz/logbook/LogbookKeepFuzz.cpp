// Feeds any bytes to the logbook as the game would leave them: the first part is the
// campaign file of slot 00 (which lastsave.dat names), the rest ..\debrief.dat. The
// log is kept (or refused), the pilots are listed with their charts and the career
// report is built over every kept mission.

#include <cstdint>

#include "core/CampaignFile.h"
#include "debrief/DebriefLoad.h"
#include "logbook/ChartSeries.h"
#include "logbook/GameLogbook.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionKeeper.h"
#include "logbook/ReportHtml.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& session = g.reset();
  // The first two bytes say where the campaign file ends.
  std::size_t split = size >= 2 ? (data[0] | data[1] << 8) : 0;
  const std::uint8_t* rest = size >= 2 ? data + 2 : data;
  std::size_t restSize = size >= 2 ? size - 2 : size;
  if (split > restSize) split = restSize;
  g.fs.put("..\\data\\lastsave.dat", bv::Bytes{0, 0, 0, 0, 0, 0, '0', '0'});
  g.fs.put("..\\campaign\\campgn00.dat", rest, split);
  g.fs.put(bv::kGameDebriefFile, rest + split, restSize - split);

  bv::MemoryArchive archive;
  bv::MissionKeeper keeper(archive);
  (void)keeper.look(session);
  (void)keeper.look(session);  // the same file again: kept once
  bv::GameLogbook logbook(session, archive);
  for (const bv::PilotEntry& p : logbook.pilots()) {
    bv::ReportInput in;
    in.pilot = p;
    in.career = logbook.career(p.id);
    (void)bv::victoryCharts(logbook.victories(p.id));
    for (const bv::KeptMission& m : logbook.missions(p.career)) in.missions.push_back({m, {}, {}, {}});
    (void)bv::reportHtml(in);
  }
  return 0;
}
