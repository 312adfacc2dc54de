#pragma once
// The main window: the open books' current fiscal period as a list of fixed-width rows with a
// check box each, the running-totals panel under the list, the month banner above it, the item
// buttons and the two month arrows. There is one main window; it holds no data of its own and
// shows the module state and the open document.
//
// Row r of MonthlyList is always row r of the current period (slot getstuffindex(period, r)),
// so a selected row is the entry's row everywhere. The list is rebuilt whole from the document
// by LQM::generatethelist and LQM::regeneratethemonthlylist; nothing else reorders it.
//
// While the window exists it answers the document core's refresh hooks (title, banner, list,
// panel, month arrows); closing it closes the document.
#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/Window.h"

namespace pf {
class Graphics;
}

class MonthlyWindow : public pf::Window {
 public:
  // Layout size and the smallest size the window may take.
  static constexpr int kWidth = 1200, kHeight = 650;
  static constexpr int kMinWidth = 950, kMinHeight = 650;

  MonthlyWindow();
  ~MonthlyWindow() override;

  // The one main window, created hidden (and opened) when none exists.
  static MonthlyWindow* Instance();

  // Controls, in creation order.
  pf::ListBox* MonthlyList = nullptr;
  pf::Canvas* OnTheFlyCanvas = nullptr;
  pf::PushButton* NewItemButton = nullptr;
  pf::PushButton* DeleteItemButton = nullptr;
  pf::PushButton* ModifyItemButton = nullptr;
  pf::PushButton* DuplicateItemButton = nullptr;
  pf::PushButton* AccountsButton = nullptr;
  pf::PushButton* LeftButton = nullptr;
  pf::PushButton* RightButton = nullptr;
  pf::PushButton* RecurButton = nullptr;
  pf::PushButton* MileageButton = nullptr;
  pf::Canvas* BigMonthCanvas = nullptr;
  pf::PushButton* ClearCheckmarksButton = nullptr;

  // The list's events.
  void MonthlyList_Open();
  void MonthlyList_Change();
  void MonthlyList_DoubleClick();
  void MonthlyList_CellAction(int row, int column);

  // The panel and the banner.
  void OnTheFlyCanvas_Paint(pf::Graphics& g);
  bool OnTheFlyCanvas_MouseDown(int x, int y);
  void BigMonthCanvas_Paint(pf::Graphics& g);
  // Repaints the panel at the width its lines now need.
  void refreshpanel();

  // The buttons.
  void NewItemButton_Open();
  void NewItemButton_Action();
  void DeleteItemButton_Open();
  void DeleteItemButton_Action();
  void ModifyItemButton_Open();
  void ModifyItemButton_Action();
  void DuplicateItemButton_Open();
  void DuplicateItemButton_Action();
  void AccountsButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void RecurButton_Open();
  void RecurButton_Action();
  void MileageButton_Action();
  void ClearCheckmarksButton_Action();

  // The enabled states of New, Delete, Modify, Duplicate and Recur for the current period, with
  // or without a selected row.
  void setitembuttons(bool rowselected);
  // Rows of the current period with their check boxes, none selected (the heading is left alone).
  void fillrows();
  // A window with no placement of its own first opens as wide as its rows and the panel need (at
  // least its layout's width, at most the screen's).
  void fitrowswidth();

 protected:
  void Event_Open() override;
  // Closing the window closes the document: what it holds that its file lacks is written first. A
  // close the user asks for may be refused by them where that write fails (LQM::askBeforeClose);
  // any other keeps a copy of what it cannot write (LQM::saveBeforeClose).
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  bool Event_KeyDown(const std::string& key) override;

 private:
  void CreateControls();
  void sethooks();
  // While the panel's scroll bar shows, the panel grows upwards by the bar's height, taken from
  // the list, so the bar lies under its three rows rather than over them.
  void keepPanelRows();
  // The selected row (-1: none), scrolled into view for a question about it.
  std::int32_t showselectedrow();

  int panelgrowth_ = 0;  // how far the panel has grown for its scroll bar
};

namespace LQM {

// The first selected row of the main list, -1 when none is selected or no main window exists.
std::int32_t getselecteditem();
// Rebuilds the main list of the current period (period and numentries set by the caller): the
// heading, every row with its check box, Clear Checkmarks, the selection of row sel (-1: none),
// scrolled into view (the last row to the top of the view, as far as the list scrolls), the item
// buttons and the running-totals panel.
void generatethelist(std::int32_t sel);
// Rebuilds the rows and the heading for a changed shrink setting, account name, tax name or gross
// setting, keeping the selected row, which is scrolled into view; buttons and panel are left alone.
void regeneratethemonthlylist();
// Makes the record just placed in mydf (with thedocfolderitem its file) the open document and
// shows it in the main window at the period chosen for it, with its list, title, banner, panel
// and month arrows.
void handlemydfinplace();

}  // namespace LQM
