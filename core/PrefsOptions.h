#pragma once
// The nine options of the preferences dialog as its controls show them, read from and stored into
// the preferences record. Reading turns whatever the record holds into something a control can
// show; storing writes only the values the controls can produce.
#include <cstdint>

#include "core/Prefs.h"

namespace LQM {

struct PrefOptions {
  bool sound = false;
  bool skipUnnamed = false;
  bool startOnComment = false;
  bool checkmarkDuplicate = false;
  bool checkmarkRecur = false;
  bool openToLastSavedMonth = false;
  int dayItem = 0;   // 0 blank, 1 today, 2 same as the last entry
  int sortItem = 0;  // 0 none, 1 to 6 the sort keys of the Sort menu
  int dateItem = 0;  // 0 MM/DD/YY, 1 DD/MM/YY
};

inline constexpr int kDayItems = 3;
inline constexpr int kSortItems = 7;

// A flag byte counts as on when its lowest bit is set. The day mode shows its last item for every
// value but 0 and 1, the date format DD/MM/YY for every value but 0, and a sort key outside the
// menu's items shows "None".
PrefOptions prefOptionsOf(const ThePrefsStruct& p);
// Flags as 1 or 0, item numbers as they are (each clamped to its menu's items); touches no other
// field.
void storePrefOptions(ThePrefsStruct& p, const PrefOptions& o);

}  // namespace LQM
