#include "ledger/FindWindow.h"

#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextHelpers.h"
#include "ledger/MonthlyWindow.h"
#include "platform/ListBox.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

constexpr int kFindTextLimit = 31;  // characters of the remembered find text

// Selects a found row of the main list alone, as a click would (its change event follows).
void selectfoundrow(std::int32_t r) {
  if (r < 0) return;
  if (MonthlyWindow* w = pf::existing<MonthlyWindow>(); w && w->MonthlyList) w->MonthlyList->setListIndex(r);
}

}  // namespace

FindWindow::FindWindow() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void FindWindow::Layout() {
  setTitle("Find...");
  setWidth(525);
  setHeight(150);
  setMinimumSize(525, 150);
  setResizable(false);
  setCloseBox(true);  // closing it so is a Cancel
}

void FindWindow::CreateControls() {
  staticText1_ = make<pf::Label>("Task: Find an item in this month that includes the entered text...", 76, 14, 429, 20);
  staticText2_ = make<pf::Label>("Text to find:", 76, 46, 99, 20);
  findText_ = make<pf::TextField>(187, 44, 318, 22);
  // Looked for byte by byte in the records' MacRoman text.
  findText_->setRecordText(true);
  findText_->setLimitText(kFindTextLimit);
  findButton_ = make<pf::PushButton>("Find", 425, 78, 80, 20);
  cancelButton_ = make<pf::PushButton>("Cancel", 425, 110, 80, 20);
  canvas1_ = make<pf::Canvas>(14, 14, 45, 45);
  setDefaultButton(findButton_);
  setCancelButton(cancelButton_);

  findText_->TextChange = [this] { FindText_TextChange(); };
  findText_->Open = [this] { FindText_Open(); };
  findButton_->Action = [this] { FindButton_Action(); };
  findButton_->Open = [this] { FindButton_Open(); };
  cancelButton_->Action = [this] { CancelButton_Action(); };
  canvas1_->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
}

void FindWindow::FindText_TextChange() { findButton_->setEnabled(!findText_->text().empty()); }

void FindWindow::FindText_Open() {
  // The last text searched for, ready to be searched again or typed over.
  findText_->setText(LQM::domydef(LQM::thefindtext));
  findText_->setFocus();
  findText_->selectAll();
}

void FindWindow::FindButton_Open() { FindText_TextChange(); }

void FindWindow::FindButton_Action() {
  // findfirst remembers the text even on a miss, so Find Again can use it after a Cancel.
  const std::int32_t r = LQM::findfirst(findText_->text());
  if (r < 0) return;  // it beeped; the dialog stays for another try
  if (Found) Found(r);
  close();
}

void FindWindow::CancelButton_Action() { close(); }

void FindWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_f());
  LQM::setblackcolor(g);
}

void FindWindow::Event_Close() { LQM::ps.setPlacement(lq::PrefWindow::FindWindow, {left(), top(), width(), height()}); }

namespace LQM {

std::int32_t showfindwindow() {
  FindWindow* w = FindWindow::Instance();
  std::int32_t found = -1;
  w->Found = [&found](std::int32_t r) { found = r; };
  showmodalatplacement(*w, lq::PrefWindow::FindWindow);
  selectfoundrow(found);
  return found;
}

std::int32_t findagaincommand() {
  const std::int32_t r = findagain(getselecteditem());
  selectfoundrow(r);
  return r;
}

}  // namespace LQM
