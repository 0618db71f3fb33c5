// The next event date: "Next Event" never moves the campaign up to or past it.

#include "core/Session.h"
#include "core/SquadronFile.h"

namespace bv {

namespace {
constexpr long long kNoEvent = 100000000000LL;  // later than any date
constexpr GameDate kArmistice = 181111;
constexpr int kLastRealSquadron = 189;  // 190 and above are special numbers

GameDate dateOf(int year, int month, int day) { return gameDateOf(year - 1900, month, day); }
}  // namespace

GameDate nextEventDate(Session& s) {
  const GameDate current = s.currentDate;
  long long best = kNoEvent;
  const auto& own = s.squadrons.squadrons[static_cast<std::size_t>(s.squadrons.playerSquadron & 0xff)];
  for (const auto& a : own.aircraft) {
    GameDate d = dateOf(a.year, a.month, a.day);
    if (d > current) {
      best = d;
      break;
    }
  }
  for (int q = 0; q <= kLastRealSquadron; ++q) {
    const auto& bases = s.squadrons.squadrons[static_cast<std::size_t>(q)].bases;
    for (std::size_t k = 0; k + 1 < bases.size(); ++k) {
      GameDate d = dateOf(bases[k + 1].year, bases[k + 1].month, bases[k + 1].day);
      if (d > current && d < best && bases[k].region == s.region &&
          bases[k].region != bases[k + 1].region) {
        best = d;
        break;
      }
    }
  }
  return best == kNoEvent ? kArmistice : static_cast<GameDate>(best);
}

}  // namespace bv
