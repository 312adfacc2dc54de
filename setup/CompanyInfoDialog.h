#pragma once
// The company and tax dialog: the open document's company name, the names and rates of its two
// taxes and the two tax display options. The fields hold the user's edits until Save checks them
// all, stores them into LQM::mydf, writes the document file and refreshes the main window's title
// and list; Cancel drops them. Either way the dialog stores its placement when it closes.
#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class CompanyInfoDialog : public pf::Window {
 public:
  // Layout size, also the smallest the dialog may take; it cannot be resized.
  static constexpr int kWidth = 900, kHeight = 490;

  CompanyInfoDialog();
  static CompanyInfoDialog* Instance() { return pf::instance<CompanyInfoDialog>(); }

  pf::Label* StaticText1 = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::TextField* CompanyNameText = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::Label* StaticText9 = nullptr;
  pf::Label* StaticText10 = nullptr;
  pf::Label* StaticText11 = nullptr;
  pf::Label* StaticText12 = nullptr;
  pf::TextField* TaxName1Text = nullptr;
  pf::TextField* TaxRate1Text = nullptr;
  pf::TextField* TaxName2Text = nullptr;
  pf::TextField* TaxRate2Text = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::Label* StaticText13 = nullptr;
  pf::Separator* Separator2 = nullptr;
  pf::Label* Label1 = nullptr;
  pf::CheckBox* HideTTACheckbox = nullptr;
  pf::CheckBox* ShowGrossCheckbox = nullptr;
  pf::Separator* Separator3 = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* Label2 = nullptr;

  void CompanyNameText_Open();
  void TaxName1Text_Open();
  void TaxRate1Text_Open();
  void TaxName2Text_Open();
  void TaxRate2Text_Open();
  void SaveButton_Action();
  void CancelButton_Action();
  void HideTTACheckbox_Open();
  void ShowGrossCheckbox_Open();
  void Canvas1_Paint(pf::Graphics& g);

 protected:
  // Stores the placement in the preferences in memory; the file gets it with its next write.
  void Event_Close() override;

 private:
  void CreateControls();
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};

namespace LQM {
// Company Name and Tax Information: the dialog at its stored placement (when one is stored), shown
// modally; returns once it has closed.
void showcompanyinfodialog();
}  // namespace LQM
