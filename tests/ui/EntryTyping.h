#pragma once
// The entry the save-failure tests type: the 12th, account 7, an amount of 3, saved with the
// dialog's own Save as the user saves it.
#include "entry/EnterWindow.h"
#include "platform/TestMode.h"

namespace lqtest {

// Types the entry into the entry dialog and clicks Save, the message a failed save shows answered.
inline void typeEntryAndSave(EnterWindow& w) {
  w.DayText->setText("12");
  w.AccountNumText->setText("7");
  w.AmountText->setText("3");
  pf::test::answerMessageBox();
  w.SaveButton->push();
}

}  // namespace lqtest
