/*
 * Opens local pages in the browser, builds the message for a failed opening, and flips the shrink
 * flag with a matching sound.
 */
#include "ui/UtilityCommands.h"

#include "core/FileReading.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/UserFolders.h"
#include "platform/System.h"
#include "ui/ResourceItems.h"

namespace LQM {

void openwebpage(const std::string& page) {
  const std::string file = lq::childPath(lq::resourcesFolder(), page);
  // Captures the path by value, since the callback may run after this function's locals are gone.
  pf::openInBrowser(file, [file] { lq::host().messageBox(webPageFailedMessage(file)); });
}

std::string webPageFailedMessage(const std::string& file) {
  return "The page \"" + file +
         "\" could not be opened because no web browser could be started. Please open that file in a web "
         "browser yourself.";
}

std::uint8_t switchshrinkflag(std::uint8_t flag) {
  // A flag of 7 counts as not shrunk, so it becomes 1.
  const bool grow = flag == 1;
  playsound(grow ? UpperSound() : LowerSound(), 50);
  return grow ? 0 : 1;
}

}  // namespace LQM
