#include "prefs/HelpLaunchers.h"

#include <algorithm>

#include "core/LQM.h"
#include "platform/Application.h"
#include "prefs/AboutWindow.h"
#include "prefs/HelpWindow.h"

namespace LQM {

void showhelpwindow() {
  // An open window is put back where it was when it last closed, then brought to the front.
  applyplacement(*HelpWindow::Instance(), ps.placement(lq::PrefWindow::HelpWindow));
  HelpWindow::Instance()->show();
}

void domyabout() {
  lq::Placement p = ps.placement(lq::PrefWindow::AboutWindow);
  // The box cannot be resized, so a stored size below its layout's (only a damaged preferences
  // file holds one) would leave its contents cut off for good.
  if (p.stored()) {
    p.width = std::max(p.width, AboutWindow::kWidth);
    p.height = std::max(p.height, AboutWindow::kHeight);
  }
  applyplacement(*AboutWindow::Instance(), p);
  AboutWindow::Instance()->showModal();
}

std::string versionline() { return "LeafQuill Pro - v" + pf::Application::shortVersion(); }

void applyplacement(pf::Window& w, const lq::Placement& p) {
  if (p.stored()) w.setBounds(p.left, p.top, p.width, p.height);
}

void showmodalatplacement(pf::Window& w, lq::PrefWindow which) {
  applyplacement(w, ps.placement(which));
  w.showModal();
}

lq::Placement placementof(const pf::Window& w) { return {w.left(), w.top(), w.width(), w.height()}; }

}  // namespace LQM
