#pragma once
// The font dialog: the fixed-width font of the lists and print-outs, chosen from the installed
// fixed-pitch fonts, and the nine sizes of the lists, reports and invoice data. A proportional
// font stored by an earlier choice stays stored, and a note beside the sizes names it and says
// that the lists draw in the default fixed-width font until the user chooses another. Save
// refuses a size outside 5 to 24 with a beep, selecting the first such field; otherwise it stores
// the font and sizes, writes the preferences file, gives the lists on screen the new font at once
// and asks for a restart. Cancel stores nothing. Reached only through the preferences dialog's
// Shift+F; keeps no placement.
#include <string>
#include <vector>

#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class PrefDangerWindow : public pf::Window {
 public:
  // Layout size, also the smallest the dialog may take; it cannot be resized.
  static constexpr int kWidth = 660, kHeight = 540;

  PrefDangerWindow();
  static PrefDangerWindow* Instance() { return pf::instance<PrefDangerWindow>(); }

  pf::PushButton* CancelButton = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::Label* StaticText1 = nullptr;
  pf::PushButton* RestoreButton = nullptr;
  pf::Label* StaticText17 = nullptr;
  pf::PopupMenu* FontPopupMenu = nullptr;
  // Shown while the stored font is proportional, until a font is chosen.
  pf::Label* ProportionalFontNote = nullptr;
  // The size rows, top to bottom: labels StaticText5 to StaticText12 and StaticText16, fields as named.
  pf::Label* StaticText5 = nullptr;
  pf::Label* StaticText6 = nullptr;
  pf::Label* StaticText7 = nullptr;
  pf::Label* StaticText8 = nullptr;
  pf::Label* StaticText9 = nullptr;
  pf::Label* StaticText10 = nullptr;
  pf::Label* StaticText11 = nullptr;
  pf::Label* StaticText12 = nullptr;
  pf::Label* StaticText16 = nullptr;
  pf::TextField* MLDsizeTextField = nullptr;
  pf::TextField* MLPsizeTextField = nullptr;
  pf::TextField* ALDsizeTextField = nullptr;
  pf::TextField* ALPsizeTextField = nullptr;
  pf::TextField* BLDsizeTextField = nullptr;
  pf::TextField* BLPsizeTextField = nullptr;
  pf::TextField* RLDsizeTextField = nullptr;
  pf::TextField* RLPsizeTextField = nullptr;
  pf::TextField* IDPsizeTextField = nullptr;

  // The nine size fields in row order.
  std::vector<pf::TextField*> sizeFields() const;

  void CancelButton_Action();
  void SaveButton_Action();
  void RestoreButton_Action();

 protected:
  void Event_Open() override;

 private:
  void CreateControls();
  // Fills the pop-up with the fonts a user may choose and selects the last one named name; the
  // name stays the one Save stores until the user picks a row.
  void fillFonts(const std::string& name);

  std::vector<std::string> fontRows;  // the pop-up's rows
  std::string pendingFont;            // stored when no row is selected
};
