#pragma once
// The process-wide state of the module LQM: the preferences in force, the current period and
// its totals, the flags by which commands and windows hand information to each other, and the
// start-up tables. Everything is touched only by the one thread of the event loop.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigDataFork.h"
#include "core/LQMDocument.h"
#include "core/Prefs.h"

namespace LQM {

inline constexpr int kChartRows = lq::record::bdf::kRows;
inline constexpr int kPeriods = lq::record::bdf::kPeriods;

// The preferences in force: zero bytes until the application's open event fills them.
inline ThePrefsStruct ps;

// The open document's fiscal year; the record, period, entry count and year-to-date totals are
// declared with the document state (core/LQMDocument.h).
inline std::int32_t gfystartmonth = 0, gfystartyear = 0, gfystartday = 0;  // first day of the fiscal year
inline std::int32_t gfyendmonth = 0, gfyendyear = 0, gfyendday = 0;        // last day of the fiscal year
inline std::int32_t adperiod = 0;  // the period shown by the accounts window and its reports

// Hand-over between commands and windows.
inline ONEENTRY oldentry;               // the entry just saved, to be remembered as a comment
inline bool ModifyFlag = false;         // the entry dialog modifies the selected entry
inline bool newwindowopenflag = false;  // a new-document dialog is open
inline bool zerotheprefsflag = false;   // quit clears every stored window placement
inline std::int32_t thechosenaccountnumber = 0;
inline std::string thestartingaccountletter;
inline std::int32_t lastsavedday = 1;  // day of the entry last saved by the entry dialog
inline std::string thefindtext;
inline std::string pagesettingsstr = "\"\"";

// Start-up tables, filled once by initmystuff and only read afterwards.
inline std::array<std::string, 13> themonths{};  // by calendar month; 0 is "Oops"
inline std::array<std::string, kChartRows> acctnames{};
inline std::array<std::array<std::int32_t, 13>, 2> daytable{};  // [leap][month]
inline std::array<std::string, 21> defaultpaymenttypes{};
inline std::array<std::int32_t, kPeriods> monthcolors{};  // 0x00RRGGBB of fiscal period i + 1

// Working lists of the entry dialog, which resizes and sorts them.
inline std::vector<std::string> popupcomments(100);
inline std::vector<std::string> popuppayments(50);

// Fills the start-up tables and, when the preferences ask for it, shows the help window.
void initmystuff();

}  // namespace LQM
