#pragma once
// "Next Event" and "Request Leave": moving an open campaign forward between missions.
// Both refresh the campaign first and refuse to go on for a dead or captured pilot.

#include <optional>
#include <string>
#include <vector>

namespace bv {

struct CampaignInfo;
struct Preferences;
struct Session;

// The message that stops both operations (status 6 killed, 8 prisoner of war,
// 9 imprisoned); empty for every other status.
std::string pilotStatusStop(const CampaignInfo& c);

// The medals the nation awards at the pilot's victory count and the pilot does not
// hold yet, in increasing medal number.
std::vector<int> dueMedals(int nation, int victories, const std::vector<int>& held);

struct StepRange {
  int minimum = 0, maximum = 0;
};
// The step preferences as whole numbers of days; nothing when either is not a number
// or the minimum is not below the maximum (what the Preferences screen refuses).
std::optional<StepRange> stepRange(const Preferences& p);
// minimum + floor((maximum - minimum) * r + 2), kept before the next event date
// (gap: days from today to it) and never negative, so the date never goes back.
int timeStep(const StepRange& range, double r, int gap);
// "Destiny and Duty call - ..." for 0, else "<n> day(s) later....".
std::string stepMessage(int step);

// Each returns false when it stopped before changing anything.
bool nextEvent(Session& s);
bool requestLeave(Session& s);

}  // namespace bv
