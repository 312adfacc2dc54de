#pragma once
// What a test puts in the place of the user at the toolkit's print dialog, and of a printer: the
// platform's test mode (platform/PrintTest.h) takes them in for the next print.
#include <optional>
#include <string>
#include <utility>

namespace lqtest {

// What the user does in the print dialog itself, shown as it is to a user: the paper and the
// orientation picked in its properties, the copies and the pages asked for, and a file name typed into
// its output-file field where it shows one that takes typing. The dialog is then confirmed with
// "Print to File (PDF)" chosen, the only printer a test machine has.
struct PrintDialogChoices {
  std::optional<std::string> typedFile;
  std::optional<std::string> paper;  // as the properties' list names it ("A5", "Legal")
  std::optional<bool> landscape;
  int copies = 1;
  bool collate = true;
  std::optional<std::pair<int, int>> pages;  // first and last
};
// The next print dialog is the toolkit's own, driven with these choices.
void drivePrintDialog(PrintDialogChoices choices);
// Whether the last driven dialog took the name typed into it (it showed an editable file field).
bool typedFileTaken();

// The next print dialog answers OK for a printer that takes the pages and then fails the job at its
// end, as a printer that went away or a printing system that refused the job does.
void answerPrintOnFailingPrinter();

}  // namespace lqtest
