#include "ui/UtilityCommands.h"

#include "core/FileUtil.h"
#include "core/LQM.h"
#include "platform/System.h"
#include "ui/ResourceItems.h"

namespace LQM {

void openwebpage(const std::string& page) { pf::openInBrowser(lq::childPath(lq::resourcesFolder(), page)); }

std::uint8_t switchshrinkflag(std::uint8_t flag) {
  const bool grow = flag == 1;
  playsound(grow ? UpperSound() : LowerSound(), 50);
  return grow ? 0 : 1;
}

}  // namespace LQM
