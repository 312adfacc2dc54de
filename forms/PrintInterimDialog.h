#pragma once
// The print interim forms dialog: the user picks one of ten blank forms or yearbooks, sees a
// reduced-size sample of it and what it is for, and prints it. Print is disabled for the choices
// that list the document's accounts while no document is open. The dialog stays open after each
// print (or cancelled print) with the same choice, until Cancel closes it.
#include <array>
#include <string>

#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextArea.h"
#include "platform/Window.h"

namespace pf {
class Graphics;
}

class PrintInterimDialog : public pf::Window {
 public:
  static constexpr int kWidth = 980, kHeight = 733;
  static constexpr int kChoices = 10;

  PrintInterimDialog();
  // The one dialog, created (hidden) when none exists.
  static PrintInterimDialog* Instance() { return pf::instance<PrintInterimDialog>(); }

  pf::Label* StaticText1 = nullptr;
  pf::PushButton* PrintButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::Canvas* DemoCanvas = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::PopupMenu* DemoPopupMenu = nullptr;
  pf::Label* Label1 = nullptr;
  pf::Label* Label2 = nullptr;
  pf::Label* Label3 = nullptr;
  pf::TextArea* DemoInfoText = nullptr;

  // Per row of the choice menu: its sample picture and its description, filled each time the
  // dialog opens. Which rows need an open document the core's table of choices says.
  std::array<pf::Picture, kChoices> theformpicnames;
  std::array<std::string, kChoices> theforminfotext;

  void PrintButton_Action();
  void CancelButton_Action();
  void Canvas1_Paint(pf::Graphics& g);
  void DemoCanvas_Paint(pf::Graphics& g);
  void DemoPopupMenu_Change();
  void DemoInfoText_Open();

 protected:
  void Event_Open() override;
  // Stores the placement in the preferences in memory; the file gets it with its next write.
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
};

namespace LQM {
// Places the dialog where the user last left it and shows it modally.
void doprintinterimdialog();
}  // namespace LQM
