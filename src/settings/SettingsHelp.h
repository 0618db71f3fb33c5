#pragma once
// The help texts of the Preferences screen, the Simulator Sound Files screen and
// the Music Source dialog. programFolder is the program folder's full path as the
// user sees it.

#include <string>

namespace bv {

std::string preferencesHelp();
// Shown alone: it replaces the Help window's text.
std::string gunneryHelp();
std::string campaignIniHelp();
std::string brevantPrefsHelp(const std::string& programFolder);
std::string soundsHelp();
std::string musicHelp(const std::string& programFolder);

}  // namespace bv
