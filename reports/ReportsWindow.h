#pragma once
// The reports and transaction search window: an ordinary window beside the main window in which
// the user sets search criteria, presses Generate to search the open document's entries, and reads,
// saves, exports or prints the report. It holds only working copies (the criteria and the last
// report) and never writes the document; closing it stores its placement and discards them. It is
// closed with the document.
#include <cstdint>
#include <string>

#include "core/ReportSearch.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class ReportsWindow : public pf::Window {
 public:
  static constexpr int kWidth = 1200, kHeight = 600;
  static constexpr int kMinWidth = 1000, kMinHeight = 600;
  static constexpr int kSearchTextLimit = 10;  // characters

  ReportsWindow();
  static ReportsWindow* Instance() { return pf::instance<ReportsWindow>(); }

  // The search range (fiscal periods 1 to 12, as From and To show them) and the report type
  // (0 all, 1 expenses only, 2 income only), kept up to date by the criteria controls.
  std::int32_t startperiod = 1;
  std::int32_t endperiod = 12;
  std::int32_t reporttype = 0;
  // The last report: the rows found, the total row and the criteria they were found with. Empty
  // until the first search.
  LQM::SearchReport report;
  std::int32_t numfound() const { return report.numfound(); }

  // Controls, in creation order.
  pf::PopupMenu* ReportTypePopupMenu = nullptr;
  pf::Label* StaticText1 = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::PopupMenu* SortTypePopupMenu = nullptr;
  pf::Label* StaticText3 = nullptr;
  pf::PopupMenu* DateRangePopupMenu = nullptr;
  pf::Label* StaticText6 = nullptr;
  pf::Label* StaticText7 = nullptr;
  pf::Label* StaticText8 = nullptr;
  pf::TextField* AccountNumberText = nullptr;
  pf::TextField* SearchText = nullptr;
  pf::ListBox* ReportList = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* ExportButton = nullptr;
  pf::PushButton* GenerateButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::Label* StaticText9 = nullptr;
  pf::Label* AccountNameText = nullptr;
  pf::PushButton* NotePushbutton = nullptr;
  pf::Line* Line1 = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* Label1 = nullptr;
  pf::Label* Label2 = nullptr;
  pf::PopupMenu* FromPopupMenu = nullptr;
  pf::PopupMenu* ToPopupMenu = nullptr;

  // Criteria.
  void ReportTypePopupMenu_Open();
  void ReportTypePopupMenu_Change();
  void DateRangePopupMenu_Open();
  void DateRangePopupMenu_Change();
  void FromPopupMenu_Open();
  void FromPopupMenu_Change();
  void ToPopupMenu_Open();
  void ToPopupMenu_Change();
  void AccountNumberText_TextChange();
  // A letter opens the account chooser and never reaches the field; other keys go in.
  bool AccountNumberText_KeyDown(const std::string& key);

  // List and buttons.
  void ReportList_Open();
  void PrintButton_Action();
  void PrintButton_Open();
  void SaveButton_Action();
  void SaveButton_Open();
  void ExportButton_Action();
  void ExportButton_Open();
  void GenerateButton_Action();
  void CancelButton_Action();
  void NotePushbutton_Action();
  void Canvas1_Paint(pf::Graphics& g);

  // Refills the list from the last report in the list form the preferences ask for (full or
  // shrunk comments), without searching again; before any search, the heading alone.
  void generatethereportlist();
  // Save, Export and Print are enabled exactly while the list holds a row.
  void hilitereportbuttons();
  // Save as text (tabs false) or export tab-delimited (tabs true) after a file chooser.
  void reportssaveas(bool tabs);
  // Prints the report in landscape after the page-setup and print dialogs.
  void reportsprint();

 protected:
  void Event_Open() override;
  void Event_Close() override;

 private:
  void CreateControls();
  void storeplacement();
  // The criteria as the controls show them now.
  LQM::SearchCriteria criteria() const;
  // The date-range pop-up going back to its first item is no choice of the user's.
  bool resettingrange_ = false;
};

namespace LQM {
// Reports and Transactions Search...: the search window, made when none is open, in front.
void showreportswindow();
// Show/Hide Tax Fields with the search window in front: the list switches between full and shrunk
// comments (the preference flips, with its sound) without searching again; the preferences file is
// not written. False, changing nothing, when the search window is not in front.
bool showhidereportcomments();
}  // namespace LQM
