#include "app/MenuEnabling.h"

#include <cxxabi.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <typeinfo>

#include "app/MenuBar1.h"
#include "core/Calendar.h"
#include "core/LQM.h"
#include "ledger/MonthlyWindow.h"
#include "platform/Guard.h"
#include "platform/Window.h"
#include "prefs/HelpWindow.h"

namespace LQM {

namespace {

void setAll(std::initializer_list<pf::MenuItem*> items, bool on) {
  for (pf::MenuItem* i : items) i->setEnabled(on);
}

// Child i (0 to 11) of each of the menus that hold one item per period.
void setPeriodItems(pf::MenuItem* menu, bool on) {
  for (int i = 0; i < kPeriods; ++i)
    if (pf::MenuItem* item = menu->child(i)) item->setEnabled(on);
}

// The 24 Move and Copy items on, except period p's in each submenu: it is never a target.
void offermovecopyexcept(std::int32_t p) {
  for (pf::MenuItem* menu : {MoveSelectedMenuItem(), CopySelectedMenuItem()}) {
    setPeriodItems(menu, true);
    if (pf::MenuItem* own = menu->child(p - 1)) own->setEnabled(false);
  }
}

}  // namespace

bool iswindowclass(const pf::Window& w, const char* className) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name && std::string(name.get()) == className;
}

FrontWindow frontwindowkind(const pf::Window* w) {
  if (!w || !w->visible()) return FrontWindow::None;
  if (w->frame() == pf::Window::Frame::MovableModal) return FrontWindow::MovableModal;
  if (dynamic_cast<const MonthlyWindow*>(w)) return FrontWindow::Main;
  if (dynamic_cast<const HelpWindow*>(w)) return FrontWindow::Help;
  return FrontWindow::Other;
}

MenuState currentmenustate() {
  MenuState s;
  s.front = frontwindowkind(pf::Window::frontMost());
  s.docflag = docflag;
  s.numentries = numentries;
  s.hasfindtext = !thefindtext.empty();
  s.selectedrow = getselecteditem();
  s.period = period;
  return s;
}

void enablemenuitemsfor(const MenuState& s) {
  // Everything off first: nothing carries over from the last run.
  setAll({NewFirstTime(),
          NewWithImport(),
          FileOpen(),
          FileClose(),
          BackupItem(),
          FileExportMonthlyList(),
          FileImportMonthlyList(),
          FileVisitLeafQuillTutorialOnline(),
          FileVisitAuthorsWebSite(),
          FilePageSetup(),
          FilePrint(),
          FileQuit(),
          CompanyAndTaxItem(),
          AccountsItem(),
          ReportsItem(),
          BottomLineItem(),
          InvoiceInfoItem(),
          InvoiceShadingsItem(),
          InvoiceItem(),
          CheckPrinterItem(),
          MileageSettingsItem(),
          MileageItem(),
          MileagePrintoutItem(),
          FindItem(),
          FindAgainItem(),
          ShowHideItem(),
          CustomizeCommentsItem(),
          CustomizePaymentItem(),
          CustomizeColorsItem(),
          PrintInterimItem(),
          PrintIEEFItem(),
          PrintIIEFItem(),
          PrintFYIEIEFItem(),
          PrintIMFItem(),
          RestoreWindowsItem(),
          ConvertItem(),
          HelpLeafQuillHelp(),
          AboutItem()},
         false);
  setPeriodItems(MonthMenu(), false);
  dimhmenusonnodoc();
  dimsortbymenuitems();

  // A dialog that edits the document is in front: it alone may act, Quit included.
  if (s.front == FrontWindow::MovableModal) return;

  setAll({AboutItem(), HelpLeafQuillHelp(), FileVisitAuthorsWebSite(), FileVisitLeafQuillTutorialOnline(), FileQuit(),
          PrintIMFItem(), PrintInterimItem(), RestoreWindowsItem()},
         true);
  if (s.docflag == 0) {
    setAll({NewFirstTime(), NewWithImport(), FileOpen(), ConvertItem()}, true);
    FileClose()->setEnabled(s.front == FrontWindow::Help);
    return;
  }

  setAll({FileClose(), CompanyAndTaxItem(), AccountsItem(), ReportsItem(), BottomLineItem(), InvoiceInfoItem(),
          InvoiceShadingsItem(), InvoiceItem(), CheckPrinterItem(), MileageSettingsItem(), MileageItem(),
          MileagePrintoutItem(), ShowHideItem(), CustomizeCommentsItem(), CustomizePaymentItem(), CustomizeColorsItem(),
          PrintIEEFItem(), PrintIIEFItem(), PrintFYIEIEFItem()},
         true);
  if (s.front != FrontWindow::Main) return;

  // The commands on the current period's list need the main window in front.
  const std::int32_t n = s.numentries;
  setAll({BackupItem(), FilePageSetup()}, true);
  setAll({FileExportMonthlyList(), FilePrint()}, n >= 1);
  FileImportMonthlyList()->setEnabled(n < lq::record::bdf::kSlotsPerPeriod);
  setPeriodItems(MonthMenu(), true);
  if (n >= 2) {
    FindItem()->setEnabled(true);
    FindAgainItem()->setEnabled(s.hasfindtext);
    litesortbymenuitems();
  }
  if (s.selectedrow >= 0) offermovecopyexcept(s.period);
}

void checkmonthmenu() {
  // The titles follow the open document's fiscal year, set before the check so that a document just
  // opened never shows the months of the one before.
  if (period >= 1) setfiscalmonthmenu(mydf.fiscalstartoffset() + 1);
  pf::MenuItem* menu = MonthMenu();
  for (int i = 0; i < kPeriods; ++i)
    if (pf::MenuItem* item = menu->child(i)) item->setChecked(i == period - 1);
}

void dimhmenusonnodoc() {
  setPeriodItems(MoveSelectedMenuItem(), false);
  setPeriodItems(CopySelectedMenuItem(), false);
}

void dimsortbymenuitems() {
  setAll({SortByDateItem(), SortByCommentItem(), SortByChecknumItem(), SortByAccountItem(), SortByAmountItem(),
          SortByTypeItem()},
         false);
}

void litesortbymenuitems() {
  setAll({SortByDateItem(), SortByCommentItem(), SortByChecknumItem(), SortByAccountItem(), SortByAmountItem(),
          SortByTypeItem()},
         true);
}

void adjustmovecopyitems() { offermovecopyexcept(period); }

void setfiscalmonthmenu(std::int32_t m) {
  if (m < 1 || m > 12) return;
  // By calendar month: each month keeps its key wherever it stands in the fiscal year.
  static const char* const keys[13] = {"?", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
  for (int i = 1; i <= kPeriods; ++i) {
    int k = m + i - 1;
    if (k > 12) k -= 12;
    std::int32_t month = 0, year = 0;
    std::string text;
    getfiscalmonthinfo(i, month, year, text);
    pf::MenuItem* monthItem = MonthMenu()->child(i - 1);
    monthItem->setCaption(text);
    monthItem->setShortcut(keys[k]);
    MoveSelectedMenuItem()->child(i - 1)->setCaption(text);
    CopySelectedMenuItem()->child(i - 1)->setCaption(text);
  }
}

bool documenthandoverrefused() {
  if (docflag != 0 || newwindowopenflag) return true;
  // The event itself is one guarded call; a deeper one means some handler is still waiting in its
  // own loop: a modal dialog, a message box, a chooser, a conversion.
  if (pf::guardDepth() > 1) return true;
  for (pf::Window* w : pf::Window::all())
    if (w->frame() == pf::Window::Frame::MovableModal && w->visible()) return true;
  return false;
}

}  // namespace LQM
