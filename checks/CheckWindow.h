#pragma once
// The check printer window: an ordinary window beside the main window where the user fills in one
// check, watches it on a preview drawn like the printed check, prints it with its two stubs on a
// page of check forms, and keeps filled checks in the open document as templates (Save as
// Template, Delete, the review arrows and the chooser). Only saving and deleting a template write
// the document; the window otherwise keeps its fields to itself, and closing it stores its
// placement and drops what was not saved. It is closed with the document.
#include <cstdint>
#include <string>

#include "core/CheckTemplates.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class CheckWindow : public pf::Window {
 public:
  static constexpr int kWidth = 1000, kHeight = 700;
  // Typing limits, in characters (the saved check's fields are as wide or wider). The amount takes the
  // whole width its record keeps, so every amount a check prints fits with its currency and grouping
  // ("SFr. 999'999.99").
  static constexpr int kDateLimit = 23, kLineLimit = 35, kLastLineLimit = 39, kAmountLimit = 15;

  CheckWindow();
  static CheckWindow* Instance() { return pf::instance<CheckWindow>(); }

  // The saved check on show (0 the newest), from which the arrows step and which Delete removes.
  std::int32_t inum = 0;

  // Controls, in creation order.
  pf::Label* StaticText1 = nullptr;
  pf::TextField* DateText = nullptr;
  pf::TextField* AddressLine1Text = nullptr;
  pf::TextField* AddressLine2Text = nullptr;
  pf::TextField* AddressLine3Text = nullptr;
  pf::TextField* AddressLine4Text = nullptr;
  pf::Label* StaticText3 = nullptr;
  pf::TextField* AmountText = nullptr;
  pf::PushButton* UseTodayButton = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::Label* StaticText5 = nullptr;
  pf::PushButton* LeftButton = nullptr;
  pf::PushButton* RightButton = nullptr;
  pf::PushButton* DeleteButton = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* Label1 = nullptr;
  pf::Label* Label3 = nullptr;
  pf::Label* Label4 = nullptr;
  pf::Label* Label5 = nullptr;
  pf::Label* Label6 = nullptr;
  pf::TextField* PayeeText = nullptr;
  pf::Label* Label8 = nullptr;
  pf::CheckBox* PrintAddressCheckBox = nullptr;
  pf::PushButton* PurchaseChecksButton = nullptr;
  pf::Canvas* CheckCanvas = nullptr;
  pf::PopupMenu* ChoosePopupMenu = nullptr;
  pf::CheckBox* InkSaverCheckBox = nullptr;

  // Every field change, and a click on the address box, repaints the preview.
  void DateText_TextChange();
  void AddressLine1Text_TextChange();
  void AddressLine2Text_TextChange();
  void AddressLine3Text_TextChange();
  void AddressLine4Text_TextChange();
  void PayeeText_TextChange();
  void PrintAddressCheckBox_Action();
  // The amount rule: a text of digits and one point with at most two decimals is kept (and
  // remembered); any other text is refused with a beep and the last kept text comes back.
  void AmountText_TextChange();
  // Today's date as "March 5, 2009".
  void UseTodayButton_Action();
  void CancelButton_Action();
  void PurchaseChecksButton_Action();
  void Canvas1_Paint(pf::Graphics& g);

  // Saved checks.
  void SaveButton_Action();
  void DeleteButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void ChoosePopupMenu_Change();
  // Shows saved check i in the fields (each field's change handling runs) and repaints the
  // preview; inum is left to the caller.
  void fillcheckfields(std::int32_t i);
  void highlightcheckbuttons();
  void InitChooseCheckMenu();

  // Printing: refuses an amount out of range (message, amount selected), then page setup and the
  // print dialog, one portrait page with the check and two stubs (scaled down whole on a paper
  // whose printable area is smaller than the form), and the Ink Saver choice stored in the
  // preferences after a print.
  void PrintButton_Action();
  // The preview: the check picture, its outline and the texts where the check has them.
  void CheckCanvas_Paint(pf::Graphics& g);
  // One line starting at x and ending before areaedge, and one ending at x and starting after
  // areaedge, on baseline y in the surface's current font; made smaller where it would come nearer
  // than a blank's width to that edge of its area or run off the page (LQM::drawFittedText,
  // drawFittedRightText).
  static void drawcheckxytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                              std::int32_t areaedge);
  static void drawcheckjytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                              std::int32_t areaedge);

  // The amount as printing accepts it (0 < amount <= 999,999.99); a refused amount is reported
  // with the out-of-range message and gives 0 cents. With stored, the amount is a saved check's as
  // stored, read in the notation it was written in (LQM::checkAmountValue).
  bool ischecktotallineok(const std::string& amount, std::int32_t& cents, bool stored = false);

  // The check as the fields show it now.
  LQM::CheckFields fields() const;
  // The font of the check's texts: the preferred one, or a fixed-pitch one when it is not
  // installed.
  static std::string checkfont();

 protected:
  void Event_Open() override;
  void Event_Close() override;

 private:
  void CreateControls();
  void refreshpreview();

  // Whether the amount field holds a saved check's amount as stored, untouched by the user since.
  bool showsstoredamount_ = false;
  bool fillingamount_ = false;
};

namespace LQM {
// The local page about ordering check forms that Purchase Checks opens.
inline constexpr const char* kCheckFormsWebPage = "leafquillpro-checkforms.html";
// Check Printer...: the check window, made when none is open, in front.
void showcheckwindow();
}  // namespace LQM
