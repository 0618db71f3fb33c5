/*
 * Makes the keys that tell logbook rows and careers apart, and the date and time texts shown with
 * them. Slot and career keys both rest on pilotName, so a change to its trimming or joining
 * changes those keys too.
 */
#include "logbook/Logbook.h"

#include "core/CampaignLayout.h"
#include "core/Slots.h"

namespace bv {

namespace {
// Blanks and NULs go from the end, but only blanks from the front; a text of nothing else becomes
// empty.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}
}  // namespace

std::string pilotName(const std::string& firstName, const std::string& lastName) {
  std::string first = trimmed(firstName), last = trimmed(lastName);
  return first.empty() ? last : last.empty() ? first : first + " " + last;
}

std::string pilotKey(int slot, const std::string& firstName, const std::string& lastName) {
  return (slot >= 0 ? slotDigits(slot) : std::string("--")) + ":" + pilotName(firstName, lastName);
}

std::string deletedKey(std::int64_t historyCampaign) { return "deleted:" + std::to_string(historyCampaign); }

std::string keptOnlyKey(const std::string& career) { return "kept:" + career; }

std::string careerKey(const std::string& firstName, const std::string& lastName, DayNumber enlisted) {
  // "Ann" and "Lee" with day number 5 give "Ann Lee|5".
  return pilotName(firstName, lastName) + "|" + std::to_string(enlisted);
}

std::string careerKeyOf(const Bytes& campaignFile, const std::string& firstName, const std::string& lastName) {
  return careerKey(firstName, lastName, le16At(campaignFile, campaign::kPlayerEnlistment));
}

std::string gameDateString(GameDate d) {
  if (d == 0) return {};
  // The year part counts from 1900, so 17 is shown as 1917.
  DateParts p = partsOf(d);
  return formatDate(p.day, p.month, 1900 + p.yearPart);
}

std::string clockText(int hours, int minutes) {
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(hours) + ":" + two(minutes);
}

}  // namespace bv
