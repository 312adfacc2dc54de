// The Utility menu's mileage commands.
#include "app/LeafQuillProV8.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageOutput.h"
#include "mileage/MileageSettingsDialog.h"

// Reports true however the dialog ends, since nothing from the call is looked at; the two handlers
// below do the same.
bool LeafQuillProV8::MileageItem_Action() {
  LQM::domileagedialog();
  return true;
}

bool LeafQuillProV8::MileageSettingsItem_Action() {
  LQM::domileagesettingsdialog();
  return true;
}

bool LeafQuillProV8::MileagePrintoutItem_Action() {
  LQM::domileageprintout();
  return true;
}
