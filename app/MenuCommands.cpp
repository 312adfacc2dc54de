// The menu commands of the application object and their binding to the items by name.
#include <cstdint>

#include "app/LeafQuillProV8.h"
#include "app/MenuEnabling.h"
#include "checks/CheckWindow.h"
#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/Prefs.h"
#include "core/TextHelpers.h"
#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "forms/FormPrinting.h"
#include "forms/PrintInterimDialog.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/FindWindow.h"
#include "ledger/MonthlyWindow.h"
#include "platform/System.h"
#include "prefs/CustomizeColorsDialog.h"
#include "prefs/HelpLaunchers.h"
#include "prefs/PrefWindow.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "ui/UtilityCommands.h"

namespace {

// Show/Hide Tax Fields for the window in front: with the main window, its list switches between
// full and shrunk comments and the result is true (the preferences are to be written now); with
// the search window, its report switches the same way and the result is false; with any other
// window, or none, nothing happens and the result is false.
bool showhidetaxfields(const pf::Window* front) {
  // A dynamic_cast of a null pointer gives null, so having no window in front needs no test of its
  // own and takes the second path.
  if (dynamic_cast<const MonthlyWindow*>(front)) {
    // The switched setting is stored before the list is regenerated, so the new list can be made
    // from it.
    LQM::ps.setShrinkMonthlyComments(LQM::switchshrinkflag(LQM::ps.ShrinkMonthlyComments()));
    LQM::regeneratethemonthlylist();
    // Tells ShowHideItem_Action to write the preferences at once.
    return true;
  }
  // The search window's switch is kept until the preferences are next written for another reason.
  LQM::showhidereportcomments();
  // The call above is made for any front window but the main one, and also when there is none. It
  // is given no window, so picking out the search window is left to it.
  return false;
}

using Handler = bool (LeafQuillProV8::*)();
// Ties a menu item to a member function of the application object. The pointer carries no object
// and no arguments, which is why each month, move, copy and sort key has a small handler of its
// own.
struct Binding {
  // Must equal the item's name in the tables of MenuBar1, letter for letter; the compiler cannot
  // check the match.
  const char* item;
  // Called on the application object that ApplicationAddMenuHandlers captures.
  Handler handler;
};

// A new command needs a row in a MenuBar1 table, a handler declared in LeafQuillProV8 and a row
// here. FileQuit, the editing commands from Undo to Select All and the four items that open
// submenus have no row.
const Binding kBindings[] = {
    {"NewFirstTime", &LeafQuillProV8::NewFirstTime_Action},
    {"FileVisitAuthorsWebSite", &LeafQuillProV8::FileVisitAuthorsWebSite_Action},
    {"AboutItem", &LeafQuillProV8::AboutItem_Action},
    {"AboutMenuItem", &LeafQuillProV8::AboutMenuItem_Action},
    {"HelpLeafQuillHelp", &LeafQuillProV8::HelpLeafQuillHelp_Action},
    {"EditPreferences", &LeafQuillProV8::EditPreferences_Action},
    {"FileVisitLeafQuillTutorialOnline", &LeafQuillProV8::FileVisitLeafQuillTutorialOnline_Action},
    {"FilePageSetup", &LeafQuillProV8::FilePageSetup_Action},
    {"FilePrint", &LeafQuillProV8::FilePrint_Action},
    {"FileClose", &LeafQuillProV8::FileClose_Action},
    {"FileExportMonthlyList", &LeafQuillProV8::FileExportMonthlyList_Action},
    {"FileImportMonthlyList", &LeafQuillProV8::FileImportMonthlyList_Action},
    {"FileOpen", &LeafQuillProV8::FileOpen_Action},
    {"NewWithImport", &LeafQuillProV8::NewWithImport_Action},
    {"AccountsItem", &LeafQuillProV8::AccountsItem_Action},
    {"BottomLineItem", &LeafQuillProV8::BottomLineItem_Action},
    {"CompanyAndTaxItem", &LeafQuillProV8::CompanyAndTaxItem_Action},
    {"FindItem", &LeafQuillProV8::FindItem_Action},
    {"FindAgainItem", &LeafQuillProV8::FindAgainItem_Action},
    {"InvoiceItem", &LeafQuillProV8::InvoiceItem_Action},
    {"ConvertItem", &LeafQuillProV8::ConvertItem_Action},
    {"ReportsItem", &LeafQuillProV8::ReportsItem_Action},
    {"RestoreWindowsItem", &LeafQuillProV8::RestoreWindowsItem_Action},
    {"ShowHideItem", &LeafQuillProV8::ShowHideItem_Action},
    {"PrintIIEFItem", &LeafQuillProV8::PrintIIEFItem_Action},
    {"PrintIEEFItem", &LeafQuillProV8::PrintIEEFItem_Action},
    {"PrintIMFItem", &LeafQuillProV8::PrintIMFItem_Action},
    {"PrintFYIEIEFItem", &LeafQuillProV8::PrintFYIEIEFItem_Action},
    {"Month1", &LeafQuillProV8::Month1_Action},
    {"Month2", &LeafQuillProV8::Month2_Action},
    {"Month3", &LeafQuillProV8::Month3_Action},
    {"Month4", &LeafQuillProV8::Month4_Action},
    {"Month5", &LeafQuillProV8::Month5_Action},
    {"Month6", &LeafQuillProV8::Month6_Action},
    {"Month7", &LeafQuillProV8::Month7_Action},
    {"Month8", &LeafQuillProV8::Month8_Action},
    {"Month9", &LeafQuillProV8::Month9_Action},
    {"Month10", &LeafQuillProV8::Month10_Action},
    {"Month11", &LeafQuillProV8::Month11_Action},
    {"Month12", &LeafQuillProV8::Month12_Action},
    {"CustomizeCommentsItem", &LeafQuillProV8::CustomizeCommentsItem_Action},
    {"CustomizePaymentItem", &LeafQuillProV8::CustomizePaymentItem_Action},
    {"BackupItem", &LeafQuillProV8::BackupItem_Action},
    {"Move1Item", &LeafQuillProV8::Move1Item_Action},
    {"Move2Item", &LeafQuillProV8::Move2Item_Action},
    {"Move3Item", &LeafQuillProV8::Move3Item_Action},
    {"Move4Item", &LeafQuillProV8::Move4Item_Action},
    {"Move5Item", &LeafQuillProV8::Move5Item_Action},
    {"Move6Item", &LeafQuillProV8::Move6Item_Action},
    {"Move7Item", &LeafQuillProV8::Move7Item_Action},
    {"Move8Item", &LeafQuillProV8::Move8Item_Action},
    {"Move9Item", &LeafQuillProV8::Move9Item_Action},
    {"Move10Item", &LeafQuillProV8::Move10Item_Action},
    {"Move11Item", &LeafQuillProV8::Move11Item_Action},
    {"Move12Item", &LeafQuillProV8::Move12Item_Action},
    {"Copy1Item", &LeafQuillProV8::Copy1Item_Action},
    {"Copy2Item", &LeafQuillProV8::Copy2Item_Action},
    {"Copy3Item", &LeafQuillProV8::Copy3Item_Action},
    {"Copy4Item", &LeafQuillProV8::Copy4Item_Action},
    {"Copy5Item", &LeafQuillProV8::Copy5Item_Action},
    {"Copy6Item", &LeafQuillProV8::Copy6Item_Action},
    {"Copy7Item", &LeafQuillProV8::Copy7Item_Action},
    {"Copy8Item", &LeafQuillProV8::Copy8Item_Action},
    {"Copy9Item", &LeafQuillProV8::Copy9Item_Action},
    {"Copy10Item", &LeafQuillProV8::Copy10Item_Action},
    {"Copy11Item", &LeafQuillProV8::Copy11Item_Action},
    {"Copy12Item", &LeafQuillProV8::Copy12Item_Action},
    {"SortByAccountItem", &LeafQuillProV8::SortByAccountItem_Action},
    {"SortByAmountItem", &LeafQuillProV8::SortByAmountItem_Action},
    {"SortByChecknumItem", &LeafQuillProV8::SortByChecknumItem_Action},
    {"SortByCommentItem", &LeafQuillProV8::SortByCommentItem_Action},
    {"SortByDateItem", &LeafQuillProV8::SortByDateItem_Action},
    {"SortByTypeItem", &LeafQuillProV8::SortByTypeItem_Action},
    {"MileageItem", &LeafQuillProV8::MileageItem_Action},
    {"MileageSettingsItem", &LeafQuillProV8::MileageSettingsItem_Action},
    {"InvoiceInfoItem", &LeafQuillProV8::InvoiceInfoItem_Action},
    {"CustomizeColorsItem", &LeafQuillProV8::CustomizeColorsItem_Action},
    {"PrintInterimItem", &LeafQuillProV8::PrintInterimItem_Action},
    {"MileagePrintoutItem", &LeafQuillProV8::MileagePrintoutItem_Action},
    {"InvoiceShadingsItem", &LeafQuillProV8::InvoiceShadingsItem_Action},
    {"CheckPrinterItem", &LeafQuillProV8::CheckPrinterItem_Action},
};

// Period n becomes the current period; the list, title, totals, arrows and check mark follow.
bool monthcommand(std::int32_t n) {
  // With no document open the command leaves period alone, which convertdocument, for one, keeps
  // at 0 in that state.
  if (LQM::docflag != 0) {
    // Set first, because doperiodchange is not given the new period and has to find it in this
    // shared variable.
    LQM::period = n;
    LQM::doperiodchange(true);
  }
  // Reported as handled even when no document was open and nothing changed.
  return true;
}

// The enabling rule offers these only with a row selected and never for the current period.
bool moveorcopycommand(std::int32_t copy, std::int32_t n) {
  // copy is 0 to move and 1 to copy, and n is the target month from 1 to 12. The selection is read
  // at the moment of the command and passed on untested, so this call depends on the enabling rule
  // having been applied.
  LQM::MoveOrCopySelectedItemTo(copy, n, LQM::getselecteditem());
  return true;
}

// The keys 1 to 6 follow the order of the Sort submenu and the digits of its shortcuts, so
// Cmd+Control+5 sorts by amount with key 5. The state of the Option key is read while the command
// runs and handed to the sort.
bool sortcommand(std::int32_t key) {
  // The entry the user had selected stays selected wherever the sort puts it.
  LQM::sortmonthby(key, true, true, pf::optionKey(), LQM::getselecteditem());
  return true;
}

}  // namespace

// startLeafQuill calls this after the menu bar is attached and before app->start(), so the
// commands are already bound when the Open event runs.
void LeafQuillProV8::ApplicationAddMenuHandlers() {
  // Each lambda keeps its own copy of the member pointer along with this, so the application
  // object has to outlive the handlers. The brackets around this->*h are required, since a call
  // binds tighter than ->*.
  for (const Binding& b : kBindings) addMenuHandler(b.item, [this, h = b.handler] { return (this->*h)(); });
}

// ---- Help and about ----

bool LeafQuillProV8::AboutItem_Action() {
  // Serves the Help menu's item and, through AboutMenuItem_Action, the one in the Edit menu.
  LQM::domyabout();
  return true;
}
bool LeafQuillProV8::AboutMenuItem_Action() { return AboutItem_Action(); }
bool LeafQuillProV8::HelpLeafQuillHelp_Action() {
  LQM::showhelpwindow();
  return true;
}

// ---- Restore Default Window Positions ----

bool LeafQuillProV8::RestoreWindowsItem_Action() {
  // The user is asked first and mayQuit is consulted only after a yes, because && stops at the
  // first false. The windows are restored only when both agree; otherwise the program carries on
  // as it was.
  if (LQM::confirmUnlikely(
          "Click OK to restore all LeafQuill Pro windows to their original positions and sizes. "
          "This action will automatically quit LeafQuill Pro. When you run LeafQuill Pro again, all "
          "LeafQuill Pro windows will default to their original positions and sizes. OK to continue?") &&
      mayQuit())
    LQM::dorestorewindows();
  // Declining still counts as handled. All handlers defined here return true, unlike
  // FileClose_Action, which returns false when the front window is not one it knows.
  return true;
}

// ---- Month, Move, Copy and Sort ----

bool LeafQuillProV8::Month1_Action() { return monthcommand(1); }
// The number is passed on as the period itself, counted from 1, so the handler's name, its
// argument and the Month item must stay in step.
bool LeafQuillProV8::Month2_Action() { return monthcommand(2); }
bool LeafQuillProV8::Month3_Action() { return monthcommand(3); }
bool LeafQuillProV8::Month4_Action() { return monthcommand(4); }
bool LeafQuillProV8::Month5_Action() { return monthcommand(5); }
bool LeafQuillProV8::Month6_Action() { return monthcommand(6); }
bool LeafQuillProV8::Month7_Action() { return monthcommand(7); }
bool LeafQuillProV8::Month8_Action() { return monthcommand(8); }
bool LeafQuillProV8::Month9_Action() { return monthcommand(9); }
bool LeafQuillProV8::Month10_Action() { return monthcommand(10); }
bool LeafQuillProV8::Month11_Action() { return monthcommand(11); }
bool LeafQuillProV8::Month12_Action() { return monthcommand(12); }

// The first argument, 0, makes this a move; the second is the month the entry goes to.
bool LeafQuillProV8::Move1Item_Action() { return moveorcopycommand(0, 1); }
bool LeafQuillProV8::Move2Item_Action() { return moveorcopycommand(0, 2); }
bool LeafQuillProV8::Move3Item_Action() { return moveorcopycommand(0, 3); }
bool LeafQuillProV8::Move4Item_Action() { return moveorcopycommand(0, 4); }
bool LeafQuillProV8::Move5Item_Action() { return moveorcopycommand(0, 5); }
bool LeafQuillProV8::Move6Item_Action() { return moveorcopycommand(0, 6); }
bool LeafQuillProV8::Move7Item_Action() { return moveorcopycommand(0, 7); }
bool LeafQuillProV8::Move8Item_Action() { return moveorcopycommand(0, 8); }
bool LeafQuillProV8::Move9Item_Action() { return moveorcopycommand(0, 9); }
bool LeafQuillProV8::Move10Item_Action() { return moveorcopycommand(0, 10); }
bool LeafQuillProV8::Move11Item_Action() { return moveorcopycommand(0, 11); }
bool LeafQuillProV8::Move12Item_Action() { return moveorcopycommand(0, 12); }

// Same targets as the Move handlers, but the 1 asks for a copy. Move3Item passes (0, 3) and
// Copy3Item passes (1, 3).
bool LeafQuillProV8::Copy1Item_Action() { return moveorcopycommand(1, 1); }
bool LeafQuillProV8::Copy2Item_Action() { return moveorcopycommand(1, 2); }
bool LeafQuillProV8::Copy3Item_Action() { return moveorcopycommand(1, 3); }
bool LeafQuillProV8::Copy4Item_Action() { return moveorcopycommand(1, 4); }
bool LeafQuillProV8::Copy5Item_Action() { return moveorcopycommand(1, 5); }
bool LeafQuillProV8::Copy6Item_Action() { return moveorcopycommand(1, 6); }
bool LeafQuillProV8::Copy7Item_Action() { return moveorcopycommand(1, 7); }
bool LeafQuillProV8::Copy8Item_Action() { return moveorcopycommand(1, 8); }
bool LeafQuillProV8::Copy9Item_Action() { return moveorcopycommand(1, 9); }
bool LeafQuillProV8::Copy10Item_Action() { return moveorcopycommand(1, 10); }
bool LeafQuillProV8::Copy11Item_Action() { return moveorcopycommand(1, 11); }
bool LeafQuillProV8::Copy12Item_Action() { return moveorcopycommand(1, 12); }

// These numbers are the sort keys that sortmonthby receives; they follow the submenu's order, not
// the order of the rows in kBindings.
bool LeafQuillProV8::SortByDateItem_Action() { return sortcommand(1); }
bool LeafQuillProV8::SortByCommentItem_Action() { return sortcommand(2); }
bool LeafQuillProV8::SortByChecknumItem_Action() { return sortcommand(3); }
bool LeafQuillProV8::SortByAccountItem_Action() { return sortcommand(4); }
bool LeafQuillProV8::SortByAmountItem_Action() { return sortcommand(5); }
bool LeafQuillProV8::SortByTypeItem_Action() { return sortcommand(6); }

// ---- Find ----

bool LeafQuillProV8::FindItem_Action() {
  LQM::showfindwindow();
  return true;
}
bool LeafQuillProV8::FindAgainItem_Action() {
  LQM::findagaincommand();
  return true;
}

// ---- Commands whose windows and documents are carried out elsewhere ----

bool LeafQuillProV8::FileVisitAuthorsWebSite_Action() {
  LQM::openwebpage(LQM::kAuthorsWebPage);
  return true;
}
bool LeafQuillProV8::FileVisitLeafQuillTutorialOnline_Action() {
  LQM::openwebpage(LQM::kTutorialWebPage);
  return true;
}
bool LeafQuillProV8::EditPreferences_Action() {
  LQM::showPrefWindow();
  return true;
}
bool LeafQuillProV8::AccountsItem_Action() {
  LQM::doaccountsdialog();
  return true;
}
bool LeafQuillProV8::BottomLineItem_Action() {
  LQM::dobottomlinereport();
  return true;
}
bool LeafQuillProV8::CompanyAndTaxItem_Action() {
  LQM::showcompanyinfodialog();
  return true;
}
bool LeafQuillProV8::InvoiceItem_Action() {
  LQM::showinvoicewindow();
  return true;
}
bool LeafQuillProV8::ReportsItem_Action() {
  LQM::showreportswindow();
  return true;
}
bool LeafQuillProV8::ShowHideItem_Action() {
  // The front window is looked up when the command runs. Only a switch made in the main window is
  // saved here, and savePrefsOrSayWhy reports a failed write itself, so its outcome does not alter
  // the return value.
  if (showhidetaxfields(pf::Window::frontMost())) LQM::savePrefsOrSayWhy();
  return true;
}
bool LeafQuillProV8::PrintIIEFItem_Action() {
  // The argument picks the form: 2 is the income entry form and 1, used by the next handler, the
  // expense entry form. The two item names differ by a single letter, so check the captions in
  // kUtilityMenu before changing either.
  LQM::printoldinterimform(2);
  return true;
}
bool LeafQuillProV8::PrintIEEFItem_Action() {
  LQM::printoldinterimform(1);
  return true;
}
bool LeafQuillProV8::PrintIMFItem_Action() {
  // The mileage form has a print function of its own and takes no form number.
  LQM::printoldmileageform();
  return true;
}
bool LeafQuillProV8::PrintInterimItem_Action() {
  // Opens the dialog behind "Print Interim Forms..."; the forms of the "(old)" submenu are printed
  // by the handlers around it.
  LQM::doprintinterimdialog();
  return true;
}
bool LeafQuillProV8::PrintFYIEIEFItem_Action() {
  LQM::printoldfullyearforms();
  return true;
}
bool LeafQuillProV8::CustomizeCommentsItem_Action() {
  // This and the next two handlers show the window's shared instance directly, with no LQM
  // function in between, so anything to be done before or after the dialog would have to be added
  // here.
  CustomizeCommentsWindow::Instance()->showModal();
  return true;
}
bool LeafQuillProV8::CustomizePaymentItem_Action() {
  CustomizePaymentWindow::Instance()->showModal();
  return true;
}
bool LeafQuillProV8::CustomizeColorsItem_Action() {
  CustomizeColorsDialog::Instance()->showModal();
  return true;
}
bool LeafQuillProV8::InvoiceInfoItem_Action() {
  LQM::showinvoiceinfodialog();
  return true;
}
bool LeafQuillProV8::InvoiceShadingsItem_Action() {
  LQM::showinvoiceshadingdialog();
  return true;
}
bool LeafQuillProV8::CheckPrinterItem_Action() {
  LQM::showcheckwindow();
  return true;
}
