#pragma once
// The remembered-comments dialog: the open document's remembered entries by their comments, to
// delete the ones no longer wanted, and the switches that freeze the list and choose what the
// entry dialog fills in on a comment match. A deletion changes LQM::mydf at once without asking;
// Cancel puts back the entries found at opening, Save stores the switches and writes the file.
// It keeps no placement.
#include "core/EntryCustomize.h"
#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/Window.h"

class CustomizeCommentsWindow : public pf::Window {
 public:
  // Layout size, also the smallest the dialog may take; it cannot be resized.
  static constexpr int kWidth = 800, kHeight = 650;

  CustomizeCommentsWindow();
  static CustomizeCommentsWindow* Instance() { return pf::instance<CustomizeCommentsWindow>(); }

  pf::Label* StaticText1 = nullptr;
  pf::ListBox* CommentList = nullptr;
  pf::CheckBox* FreezeCheckbox = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* DeleteButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::CheckBox* AutoInsertPaymentTypeCheckBox = nullptr;
  pf::Label* Label1 = nullptr;
  pf::CheckBox* AutoInsertAccountCheckBox = nullptr;
  pf::CheckBox* AutoInsertAmountCheckBox = nullptr;
  pf::CheckBox* AutoInsertTaxesCheckBox = nullptr;
  pf::Line* Line1 = nullptr;
  pf::Label* Label2 = nullptr;
  pf::Canvas* Canvas1 = nullptr;

  void CommentList_Open();
  void CommentList_Change();
  void FreezeCheckbox_Open();
  void SaveButton_Action();
  void DeleteButton_Open();
  void DeleteButton_Action();
  void CancelButton_Action();
  void CancelButton_Open();
  void AutoInsertPaymentTypeCheckBox_Open();
  void AutoInsertAccountCheckBox_Open();
  void AutoInsertAmountCheckBox_Open();
  void AutoInsertTaxesCheckBox_Open();
  void Canvas1_Paint(pf::Graphics& g);

  // The remembered entries found at opening. Row i's tag names its entry's place here, so every
  // deletion rebuilds from the opening state and Cancel can put it back.
  LQM::OldCommentsBackup backupoldentries;

 private:
  void Layout();
  void CreateControls();
  // The remembered entries of the document made those the list still shows, from the backup.
  void keepListed();
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};
