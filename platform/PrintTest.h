#pragma once
// Scripted answers for printing in test mode (TestMode.h): the page-setup and print dialogs take
// their answers from here instead of showing, and a confirmed print job writes a PDF to the path
// the test gave. What they do is logged in the test log.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrintJob.h"

namespace pf::printtest {

// The next page-setup dialog answers OK (true) or Cancel (false); when landscape is given the
// "user" also picks that orientation before confirming, and when settings is given (a settings
// text of PageSetup's own form) the paper and margins it holds.
void answerPageSetup(bool ok, std::optional<bool> landscape = std::nullopt,
                     std::optional<std::string> settings = std::nullopt);
// The next print dialog answers OK and prints into the PDF at pdfPath, or Cancel when empty.
void answerPrint(std::optional<std::string> pdfPath);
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
// The next print dialog answers OK for a printer, which takes the pages and then fails the job at
// its end.
void answerPrintOnFailingPrinter();

// The next print that shows its progress (Progress.h) does so from its start, and when it begins
// page `page` the user presses the progress dialog's Cancel; `meanwhile` runs just before, with the
// dialog showing, as whatever the user tries while the pages are drawn.
void cancelAtPage(int page, std::function<void()> meanwhile = {});
// The job the last print dialog was shown for, whatever it answered; nullopt when none was shown
// since the last reset.
std::optional<PrintJob> lastPrintJob();
// Forgets answers nobody asked for and the last job (test::reset does this too).
void reset();
// Scripted answers nobody asked for, one line each (part of test::unusedAnswers).
std::vector<std::string> unusedAnswers();

// Used by the dialogs: the next scripted answer, failing the test when none is left.
struct PageSetupAnswer {
  bool ok;
  std::optional<bool> landscape;
  std::optional<std::string> settings;
};
PageSetupAnswer takePageSetupAnswer();
std::optional<std::string> takePrintAnswer();
// The driven dialog's choices, when the next print dialog is driven; taken by the dialog.
std::optional<PrintDialogChoices> takeDrivenDialog();
void setTypedFileTaken(bool taken);
// Whether the print answered goes to the failing printer; taken with the print answer.
bool takeFailingPrinter();
struct ProgressCancel {
  int page;
  std::function<void()> meanwhile;
};
// The scripted cancel, taken by the progress it is for; nothing when none was scripted.
std::optional<ProgressCancel> takeProgressCancel();
void shownJob(const PrintJob& job);

}  // namespace pf::printtest
