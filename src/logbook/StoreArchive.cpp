/*
 * Keeps each mission as a row of logbook_missions and its debrief bytes among the store's
 * contents, tied together by a content key. keep writes both and returns the new row's id;
 * missionsOf turns rows back into missions through missionOf, and debrief goes from an id to the
 * key and on to the bytes. Lists and statistics come from the rows alone, without fetching a log.
 */
#include "logbook/StoreArchive.h"

#include "core/Store.h"

namespace bv {

namespace {

// missionOf reads these by position, from id at 0 to towns at 12, so a change of order here must
// be made there too.
constexpr const char* kColumns =
    "id, career, slot, pilot, campaign_date, hours, minutes, region, surname, found_at, duration, crashes, towns";

std::string joined(const std::vector<std::string>& towns) {
  std::string out;
  for (const std::string& t : towns) out += (out.empty() ? "" : "\n") + t;
  return out;
}

// Undoes joined: A, newline, B gives two towns, and empty text gives none because the loop does
// not start.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

KeptMission missionOf(const Statement& row) {
  KeptMission m;
  m.id = row.integer(0);
  m.career = row.text(1);
  m.slot = static_cast<int>(row.integer(2));
  m.pilot = row.text(3);
  m.campaignDate = static_cast<GameDate>(row.integer(4));
  m.hours = static_cast<int>(row.integer(5));
  m.minutes = static_cast<int>(row.integer(6));
  m.region = row.text(7);
  m.surname = row.text(8);
  m.foundAt = row.integer(9);
  m.facts.minutes = static_cast<int>(row.integer(10));
  m.facts.crashes = static_cast<int>(row.integer(11));
  m.facts.towns = split(row.text(12));
  return m;
}

}  // namespace

bool StoreArchive::holds(const Bytes& debrief) {
  ContentKey key = contentKey(debrief);
  Statement& find = store_.sql("SELECT 1 FROM logbook_missions WHERE content = ?1");
  find.bindKey(1, key);
  bool found = find.step();
  find.reset();
  // The key is a hash: the bytes kept under it decide.
  return found && store_.content(key) == debrief;
}

std::int64_t StoreArchive::keep(const KeptMission& m, const Bytes& debrief) {
  Store::Transaction t(store_);
  ContentKey key = store_.putContent(debrief);
  Statement& ins = store_.sql(
      "INSERT INTO logbook_missions(content, career, slot, pilot, campaign_date, hours, minutes, region, "
      "surname, found_at, duration, crashes, towns) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
  // The numbers follow the INSERT's own column list, which has content where kColumns has id; m.id
  // is not written, as the new id comes from lastInsertId.
  ins.bindKey(1, key)
      .bind(2, m.career)
      .bind(3, std::int64_t{m.slot})
      .bind(4, m.pilot)
      .bind(5, std::int64_t{m.campaignDate})
      .bind(6, std::int64_t{m.hours})
      .bind(7, std::int64_t{m.minutes})
      .bind(8, m.region)
      .bind(9, m.surname)
      .bind(10, m.foundAt)
      .bind(11, std::int64_t{m.facts.minutes})
      .bind(12, std::int64_t{m.facts.crashes})
      .bind(13, joined(m.facts.towns))
      .run();
  std::int64_t id = store_.lastInsertId();
  t.commit();
  return id;
}

std::vector<KeptMission> StoreArchive::missionsOf(const std::string& career) {
  std::vector<KeptMission> out;
  Statement& q = store_.sql(std::string("SELECT ") + kColumns +
                            " FROM logbook_missions WHERE career = ?1 ORDER BY id");
  q.bind(1, career);
  while (q.step()) out.push_back(missionOf(q));
  return out;
}

std::map<std::string, MissionStats> StoreArchive::stats() {
  std::map<std::string, MissionStats> out;
  // The inner query gives one line per career, and its newest id picks the row that supplies pilot
  // and slot. A campaign date of 0 is left out of the minimum: dates 0, 5 and 9 give first 5 and
  // last 9, while a career with nothing but zeros gives 0 for both.
  Statement& q = store_.sql(
      "SELECT m.career, s.n, s.first, s.last, m.pilot, m.slot FROM "
      "(SELECT career, count(*) AS n, ifnull(min(nullif(campaign_date, 0)), 0) AS first, "
      "max(campaign_date) AS last, max(id) AS newest FROM logbook_missions GROUP BY career) s "
      "JOIN logbook_missions m ON m.id = s.newest");
  while (q.step()) {
    MissionStats& st = out[q.text(0)];
    st.count = static_cast<int>(q.integer(1));
    st.firstDate = static_cast<GameDate>(q.integer(2));
    st.lastDate = static_cast<GameDate>(q.integer(3));
    st.pilot = q.text(4);
    st.slot = static_cast<int>(q.integer(5));
  }
  return out;
}

std::optional<Bytes> StoreArchive::debrief(std::int64_t missionId) {
  Statement& q = store_.sql("SELECT content FROM logbook_missions WHERE id = ?1");
  q.bind(1, missionId);
  if (!q.step()) return std::nullopt;
  // The key is taken while the row is still current, before the reset.
  ContentKey key = q.key(0);
  q.reset();
  return store_.content(key);
}

}  // namespace bv
