// The entry dialog opened for the main list's selection. Kept apart from the dialog so that
// programs and tests without the main window link the dialog alone.
#include "entry/EnterWindow.h"

namespace LQM {

// The first selected row of the main list, -1 when none; the main window defines it.
std::int32_t getselecteditem();

void openentrywindow(bool modify) { openentrywindow(modify, modify ? getselecteditem() : -1); }

}  // namespace LQM
