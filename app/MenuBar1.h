#pragma once
// The program's one menu bar: File, Edit, Utility, Month and Help. Items are reached only by name;
// the item accessors below look their item up through the whole bar, submenus included.
#include "platform/MenuItem.h"

class MenuBar1 : public pf::MenuBar {
 public:
  // Builds the five menus in the order they stand on the bar.
  MenuBar1();
  // The one instance, built on first use.
  static MenuBar1* Instance();
  // Every menu and item anew, as the program builds them: captions, checks and enabling as at start.
  void rebuild();

  void Untitled0();  // File
  void Untitled1();  // Edit
  void Untitled2();  // Utility
  void Untitled3();  // Month
  void Untitled4();  // Help
};

// Every item the program enables, checks or retitles, named as the item.
// clang-format off
#define LQ_MENU_ACCESSORS(X)                                                                            \
  X(NewFirstTime) X(NewWithImport) X(FileOpen) X(FileClose) X(BackupItem) X(FileExportMonthlyList)      \
  X(FileImportMonthlyList) X(FileVisitLeafQuillTutorialOnline) X(FileVisitAuthorsWebSite)                \
  X(FilePageSetup) X(FilePrint) X(FileQuit)                                                             \
  X(CompanyAndTaxItem) X(AccountsItem) X(ReportsItem) X(BottomLineItem) X(InvoiceInfoItem)              \
  X(InvoiceShadingsItem) X(InvoiceItem) X(CheckPrinterItem) X(MileageSettingsItem) X(MileageItem)       \
  X(MileagePrintoutItem) X(FindItem) X(FindAgainItem) X(MoveSelectedMenuItem) X(CopySelectedMenuItem)   \
  X(ShowHideItem) X(CustomizeCommentsItem) X(CustomizePaymentItem) X(CustomizeColorsItem)               \
  X(PrintInterimItem) X(RestoreWindowsItem) X(ConvertItem)                                              \
  X(Move1Item) X(Move2Item) X(Move3Item) X(Move4Item) X(Move5Item) X(Move6Item) X(Move7Item)            \
  X(Move8Item) X(Move9Item) X(Move10Item) X(Move11Item) X(Move12Item)                                   \
  X(Copy1Item) X(Copy2Item) X(Copy3Item) X(Copy4Item) X(Copy5Item) X(Copy6Item) X(Copy7Item)            \
  X(Copy8Item) X(Copy9Item) X(Copy10Item) X(Copy11Item) X(Copy12Item)                                   \
  X(SortByDateItem) X(SortByCommentItem) X(SortByChecknumItem) X(SortByAccountItem)                     \
  X(SortByAmountItem) X(SortByTypeItem)                                                                 \
  X(PrintIEEFItem) X(PrintIIEFItem) X(PrintFYIEIEFItem) X(PrintIMFItem)                                 \
  X(MonthMenu) X(HelpLeafQuillHelp) X(AboutItem)
// clang-format on

#define LQ_DECLARE_MENU_ACCESSOR(name) pf::MenuItem* name();
LQ_MENU_ACCESSORS(LQ_DECLARE_MENU_ACCESSOR)
#undef LQ_DECLARE_MENU_ACCESSOR
