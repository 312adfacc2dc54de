// The entry dialog opened for the main list's selection (New, Modify and a double-click there).
#include "entry/EnterWindow.h"
#include "ledger/MonthlyWindow.h"

namespace LQM {

void openentrywindow(bool modify) { openentrywindow(modify, modify ? getselecteditem() : -1); }

}  // namespace LQM
