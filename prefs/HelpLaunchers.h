#pragma once
// Openers of the help and about windows, shared by the menu commands and start-up.
namespace LQM {
// Places the help window at its stored placement (when one is stored) and shows it.
void showhelpwindow();
// Places the about window at its stored placement (when one is stored) and shows it modally.
void domyabout();
}  // namespace LQM
