#pragma once
// The invoice shading dialog: a miniature invoice whose ten areas and five gap strips show the
// background colours of the printed invoice's areas and its overall background. A click on one
// picks its colour with the system colour picker; four buttons set all eleven at once. The
// colours are a working copy: Save stores them into the open document and writes it, Cancel
// drops them. The company box shows the colour the company-info dialog sets and is not chosen here.
#include <array>
#include <cstdint>

#include "core/InvoiceCompany.h"
#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/Window.h"

class InvoiceShadingDialog : public pf::Window {
 public:
  static constexpr int kWidth = 623, kHeight = 750;

  InvoiceShadingDialog();
  static InvoiceShadingDialog* Instance() { return pf::instance<InvoiceShadingDialog>(); }

  // The eleven working colours in the document's order (LQM::ShadingArea), black until opening
  // loads them, and the scheme that "Simple Color Possibilities" applies next.
  LQM::ShadingColours colours{};
  std::int32_t ideaindex = 0;

  pf::Canvas* CompanyInfoCanvas = nullptr;
  pf::Canvas* DateAreaCanvas = nullptr;
  pf::Canvas* BillToTitleCanvas = nullptr;
  pf::Canvas* BillToInfoCanvas = nullptr;
  pf::Canvas* SalespersonTitleCanvas = nullptr;
  pf::Canvas* ShippedViaTitleCanvas = nullptr;
  pf::Canvas* TermsTitleCanvas = nullptr;
  pf::Canvas* SalespersonInfoCanvas = nullptr;
  pf::Canvas* ShippedViaInfoCanvas = nullptr;
  pf::Canvas* DescriptionCanvas = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::Canvas* TermsInfoCanvas = nullptr;
  pf::PushButton* PossibleButton = nullptr;
  pf::PushButton* RestoreDefaultsButton = nullptr;
  pf::Label* Label1 = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::Canvas* CanvasBit1 = nullptr;
  pf::Canvas* CanvasBit2 = nullptr;
  pf::Canvas* CanvasBit3 = nullptr;
  pf::Canvas* CanvasBit4 = nullptr;
  pf::Canvas* CanvasBit5 = nullptr;
  pf::PushButton* WhiteButton = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::PushButton* ScaryRandomButton = nullptr;
  pf::Separator* Separator2 = nullptr;
  pf::Separator* Separator3 = nullptr;
  pf::Separator* Separator4 = nullptr;

  void CompanyInfoCanvas_Paint(pf::Graphics& g);
  // The ten areas paint and take clicks alike: area is its colour's LQM::ShadingArea.
  void AreaCanvas_Paint(int area, pf::Graphics& g);
  bool AreaCanvas_MouseDown(int area, pf::Canvas& canvas);
  // The five gap strips show and pick the overall colour.
  void CanvasBit_Paint(pf::Graphics& g);
  bool CanvasBit_MouseDown();
  void SaveButton_Action();
  void CancelButton_Action();
  void PossibleButton_Action();
  void RestoreDefaultsButton_Action();
  void WhiteButton_Action();
  void ScaryRandomButton_Action();
  void Canvas1_Paint(pf::Graphics& g);

 protected:
  // Loads the working colours from the open document.
  void Event_Open() override;
  // Stores the placement in the preferences in memory.
  void Event_Close() override;

 private:
  void CreateControls();
  // The ten areas and the five strips, repainted after a button changed the colours.
  void repaintcolours();
  std::array<pf::Canvas*, 5> strips() const;
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};

namespace LQM {
// Invoice Shadings...: the dialog at its stored placement, shown modally; returns once closed.
void showinvoiceshadingdialog();
}  // namespace LQM
