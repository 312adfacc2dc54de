#pragma once
// The application object: receives the application's events and carries out every menu command
// of the program. Exactly one exists; App() returns it.
#include <memory>
#include <string>

#include "core/Prefs.h"
#include "platform/Application.h"

class LeafQuillProV8 : public pf::Application {
 public:
  LeafQuillProV8() = default;

  // The preferences file's name in the user's preferences folder.
  const std::string theprefname = "LeafQuillPro8Prefs";

  // The menu commands; each returns whether it handled the command.
  bool NewFirstTime_Action();
  bool FileVisitAuthorsWebSite_Action();
  bool AboutItem_Action();
  bool AboutMenuItem_Action();
  bool HelpLeafQuillHelp_Action();
  bool EditPreferences_Action();
  bool FileVisitLeafQuillTutorialOnline_Action();
  bool FilePageSetup_Action();
  bool FilePrint_Action();
  bool FileClose_Action();
  bool FileExportMonthlyList_Action();
  bool FileImportMonthlyList_Action();
  bool FileOpen_Action();
  bool NewWithImport_Action();
  bool AccountsItem_Action();
  bool BottomLineItem_Action();
  bool CompanyAndTaxItem_Action();
  bool FindItem_Action();
  bool FindAgainItem_Action();
  bool InvoiceItem_Action();
  bool ConvertItem_Action();
  bool ReportsItem_Action();
  bool RestoreWindowsItem_Action();
  bool ShowHideItem_Action();
  bool PrintIIEFItem_Action();
  bool PrintIEEFItem_Action();
  bool PrintIMFItem_Action();
  bool PrintFYIEIEFItem_Action();
  bool Month1_Action();
  bool Month2_Action();
  bool Month3_Action();
  bool Month4_Action();
  bool Month5_Action();
  bool Month6_Action();
  bool Month7_Action();
  bool Month8_Action();
  bool Month9_Action();
  bool Month10_Action();
  bool Month11_Action();
  bool Month12_Action();
  bool CustomizeCommentsItem_Action();
  bool CustomizePaymentItem_Action();
  bool BackupItem_Action();
  bool Move1Item_Action();
  bool Move2Item_Action();
  bool Move3Item_Action();
  bool Move4Item_Action();
  bool Move5Item_Action();
  bool Move6Item_Action();
  bool Move7Item_Action();
  bool Move8Item_Action();
  bool Move9Item_Action();
  bool Move10Item_Action();
  bool Move11Item_Action();
  bool Move12Item_Action();
  bool Copy1Item_Action();
  bool Copy2Item_Action();
  bool Copy3Item_Action();
  bool Copy4Item_Action();
  bool Copy5Item_Action();
  bool Copy6Item_Action();
  bool Copy7Item_Action();
  bool Copy8Item_Action();
  bool Copy9Item_Action();
  bool Copy10Item_Action();
  bool Copy11Item_Action();
  bool Copy12Item_Action();
  bool SortByAccountItem_Action();
  bool SortByAmountItem_Action();
  bool SortByChecknumItem_Action();
  bool SortByCommentItem_Action();
  bool SortByDateItem_Action();
  bool SortByTypeItem_Action();
  bool MileageItem_Action();
  bool MileageSettingsItem_Action();
  bool InvoiceInfoItem_Action();
  bool CustomizeColorsItem_Action();
  bool PrintInterimItem_Action();
  bool MileagePrintoutItem_Action();
  bool InvoiceShadingsItem_Action();
  bool CheckPrinterItem_Action();

  // Write and read the preferences file; true on success (a failed write says why).
  LQM::PrefsSaved savetheprefs();
  bool gettheprefs();

  // Binds every command item to its handler by the item's name.
  void ApplicationAddMenuHandlers();

 protected:
  void Event_Open() override;
  bool Event_UnhandledException(const pf::RuntimeError& error) override;
  void Event_Close() override;
  void Event_UnattendedQuit() override;
  void Event_EnableMenuItems() override;
  void Event_OpenDocument(const std::string& path) override;
};

// The application object; nullptr before start-up has made it.
LeafQuillProV8* App();

// The start-up steps, each run once by startLeafQuill: the three file types; the application
// object with the menu bar attached; the main window, created hidden.
void InitFileTypes();
std::unique_ptr<LeafQuillProV8> NewAppInstance();
void MakeDefaultView();

// Start-up up to the event loop: the file types, the application object with its menu bar and
// handlers, the hooks the core calls, the Open event and the hidden main window.
std::unique_ptr<LeafQuillProV8> startLeafQuill(int& argc, char** argv);

// The text shown for an error that nothing handled, with the error's name.
std::string unhandledexceptiontext(const std::string& name);
