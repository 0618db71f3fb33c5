#pragma once
// The controls of the campaign's small dialogs by what they are: their objectNames,
// the windows' own names.

namespace bv::test {

// Change Current Date (Change Date, Set Game Date) and Enlistment Date.
namespace dateDialog {
inline constexpr const char* kDay = "Text1";
inline constexpr const char* kMonth = "Text2";
inline constexpr const char* kYear = "Text3";
inline constexpr const char* kOk = "Command1";
inline constexpr const char* kCancel = "Command2";
}  // namespace dateDialog

// Change Hour.
namespace hourDialog {
inline constexpr const char* kHour = "Combo1";
inline constexpr const char* kMinute = "Combo2";
inline constexpr const char* kOk = "Command1";
inline constexpr const char* kCancel = "Command2";
}  // namespace hourDialog

// Edit Pilot.
namespace editPilot {
inline constexpr const char* kRank = "Combo1";
inline constexpr const char* kCountry = "Combo2";
inline constexpr const char* kAce = "Combo3";
inline constexpr const char* kStatus = "Combo4";
inline constexpr const char* kFirstName = "Text1";
inline constexpr const char* kLastName = "Text2";
inline constexpr const char* kPhoto = "Text3";
inline constexpr const char* kVictories = "List1";
inline constexpr const char* kMedals = "List2";
inline constexpr const char* kInsertVictory = "Command1";
inline constexpr const char* kEditVictory = "Command2";
inline constexpr const char* kDeleteVictory = "Command3";
inline constexpr const char* kInsertMedal = "Command4";
inline constexpr const char* kEditMedal = "Command5";
inline constexpr const char* kDeleteMedal = "Command6";
}  // namespace editPilot

}  // namespace bv::test
