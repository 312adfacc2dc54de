#pragma once
// The payment-type list dialog: the suggestions the entry dialog offers for an entry's payment
// type. The list box is the working copy: Add appends a typed text, Delete removes the selected
// rows, Restore brings back the 21 defaults, and only Save stores the list into LQM::mydf and
// writes the document file. Cancel drops every change. It keeps no placement.
#include <string>
#include <vector>

#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class CustomizePaymentWindow : public pf::Window {
 public:
  // Layout size, also the smallest the dialog may take; it cannot be resized.
  static constexpr int kWidth = 650, kHeight = 380;

  CustomizePaymentWindow();
  static CustomizePaymentWindow* Instance() { return pf::instance<CustomizePaymentWindow>(); }

  pf::Label* StaticText1 = nullptr;
  pf::ListBox* PaymentList = nullptr;
  pf::PushButton* DoneButton = nullptr;
  pf::PushButton* DeleteButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::TextField* NewText = nullptr;
  pf::PushButton* AddButton = nullptr;
  pf::PushButton* RestoreButton = nullptr;
  pf::Line* Line1 = nullptr;
  pf::Canvas* Canvas1 = nullptr;

  void PaymentList_Open();
  void PaymentList_Change();
  void DoneButton_Action();
  void DeleteButton_Open();
  void DeleteButton_Action();
  void CancelButton_Action();
  void NewText_TextChange();
  bool NewText_KeyDown(const std::string& key);
  void AddButton_Open();
  void AddButton_Action();
  void RestoreButton_Action();
  void Canvas1_Paint(pf::Graphics& g);

 private:
  void Layout();
  void CreateControls();
  void fillrows(const std::vector<std::string>& texts);
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) DoneButton_Action();
  }};
};
