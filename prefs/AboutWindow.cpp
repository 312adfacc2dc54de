/*
 * Builds a fixed-size modal window out of canvases, labels and a button, and ties each control's
 * event to a method of the window. The constructor sets the size and limits first and makes the
 * controls last. Two of the canvases share one routine for their picture, and the version label
 * gets its text from its own Open event. The button only calls close(); the placement is stored in
 * the close event.
 */
#include "prefs/AboutWindow.h"

#include <algorithm>

#include "core/LQM.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

// The book picture at its own size from the drawing's top-left corner: never stretched, and
// whatever lies beyond the drawing is cut off.
void drawBookInCorner(pf::Graphics& g) {
  const pf::Picture pic = book128a();
  const int w = std::min(static_cast<int>(g.width()), pic.width());
  // The same w and h serve as source and destination size, which keeps the scale at one to one. A
  // picture 128 high in a drawing 107 high, for example, shows its top 107 rows.
  const int h = std::min(static_cast<int>(g.height()), pic.height());
  // An empty drawing or an empty picture gives a zero side, and nothing is drawn.
  if (w > 0 && h > 0) g.drawPicture(pic, 0, 0, w, h, 0, 0, w, h);
}

}  // namespace

AboutWindow::AboutWindow() : pf::Window(Frame::MovableModal) {
  setTitle("About LeafQuill Pro");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setMaximumSize(32000, 32000);
  setResizable(false);
  setCloseBox(true);  // the close box closes it as "Thank You" does
  CreateControls();
}

AboutWindow* AboutWindow::Instance() { return pf::instance<AboutWindow>(); }

void AboutWindow::CreateControls() {
  // The three canvases span 20 to 127, 142 to 498 and 513 to 620 across: gaps of 15 between them
  // and a margin of 20 on either side of the 640 layout. A change to kWidth has to move them too.
  Canvas1 = make<pf::Canvas>(20, 20, 107, 107);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };

  Canvas3 = make<pf::Canvas>(142, 20, 356, 107);
  Canvas3->Paint = [this](pf::Graphics& g) { Canvas3_Paint(g); };

  Canvas2 = make<pf::Canvas>(513, 20, 107, 107);
  Canvas2->Paint = [this](pf::Graphics& g) { Canvas2_Paint(g); };

  StaticText1 = make<pf::Label>("LeafQuill Pro - Simple Small Business Accounting", 134, 139, 374, 278);
  StaticText1->setMultiline(true);
  StaticText1->setAlignment(pf::Align::Center);

  // Made empty, since the Open handler bound below fills it in.
  VersionText = make<pf::Label>("", 20, 498, 230, 20);
  VersionText->setAlignment(pf::Align::Left);
  VersionText->Open = [this] { VersionText_Open(); };

  PushButton1 = make<pf::PushButton>("Thank You", 517, 530, 103, 20);
  PushButton1->Action = [this] { PushButton1_Action(); };
  setDefaultButton(PushButton1);
  setCancelButton(PushButton1);
}

void AboutWindow::Canvas1_Paint(pf::Graphics& g) { drawBookInCorner(g); }

void AboutWindow::PushButton1_Action() { close(); }

void AboutWindow::Canvas2_Paint(pf::Graphics& g) { drawBookInCorner(g); }

void AboutWindow::Canvas3_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, lqpnameinabout());
  LQM::setblackcolor(g);
}

void AboutWindow::VersionText_Open() { VersionText->setText(LQM::versionline()); }

void AboutWindow::Event_Close() { LQM::ps.setPlacement(lq::PrefWindow::AboutWindow, LQM::placementof(*this)); }
