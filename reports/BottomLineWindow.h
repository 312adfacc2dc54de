#pragma once
// The bottom-line report window: the 108 chart rows with their totals and percentages for the full
// fiscal year or one fiscal quarter, chosen in a pop-up menu, and buttons that save the report as
// text, export it tab-delimited and print it. While it is open LQM::totals hold the totals of the
// span it shows; its opener puts the year to date of the current period back when it has closed.
// It keeps its placement in the preferences.
#include <cstdint>
#include <string>

#include "core/Totals.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Window.h"

class BottomLineWindow : public pf::Window {
 public:
  static constexpr int kWidth = 900;
  static constexpr int kHeight = 600;

  BottomLineWindow();
  static BottomLineWindow* Instance() { return pf::instance<BottomLineWindow>(); }

  pf::Label* StaticText1 = nullptr;
  pf::ListBox* BottomLineList = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* ExportButton = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::PushButton* OKButton = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::PopupMenu* ReportPopupMenu = nullptr;
  pf::Line* Line1 = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* Label1 = nullptr;

  // The year to date at the end of the quarter before the one shown last (quarters 2 to 4), in
  // 64 bits; all 0 until such a quarter is chosen.
  LQM::ChartSums temptotals{};

  void BottomLineList_Open();
  void SaveButton_Action();
  void ExportButton_Action();
  void PrintButton_Action();
  void OKButton_Action();
  void ReportPopupMenu_Open();
  void ReportPopupMenu_Change();
  void Canvas1_Paint(pf::Graphics& g);

 protected:
  void Event_Close() override;
  bool Event_KeyDown(const std::string& key) override;

 private:
  void CreateControls();
  // The list's rows again from LQM::totals; font, size and heading stay.
  void fillList();
};

namespace LQM {
// Bottom Line Report...: the whole year's totals, the window at its stored placement shown
// modally, then the year to date of the current period again (the running totals are repainted).
void dobottomlinereport();
// Prints the report of span q (0 the year, 1-4 a quarter) from LQM::totals, portrait, after a new
// page setup and the print dialog (Cancel in either prints nothing).
void bottomlineprint(std::int32_t q);
}  // namespace LQM
