#pragma once
// The mileage settings dialog: the distance unit of the log and the business, charitable and
// medical/moving rates of each of the twelve fiscal periods, one row per period, with a button
// on each row but the last that copies the row's rates into every row below it.
//
// The controls are the only working copy: nothing reaches the document before Save, which checks
// every rate, stores the unit and all 36 rates, refigures every period's mileage, repaints the
// main window's running totals and writes the document file. A failed write keeps the dialog
// open with the edits in place. Cancel discards everything.
#include <cstdint>

#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/ControlArray.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

namespace pf {
class Graphics;
}

class MileageSettingsDialog : public pf::Window {
 public:
  static constexpr int kWidth = 980, kHeight = 700;

  MileageSettingsDialog();
  // The one settings dialog, created (hidden) when none exists.
  static MileageSettingsDialog* Instance() { return pf::instance<MileageSettingsDialog>(); }

  // Controls; element r of an array stands on the row of fiscal period r + 1.
  pf::Label* StaticText1 = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::ControlArray<pf::TextField> BusinessRateText;
  pf::ControlArray<pf::TextField> CharitableRateText;
  pf::ControlArray<pf::TextField> MedicalRateText;
  pf::Label* Label2 = nullptr;
  pf::Label* Label3 = nullptr;
  pf::Label* Label4 = nullptr;
  pf::Label* Label5 = nullptr;
  pf::ControlArray<pf::Label> MonthText;
  pf::Label* Label7 = nullptr;
  pf::RadioButton* MilesRadioButton = nullptr;
  pf::RadioButton* KilometersRadioButton = nullptr;
  pf::Line* Line1 = nullptr;
  pf::Line* Line2 = nullptr;
  pf::ControlArray<pf::PushButton> ReplicateButton;  // rows 0 to 10
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* Label1 = nullptr;

  void SaveButton_Action();
  void CancelButton_Action();
  void BusinessRateText_Open(int index);
  void CharitableRateText_Open(int index);
  void MedicalRateText_Open(int index);
  void MonthText_Open(int index);
  void MilesRadioButton_Open();
  void MilesRadioButton_Action();
  void KilometersRadioButton_Open();
  void KilometersRadioButton_Action();
  void ReplicateButton_Action(int index);
  void Canvas1_Paint(pf::Graphics& g);

 protected:
  // Stores the placement in the preferences in memory; the file gets it with its next write.
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
  // The three rate fields of a row, business first.
  pf::TextField* rate(int row, int kind) const;
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};

namespace LQM {
// Places the settings dialog where the user last left it and shows it modally.
void domileagesettingsdialog();
}  // namespace LQM
