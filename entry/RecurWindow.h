#pragma once
// The recur dialog: copies the selected entry of the current period into each of the next
// periods of the fiscal year, with the copies' payment text and amounts as the two pop-ups say.
// Recur makes the copies and writes the document once (or reports that a later month is full);
// either way, and on Cancel, the dialog closes. It keeps no placement.
#include <cstdint>
#include <string>

#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class RecurWindow : public pf::Window {
 public:
  RecurWindow();
  static RecurWindow* Instance() { return pf::instance<RecurWindow>(); }

  pf::PushButton* CancelButton() const { return cancelButton_; }
  pf::Label* StaticText1() const { return staticText1_; }
  pf::Label* StaticText2() const { return staticText2_; }
  pf::Label* StaticText3() const { return staticText3_; }
  pf::PopupMenu* PaymentPopupMenu() const { return paymentPopupMenu_; }
  pf::PopupMenu* AmountPopupMenu() const { return amountPopupMenu_; }
  pf::PushButton* RecurButton() const { return recurButton_; }
  pf::Label* StaticText31() const { return staticText31_; }
  pf::TextField* TimesText() const { return timesText_; }

  // The row of the current period whose entry is copied; -1 (none) copies nothing.
  void setsourcerow(std::int32_t row) { sourcerow_ = row; }

 private:
  void Layout();
  void CreateControls();
  void CancelButton_Action();
  void RecurButton_Action();
  void TimesText_Open();
  void TimesText_TextChange();

  pf::PushButton* cancelButton_ = nullptr;
  pf::Label* staticText1_ = nullptr;
  pf::Label* staticText2_ = nullptr;
  pf::Label* staticText3_ = nullptr;
  pf::PopupMenu* paymentPopupMenu_ = nullptr;
  pf::PopupMenu* amountPopupMenu_ = nullptr;
  pf::PushButton* recurButton_ = nullptr;
  pf::Label* staticText31_ = nullptr;
  pf::TextField* timesText_ = nullptr;

  std::int32_t sourcerow_ = -1;
  std::string lastcount_;  // the count text as typed
};

namespace LQM {
// The Recur command for the main list's selected row: shows the recur dialog modally. With no
// row selected or in the last period there is nothing to recur and nothing is shown.
void showrecurwindow(std::int32_t row);
}  // namespace LQM
