#pragma once
// The invoice printer window: an ordinary window beside the main window in which the user fills
// one invoice (or estimate, quote, ...), keeps filled forms as templates in the open document,
// browses and deletes them, and prints the form on one page. The fields are a working copy: only
// Save as Template and Delete change the document, and each writes it at once. Closing stores
// the placement and drops unsaved texts; the window closes with the document.
#include <cstdint>
#include <string>

#include "core/InvoiceForm.h"
#include "platform/Canvas.h"
#include "platform/ControlArray.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class InvoiceWindow : public pf::Window {
 public:
  static constexpr int kWidth = 1000, kHeight = 740;
  // Tops of the 13 line rows.
  static constexpr int kLineTops[LQM::kInvoiceLines] = {289, 316, 344, 371, 398, 425, 452,
                                                        479, 506, 533, 560, 587, 614};

  InvoiceWindow();
  static InvoiceWindow* Instance() { return pf::instance<InvoiceWindow>(); }

  // The template slot the form was last loaded from or saved to; 0 is the newest.
  std::int32_t inum = 0;

  // Controls, in tab order.
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* StaticText1 = nullptr;
  pf::PopupMenu* HandyPopupMenu = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::TextField* DocumentTypeText = nullptr;
  pf::PushButton* CompanyInfoButton = nullptr;
  pf::TextField* DateTitleText = nullptr;
  pf::PushButton* UseTodayButton = nullptr;
  pf::TextField* DateText = nullptr;
  pf::PushButton* InvoiceShadingButton = nullptr;
  pf::TextField* InvoiceNumberTitleText = nullptr;
  pf::PushButton* InvoiceNumberButton = nullptr;
  pf::TextField* InvoiceNumberText = nullptr;
  pf::TextField* CustomerNumberTitleText = nullptr;
  pf::TextField* CustomerNumberText = nullptr;
  pf::TextField* SalespersonTitleText = nullptr;
  pf::TextField* SalespersonText = nullptr;
  pf::TextField* ShippedViaTitleText = nullptr;
  pf::TextField* ShippedViaText = nullptr;
  pf::TextField* TermsTitleText = nullptr;
  pf::TextField* TermsText = nullptr;
  pf::TextField* BillToTitleText = nullptr;
  pf::TextField* BillTo1Text = nullptr;
  pf::TextField* ShipToTitleText = nullptr;
  pf::TextField* ShipTo1Text = nullptr;
  pf::TextField* BillTo2Text = nullptr;
  pf::TextField* ShipTo2Text = nullptr;
  pf::TextField* BillTo3Text = nullptr;
  pf::TextField* ShipTo3Text = nullptr;
  pf::TextField* BillTo4Text = nullptr;
  pf::TextField* ShipTo4Text = nullptr;
  pf::TextField* DescriptionTitleText = nullptr;
  pf::Label* StaticText3 = nullptr;
  pf::ControlArray<pf::TextField> DescriptionText;
  pf::ControlArray<pf::TextField> AmountText;
  pf::Label* StaticText4 = nullptr;
  pf::TextField* TotalLineText = nullptr;
  pf::PushButton* AddButton = nullptr;
  pf::TextField* TotalAmountText = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::Label* StaticText5 = nullptr;
  pf::PushButton* LeftButton = nullptr;
  pf::PushButton* RightButton = nullptr;
  pf::PushButton* DeleteButton = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::PopupMenu* ChoosePopupMenu = nullptr;

  void UseTodayButton_Action();
  void PrintButton_Action();
  void CancelButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void DeleteButton_Action();
  void AddButton_Action();
  void SaveButton_Action();
  void InvoiceNumberButton_Action();
  void Canvas1_Paint(pf::Graphics& g);
  void HandyPopupMenu_Open();
  void HandyPopupMenu_Change();
  void CompanyInfoButton_Action();
  void InvoiceShadingButton_Action();
  void ChoosePopupMenu_Change();

  // Enables "<==", "==>" and Delete from inum and the number of templates.
  void highlightinvoicebuttons();
  // Shows template slot n (0 to 49) in every field; inum and the buttons are the caller's.
  void fillinvoicefields(std::int32_t n);
  // Text with its baseline starting at (x, y) and ending before areaedge, or ending at x and
  // starting after areaedge, in the surface's current font; made smaller where it would come
  // nearer than a blank's width to that edge of its area or run off the page (LQM::drawFittedText,
  // drawFittedRightText).
  static void drawinvoicexytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                                double areaedge);
  static void drawinvoicerjytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                                 double areaedge);
  // The chooser lists the templates by their first Bill To line.
  void InitChooseInvoiceMenu();

  // The form as the fields hold it now, and the fields set from a form.
  LQM::InvoiceForm formfields() const;
  void showform(const LQM::InvoiceForm& f);

 protected:
  void Event_Open() override;
  void Event_Close() override;

 private:
  void CreateControls();
};

namespace LQM {
// Invoice Printer...: the invoice window, made (at its stored placement) when none is open, in front.
void showinvoicewindow();
// Draws the printed invoice of form f on one page of g, from the open document's company box and
// shadings and the preferences' fonts.
void drawinvoicepage(pf::Graphics& g, const InvoiceForm& f);
}  // namespace LQM
