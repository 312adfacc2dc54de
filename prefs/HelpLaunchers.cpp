#include "prefs/HelpLaunchers.h"

// The help and about windows are not built yet; their openers do nothing until they are.
namespace LQM {
void showhelpwindow() {}
void domyabout() {}
}  // namespace LQM
