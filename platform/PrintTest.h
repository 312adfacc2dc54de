#pragma once
// Scripted answers for printing in test mode (TestMode.h): the page-setup and print dialogs take
// their answers from here instead of showing, and a confirmed print job writes a PDF to the path
// the test gave. What they do is logged in the test log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrintJob.h"
#include "platform/PrintSystem.h"

class QPrintDialog;

namespace pf::printtest {

// The next page-setup dialog answers OK (true) or Cancel (false); when landscape is given the
// "user" also picks that orientation before confirming, and when settings is given (a settings
// text of PageSetup's own form) the paper and margins it holds.
void answerPageSetup(bool ok, std::optional<bool> landscape = std::nullopt,
                     std::optional<std::string> settings = std::nullopt);
// The next print dialog answers OK and prints into the PDF at pdfPath, or Cancel when empty.
void answerPrint(std::optional<std::string> pdfPath);
// The next print dialog is the toolkit's own, shown to the test's driver, which makes the user's
// choices in it once it shows and confirms or cancels it (tests/support/PrintDoubles.h).
using DialogDriver = std::function<void(QPrintDialog&)>;
void drivePrintDialog(DialogDriver driver);
// The next print dialog answers OK for the printer `queue` of the printing system the test hands in.
void answerPrintOn(std::string queue, std::shared_ptr<PrintSystem> system);
// A printer picked in the next driven print dialog is printed to through the system the test hands
// in (in place of the machine's CUPS).
void printThrough(std::shared_ptr<PrintSystem> system);

// The next print that shows its progress (Progress.h) does so from its start, and when it begins
// page `page` the user presses the progress dialog's Cancel; `meanwhile` runs just before, with the
// dialog showing, as whatever the user tries while the pages are drawn.
void cancelAtPage(int page, std::function<void()> meanwhile = {});
// Whether the last page-setup dialog was shown in landscape; nullopt when none was shown since the
// last reset.
std::optional<bool> lastPageSetupLandscape();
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
// The driver of the next print dialog, when it is driven; taken by the dialog.
DialogDriver takeDrivenDialog();
// The printer the print answered goes to, when the test named one; taken with the print answer.
struct Printer {
  std::string queue;
  std::shared_ptr<PrintSystem> system;
};
std::optional<Printer> takePrinter();
std::shared_ptr<PrintSystem> takePrintSystem();
struct ProgressCancel {
  int page;
  std::function<void()> meanwhile;
};
// The scripted cancel, taken by the progress it is for; nothing when none was scripted.
std::optional<ProgressCancel> takeProgressCancel();
void shownJob(const PrintJob& job);
void shownPageSetup(bool landscape);

}  // namespace pf::printtest
