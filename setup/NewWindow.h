#pragma once
// The dialog that creates a new set of books from nothing: one document for one company and one
// fiscal year. It works on LQM::mydf, which it resets when it opens; the record becomes the open
// document only once its file has been written, so cancelling leaves neither file nor document.
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class NewWindow : public pf::Window {
 public:
  NewWindow();
  static NewWindow* Instance() { return pf::instance<NewWindow>(); }

  pf::Canvas* Canvas1;
  pf::Label* StaticText1;
  pf::Label* StaticText2;
  pf::TextField* YearText;
  pf::PopupMenu* MonthPopupMenu;
  pf::Label* StaticText3;
  pf::Label* VerifyText;
  pf::Label* StaticText4;
  pf::TextField* CompanyText;
  pf::Separator* Separator1;
  pf::Label* StaticText5;
  pf::PushButton* SaveButton;
  pf::PushButton* CancelButton;
  pf::Label* MileageLabel1;
  pf::RadioButton* MilesRadioButton;
  pf::RadioButton* KilometersRadioButton;

  // Shows the first and last month of the fiscal year the year field and ending month describe.
  void settheverifyinfo();

  void Canvas1_Paint(pf::Graphics& g);
  void YearText_Open();
  void YearText_TextChange();
  void MonthPopupMenu_Open();
  void MonthPopupMenu_Change();
  void VerifyText_Open();
  void CompanyText_TextChange();
  void SaveButton_Action();
  void CancelButton_Action();
  void MilesRadioButton_Action();
  void KilometersRadioButton_Action();

 protected:
  void Event_Open() override;

 private:
  // Save is offered once a company name and a four-character year are typed.
  void applysaveenabling();
};
