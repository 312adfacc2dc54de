#include "app/UtilityCommands.h"

#include "app/ResourceItems.h"
#include "core/FileUtil.h"
#include "core/LQM.h"
#include "ledger/MonthlyWindow.h"
#include "reports/ReportsWindow.h"
#include "platform/System.h"

namespace LQM {

void openwebpage(const std::string& page) { pf::openInBrowser(lq::childPath(lq::resourcesFolder(), page)); }

std::uint8_t switchshrinkflag(std::uint8_t flag) {
  const bool grow = flag == 1;
  playsound(grow ? UpperSound() : LowerSound(), 50);
  return grow ? 0 : 1;
}

bool showhidetaxfields(const pf::Window* front) {
  if (dynamic_cast<const MonthlyWindow*>(front)) {
    ps.setShrinkMonthlyComments(switchshrinkflag(ps.ShrinkMonthlyComments()));
    regeneratethemonthlylist();
    return true;
  }
  // The search window's switch is kept until the preferences are next written for another reason.
  showhidereportcomments();
  return false;
}

}  // namespace LQM
