#pragma once
// The invoice company info dialog: the company box every printed invoice shows at its top left,
// as seven text lines on a background colour or as the user's own JPG picture. The fields and
// the custom colour are a working copy shown in two live previews; Save stores them into the
// open document and writes it, Cancel drops them. Either way the placement is stored on closing.
#include <array>
#include <cstdint>

#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class InvoiceInfoDialog : public pf::Window {
 public:
  static constexpr int kWidth = 850, kHeight = 700;

  InvoiceInfoDialog();
  static InvoiceInfoDialog* Instance() { return pf::instance<InvoiceInfoDialog>(); }

  // The custom background colour being edited, 0x00RRGGBB.
  std::uint32_t tempcolor = 0;

  pf::Label* StaticText1 = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::Label* StaticText3 = nullptr;
  pf::Label* StaticText4 = nullptr;
  pf::Label* StaticText5 = nullptr;
  pf::Label* StaticText6 = nullptr;
  pf::Label* StaticText7 = nullptr;
  pf::Label* StaticText8 = nullptr;
  pf::TextField* CompanyNameText = nullptr;
  pf::TextField* AddressLine1Text = nullptr;
  pf::TextField* AddressLine2Text = nullptr;
  pf::TextField* AddressLine3Text = nullptr;
  pf::TextField* TelephoneText = nullptr;
  pf::TextField* EmailText = nullptr;
  pf::TextField* WebSiteText = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::Label* StaticText81 = nullptr;
  pf::TextField* CompLogoText = nullptr;
  pf::Canvas* democanvas = nullptr;
  pf::Separator* Separator2 = nullptr;
  pf::PopupMenu* BackColorPopupMenu = nullptr;
  pf::Label* StaticText41 = nullptr;
  pf::PushButton* CustomColorButton = nullptr;
  pf::Canvas* CustomColorCanvas = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Label* StaticText11 = nullptr;
  pf::CheckBox* CustomCheckbox = nullptr;
  pf::Canvas* Demo2Canvas = nullptr;
  pf::PushButton* PreviewButton = nullptr;

  void BackColorPopupMenu_Change();
  void CustomColorButton_Action();
  void democanvas_Paint(pf::Graphics& g);
  void CustomColorCanvas_Paint(pf::Graphics& g);
  void Demo2Canvas_Paint(pf::Graphics& g);
  void Canvas1_Paint(pf::Graphics& g);
  void PreviewButton_Action();
  void SaveButton_Action();
  void CancelButton_Action();

 protected:
  // Loads the fields from the open document.
  void Event_Open() override;
  // Stores the placement in the preferences in memory.
  void Event_Close() override;

 private:
  void CreateControls();
  // The seven line fields in the order of the printed box.
  std::array<pf::TextField*, 7> linefields() const;
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};

namespace LQM {
// Invoice Company Info...: the dialog at its stored placement, shown modally; returns once closed.
void showinvoiceinfodialog();
inline constexpr const char* kCustomPictureNotFound = "(Custom Picture Not Found)";
}  // namespace LQM
