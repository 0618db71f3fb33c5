#pragma once
// The help texts of the Preferences screen, the Simulator Sound Files screen and
// the Music Source dialog, shipped in the program folder (shippedHelpText fills in
// the program folder's path where a text names it).

namespace bv {

inline constexpr const char* kPreferencesHelpFile = "preferences-help.txt";
// Shown alone: it replaces the Help window's text, and ends without a line break.
inline constexpr const char* kGunneryHelpFile = "gunnery-help.txt";
inline constexpr const char* kCampaignIniHelpFile = "campaign-ini-help.txt";
inline constexpr const char* kBrevantPrefsHelpFile = "brevant-prefs-help.txt";
inline constexpr const char* kSoundsHelpFile = "sounds-help.txt";
inline constexpr const char* kMusicHelpFile = "music-help.txt";

}  // namespace bv
