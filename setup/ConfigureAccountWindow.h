#pragma once
// The configure-account dialog: a new name and an optional monthly budget (for income, a
// projection) for the account selected in the accounts dialog. Save checks both, stores them in
// the open document, rebuilds the main list (its rows show account names) and writes the
// document; Cancel writes nothing. Opened only over the accounts dialog, which finds the row.
#include <cstdint>

#include "core/LQMDocument.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class ConfigureAccountWindow : public pf::Window {
 public:
  static constexpr int kWidth = 525, kHeight = 270;

  ConfigureAccountWindow();
  static ConfigureAccountWindow* Instance() { return pf::instance<ConfigureAccountWindow>(); }

  // The chart row being configured; -1 until the dialog has found it.
  std::int32_t theselectedaccount = -1;

  // Controls, in creation (and focus) order.
  pf::Label* StaticText1 = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::Label* StaticText3 = nullptr;
  pf::Label* AccountTypeText = nullptr;
  pf::Label* CurrentAccountNameText = nullptr;
  pf::Label* StaticText4 = nullptr;
  pf::TextField* ChangeToText = nullptr;
  pf::Label* StaticText5 = nullptr;
  pf::TextField* BudgetText = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::PushButton* WarningButton = nullptr;

  void SaveButton_Action();
  void CancelButton_Action();
  void WarningButton_Action();

 protected:
  // Finds the accounts dialog's selected row and fills the fields from it; with no postable
  // account selected it beeps and closes at once.
  void Event_Open() override;

 private:
  void CreateControls();
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};
