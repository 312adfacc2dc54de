#pragma once
// The dialog that starts the books of a new fiscal year from last year's document. Its opener
// has read last year's document into LQM::mydf2 and prepared LQM::mydf as a copy without
// entries, totals or mileage; here the user confirms the new year, picks entries of last year's
// final period to recur, and chooses what their payment text becomes. Save writes the new
// document under a newly chosen name and opens it.
#include <string>

#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class NewImportWindow : public pf::Window {
 public:
  NewImportWindow();
  static NewImportWindow* Instance() { return pf::instance<NewImportWindow>(); }

  pf::Canvas* Canvas1;
  pf::Label* StaticText1;
  pf::Label* StaticText2;
  pf::TextField* YearText;
  pf::PopupMenu* MonthPopupMenu;
  pf::Label* StaticText3;
  pf::Label* VerifyText;
  pf::PushButton* SaveButton;
  pf::PushButton* CancelButton;
  pf::Label* StaticText6;
  pf::Label* ImportedFromText;
  pf::Label* StaticText7;
  pf::Separator* Separator1;
  pf::ListBox* DecemberListbox;
  pf::Label* StaticText8;
  pf::Label* NumToRecurText;
  pf::Label* StaticText9;
  pf::PopupMenu* CheckPopupMenu;
  pf::CheckBox* FirstMonthOnlyCheckbox;

  // Shows the first and last month of the fiscal year the year field and ending month describe.
  void settheverifyinfo();

  void Canvas1_Paint(pf::Graphics& g);
  void YearText_Open();
  void YearText_TextChange();
  void MonthPopupMenu_Open();
  void MonthPopupMenu_Change();
  void VerifyText_Open();
  void SaveButton_Action();
  void CancelButton_Action();
  void ImportedFromText_Open();
  void DecemberListbox_Open();
  void DecemberListbox_Change();
  void NumToRecurText_Open();
  void FirstMonthOnlyCheckbox_Open();

 private:
  // Last year's file as the opener chose it. The save chooser refuses it, so the new year can
  // never be written over the books it came from, even after a cancelled chooser has emptied
  // LQM::thedocfolderitem.
  std::string lastyearfile_;
};
