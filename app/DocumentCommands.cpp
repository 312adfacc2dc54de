#include "app/DocumentCommands.h"

#include <algorithm>

#include "app/LeafQuillProV8.h"
#include "app/MenuEnabling.h"
#include "core/Bytes.h"
#include "core/Calendar.h"
#include "core/EntryDamage.h"
#include "core/FileTypes1.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/TextHelpers.h"
#include "ledger/MonthlyWindow.h"
#include "platform/Graphics.h"
#include "platform/Printing.h"
#include "platform/Window.h"
#include "setup/NewImportWindow.h"
#include "setup/NewWindow.h"
#include "ui/DocumentHolding.h"
#include "ui/ReportPrinting.h"
#include "ui/WindowControls.h"

namespace LQM {

namespace {

const char* const kConvertNote =
    "Note: In the next dialog, you will be asked to find your old LeafQuill Pro v7 document so that the program "
    "can create a LeafQuill Pro v8 document with the exact same info. If your old document is not selectable, add "
    "a '.LQ7' file extension to its name, and try again. See the built-in Help Window for more info. Continue?";

// newwindowopenflag for the life of a new-document command, cleared however the command ends.
class NewDocumentRunning {
 public:
  NewDocumentRunning() { newwindowopenflag = true; }
  ~NewDocumentRunning() { newwindowopenflag = false; }
  NewDocumentRunning(const NewDocumentRunning&) = delete;
  NewDocumentRunning& operator=(const NewDocumentRunning&) = delete;
};

void closewindowsofclass(const char* className) {
  for (pf::Window* w : pf::Window::all())
    if (iswindowclass(*w, className)) w->close();
}

// Reads thedocfolderitem into df under the document's lock, as no other copy of the program may
// write it meanwhile (a read may also put back an interrupted save). A refused file lets the
// lock go and is named in a message that says why, after the beeps of the refusal; a damaged one
// fills damage.
bool lockandread(BigDataFork& df, DocumentDamage& damage) {
  const std::string path = thedocfolderitem;
  ReadRefusal r = lockdocumentforopen(path);
  if (r == ReadRefusal::None) r = readDocumentFile(df, &damage);
  if (r == ReadRefusal::None) return true;
  unlockdocument();
  showRefusal(r, path);
  return false;
}

// The one message that names what a read found damaged in the document at path.
void showdamage(const DocumentDamage& damage, const BigDataFork& df, const std::string& path) {
  if (!damage.none()) lq::host().messageBox(damagemessage(damage, df, path));
}

// Reads thedocfolderitem into mydf and opens it, holding its lock; a damaged document is named
// over its window.
void readandopen() {
  DocumentDamage damage;
  if (!lockandread(mydf, damage)) return;
  handlemydfinplace();
  showdamage(damage, mydf, thedocfolderitem);
  notereadonlydocument(thedocfolderitem);
  noteunlockeddocument(thedocfolderitem);
}

}  // namespace

void newfirsttime() {
  if (docflag == 1) return;
  NewDocumentRunning running;
  NewWindow::Instance()->showModal();
}

void newwithimport() {
  if (docflag == 1) return;
  NewDocumentRunning running;
  auto chosen = lq::host().chooseOpenFile("Select LAST YEAR's LeafQuill Pro document...", FileTypes1::LQDoc());
  thedocfolderitem = chosen.value_or("");
  if (!chosen) return;
  // Last year's books are only read: their lock is let go once they are in mydf2.
  DocumentDamage damage;
  const bool read = lockandread(mydf2, damage);
  unlockdocument();
  if (!read) return;
  showdamage(damage, mydf2, *chosen);

  mydf = mydf2;
  numentriesinlastperiod = numentriesinperiod(12);
  for (std::int32_t p = 1; p <= 12; ++p) clearonemonthstuff(mydf, p);
  clearcurrtotals(mydf);
  clearallmileage(mydf);
  for (int i = 0; i < kPeriods; ++i) {
    mydf.mileagebusinessrate(i) = mydf2.mileagebusinessrate(kPeriods - 1).get();
    mydf.mileagecharitablerate(i) = mydf2.mileagecharitablerate(kPeriods - 1).get();
    mydf.mileagemedicalrate(i) = mydf2.mileagemedicalrate(kPeriods - 1).get();
  }
  NewImportWindow::Instance()->showModal();
}

void openadocument() {
  if (docflag == 1) return;
  auto chosen = lq::host().chooseOpenFile("Select a current LeafQuill Pro document...", FileTypes1::LQDoc());
  thedocfolderitem = chosen.value_or("");
  if (!chosen) return;
  readandopen();
}

void opendocumentfile(const std::string& path) {
  // A second record must never be read into mydf under an open document, a new-document dialog
  // or any command still waiting on the user.
  if (documenthandoverrefused()) {
    lq::host().beep();
    return;
  }
  thedocfolderitem = path;
  readandopen();
}

bool closefrontwindow() {
  pf::Window* front = pf::Window::frontMost();
  if (!front) return false;
  if (dynamic_cast<MonthlyWindow*>(front)) {
    // The user may keep the document open where what it holds cannot be written.
    if (!front->mayClose(false)) return true;
    closewindowsofclass("ReportsWindow");
    closewindowsofclass("InvoiceWindow");
    front->close();  // closes the document
    return true;
  }
  for (const char* name : {"HelpWindow", "ReportsWindow", "InvoiceWindow", "CheckWindow"})
    if (iswindowclass(*front, name)) {
      front->close();
      return true;
    }
  return false;
}

void backupdocument() {
  const lq::FileType& doctype = FileTypes1::LQDoc();
  const std::string suggested = "RUD-Data-Backup-" +
                                std::to_string(static_cast<std::int64_t>(mydf.backupnumber().get()) + 1) + "." +
                                doctype.extensions;
  auto chosen = lq::host().chooseSaveFile("Save the LeafQuill Pro Backup document as...",
                                          "(Note: The Backup# is incremented on each backup.)", suggested, doctype);
  thebackupdocfolderitem = chosen.value_or("");
  if (!chosen) return;

  Saved written = Saved::Undone;
  {
    // The switch sends saveeverything to the backup file; it must not stay on if the write throws.
    struct BackupTarget {
      BackupTarget() { backupsaveflag = true; }
      ~BackupTarget() { backupsaveflag = false; }
    } target;
    written = saveeverything();
  }
  // A failed backup has said why; the document and what it has pending stay as they were.
  if (written != Saved::Written) return;
  // Said apart from failure, which says so, so the two are never mistaken for each other.
  lq::host().messageBox("The backup was written to \"" + thebackupdocfolderitem + "\".");
  // A read-only document keeps its counter, as nothing can be written to it.
  if (docreadonly) return;

  mydf.backupnumber() = lq::clampToI32(static_cast<std::int64_t>(mydf.backupnumber().get()) + 1);
  std::int32_t month = 0, day = 0, year = 0;
  std::string mt, dt, yt;
  getnow(month, day, year, mt, dt, yt);
  mydf.lastbackupjday() = getjday(month, day, year);
  // A write that failed has said so; the backup itself stands.
  (void)saveeverything();
}

void convertdocument() {
  if (docflag == 1) {
    lq::host().messageBox("Please close the currently open LeafQuill Pro document before proceeding.");
    return;
  }
  if (!yesnocancel(kConvertNote)) return;
  convertRUD7DocToRUD8();
  // The conversion steps through the periods of a document that is not opened: with no document
  // open there is no current period.
  period = 0;
  numentries = 0;
}

void monthlylistpagesetup() {
  pf::PageSetup setup;
  askPageSetup(setup);
}

void printmonthlylist() { printreport("Monthly List " + getdstr(period), true, printmonthlylistpages); }

void printmonthlylistpages(pf::Graphics& g, const std::function<void()>& nextpage) {
  PagedListing layout;
  layout.font = listingFont();
  layout.size = ps.MonthlyListPrintFontSize();
  layout.x = 5;
  layout.top = 50;
  layout.header = {{domydef(mydf.compname().Get()) + " " + std::to_string(mydf.fiscalyear().get()) +
                        " - Monthly Listing: " + getdstr(period) + " - Page#:",
                    0},
                   {embedtaxnames(kLongHeading), 2}};
  layout.numberedline = 0;
  layout.firstrow = 4;
  std::vector<std::string> rows;
  const std::int32_t n = std::clamp(numentries, 0, lq::record::bdf::kSlotsPerPeriod);
  for (std::int32_t i = 0; i < n; ++i) rows.push_back(getstufftextline(mydf, period, i, false, true, false));
  printpagedlines(g, nextpage, layout, rows);
}

}  // namespace LQM

// ---- The application object's handlers ----

namespace {
// Runs a command that is always reported as handled.
bool handled(void (*command)()) {
  command();
  return true;
}
}  // namespace

bool LeafQuillProV8::NewFirstTime_Action() { return handled(LQM::newfirsttime); }
bool LeafQuillProV8::NewWithImport_Action() { return handled(LQM::newwithimport); }
bool LeafQuillProV8::FileOpen_Action() { return handled(LQM::openadocument); }
bool LeafQuillProV8::FileClose_Action() { return LQM::closefrontwindow(); }
bool LeafQuillProV8::BackupItem_Action() { return handled(LQM::backupdocument); }
bool LeafQuillProV8::ConvertItem_Action() { return handled(LQM::convertdocument); }
bool LeafQuillProV8::FileExportMonthlyList_Action() { return handled(LQM::exportmonthlylist); }
bool LeafQuillProV8::FileImportMonthlyList_Action() { return handled(LQM::importmonthlylist); }
bool LeafQuillProV8::FilePageSetup_Action() { return handled(LQM::monthlylistpagesetup); }
bool LeafQuillProV8::FilePrint_Action() { return handled(LQM::printmonthlylist); }
