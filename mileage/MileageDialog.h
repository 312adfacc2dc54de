#pragma once
// The mileage entry dialog: the days of one fiscal period as an editable list (destination and
// the business, charitable and medical/moving distances of each day), the period's stored totals
// under it, arrows to the previous and next period, Save and Cancel, and the period's listing as
// a text file, a tab-delimited file or a printed page.
//
// The list's rows are the only working copy of unsaved edits; row r is day r + 1 of period mper.
// The dialog never changes LQM::period. Save checks the rows, writes them into the document,
// refigures every period's mileage, repaints the main window's running totals and writes the
// document file; a failed write keeps the dialog open with the edits in place.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LQMDocument.h"
#include "core/MileageEntry.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/Window.h"

namespace pf {
class Graphics;
}

class MileageDialog : public pf::Window {
 public:
  // Layout size; only the height can change, from kHeight up.
  static constexpr int kWidth = 980, kHeight = 690;

  MileageDialog();
  // The one mileage dialog, created (hidden) when none exists.
  static MileageDialog* Instance() { return pf::instance<MileageDialog>(); }

  std::int32_t mper = 0;     // the period shown, 1 to 12
  std::int32_t numdays = 0;  // its day rows, 28 to 31

  // Controls, in creation (and focus) order.
  pf::Label* StaticText1 = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::ListBox* MileageList = nullptr;
  pf::PushButton* LeftButton = nullptr;
  pf::PushButton* RightButton = nullptr;
  pf::ListBox* MileageTotalsListbox = nullptr;
  pf::PushButton* SaveAsTextButton = nullptr;
  pf::PushButton* ExportButton = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::Canvas* BigMileageCanvas = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::Separator* Separator2 = nullptr;
  pf::Separator* Separator3 = nullptr;

  void SaveButton_Action();
  void SaveButton_Open();
  void CancelButton_Action();
  void MileageList_Open();
  void MileageList_CellTextChange(int row, int column);
  bool MileageList_CellClick(int row, int column, int x, int y);
  void MileageList_CellAction(int row, int column);
  bool MileageList_CellKeyDown(int row, int column, const std::string& key);
  void LeftButton_Open();
  void LeftButton_Action();
  void RightButton_Open();
  void RightButton_Action();
  void MileageTotalsListbox_Open();
  void SaveAsTextButton_Action();
  void ExportButton_Action();
  void PrintButton_Action();
  void BigMileageCanvas_Paint(pf::Graphics& g);
  void Canvas1_Paint(pf::Graphics& g);

  // Shows period mper: its day rows, the banner, the period arrows and the totals.
  void handlenewmileagemonth();
  // Whether a row differs from the document.
  bool Hasmileagedatachanged();
  // True when the document file was written.
  bool Savethemonthlymileage();
  // On the first failing check selects its row, shows the message and answers false.
  bool Checkthemileagedata();

 protected:
  // Stores the placement in the preferences in memory; the file gets it with its next write.
  void Event_Close() override;
  // A held left or right arrow key pushes the period arrow of its side.
  bool Event_KeyDown(const std::string& key) override;

 private:
  void Layout();
  void CreateControls();
  // The cells of the day rows as they stand, an open edit included.
  std::vector<LQM::MileageDayCells> rows() const;
  void filltotals();
  // The question before unsaved edits are left: Yes saves (false when the rows fail their check
  // or the write fails), No discards, Cancel keeps them. True when the action may go on; saved
  // tells whether it saved.
  bool leaveedits(bool& saved);
  void stepperiod(int delta);
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) (void)Savethemonthlymileage();
  }};
};

namespace LQM {
// Places the mileage dialog where the user last left it and shows it modally.
void domileagedialog();
}  // namespace LQM
