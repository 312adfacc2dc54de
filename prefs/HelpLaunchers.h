#pragma once
// Openers of the help and about windows, shared by the menu commands and start-up, and the
// helpers both windows use: their version line and their stored placement.
#include <string>

#include "core/Prefs.h"

namespace pf {
class Window;
}

namespace LQM {
// Places the help window at its stored placement (when one is stored) and shows it, bringing it
// to the front; creates it when none is open.
void showhelpwindow();
// Places the about window at its stored placement (when one is stored) and shows it modally;
// returns once it has closed.
void domyabout();

// "LeafQuill Pro - v" followed directly by the program's short version.
std::string versionline();
// Gives w the stored placement p (left, top, width and height) when p is stored; otherwise w
// keeps its layout's size and the default position.
void applyplacement(pf::Window& w, const lq::Placement& p);
// The launcher of a movable-modal dialog that keeps a placement: puts w where the user last left
// it (its stored placement, when one is stored) and shows it modally; returns once it has closed.
void showmodalatplacement(pf::Window& w, lq::PrefWindow which);
// w's position and size as the window system reports them.
lq::Placement placementof(const pf::Window& w);
}  // namespace LQM
