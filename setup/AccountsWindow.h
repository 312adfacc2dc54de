#pragma once
// The accounts dialog: the 108 chart rows of the open document for one fiscal period
// (LQM::adperiod), with budgets, the period's and the year-to-date totals and their percentages,
// and the monthly and cumulative bar charts of the selected row underneath. From here the user
// steps the shown period, configures or deletes an account, and saves, exports or prints the
// listing. Row i of the list is always chart row i.
//
// It sets LQM::adperiod from LQM::period when it opens and steps it on its own, never touching
// LQM::period. While it is open LQM::totals hold the totals through LQM::adperiod; when it closes
// they are computed again through LQM::period, which the main window shows.
#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/Window.h"

namespace pf {
class Graphics;
}

class AccountsWindow : public pf::Window {
 public:
  // Layout size, which is also the smallest the window may take.
  static constexpr int kWidth = 950, kHeight = 700;

  AccountsWindow();
  static AccountsWindow* Instance() { return pf::instance<AccountsWindow>(); }

  // The chart row selected in the list, -1 when none; the charts draw it.
  std::int32_t theselecteditem = -1;

  // Controls, in creation (and focus) order.
  pf::ListBox* AccountsList = nullptr;
  pf::Canvas* MonthTotalsCanvas = nullptr;
  pf::Canvas* CumulativeTotalsCanvas = nullptr;
  pf::PushButton* ConfigureButton = nullptr;
  pf::PushButton* DeleteButton = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::PushButton* SaveAsTextButton = nullptr;
  pf::PushButton* ExportButton = nullptr;
  pf::PushButton* OKButton = nullptr;
  pf::PushButton* LeftButton = nullptr;
  pf::PushButton* RightButton = nullptr;
  pf::Label* StaticText1 = nullptr;
  pf::Canvas* BigAccountsCanvas = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Separator* Separator1 = nullptr;

  void AccountsList_Change();
  void AccountsList_Open();
  void MonthTotalsCanvas_Paint(pf::Graphics& g);
  void CumulativeTotalsCanvas_Paint(pf::Graphics& g);
  void ConfigureButton_Action();
  void DeleteButton_Action();
  void PrintButton_Action();
  void SaveAsTextButton_Action();
  void ExportButton_Action();
  void OKButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void BigAccountsCanvas_Paint(pf::Graphics& g);
  void Canvas1_Paint(pf::Graphics& g);

  // Rebuilds the dialog for LQM::adperiod (brought into 1-12): title, banner, arrows, the totals
  // through the period, every row, the selection kept, Configure and Delete; the click when sound
  // is true and the preferences want sound effects.
  void accountshandleadperiodchange(bool sound);

 protected:
  void Event_Open() override;
  // Stores the placement and computes the totals through the main window's period again.
  void Event_Close() override;
  // s, e, p and c (either case) push Save as text, Export, Print and Configure; a held left or
  // right arrow steps the period.
  bool Event_KeyDown(const std::string& key) override;

 private:
  void CreateControls();
  // Configure and Delete as the selected row allows them.
  void setaccountbuttons();
  // The row selected again after a rebuild, with every other row deselected.
  void reselect(std::int32_t row);
};

namespace LQM {

// Places the accounts dialog where the user last left it and shows it modally; returns once it
// has closed.
void doaccountsdialog();
// The first selected row of the accounts dialog's list, -1 when none is selected or no dialog is
// open.
std::int32_t getselectedaccountitem();
// Paints the monthly (cumulative 0) or the cumulative chart of the dialog's selected row on g.
void drawtheaccountgraphs(std::int32_t cumulative, pf::Graphics& g);

}  // namespace LQM
