/*
 * Lets the user choose a form, see a sample and a description of it, and print it. The menu's row
 * number ties everything together: it indexes the sample pictures, the descriptions and the table
 * of choices, so all three must keep the same order. Opening fills the two arrays and the menu. A
 * change of row swaps the description and asks for a repaint, and printing reads the row again to
 * run the matching job.
 */
#include "forms/PrintInterimDialog.h"

#include "core/FormSheets.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "forms/FormPrinting.h"
#include "platform/Graphics.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

PrintInterimDialog::PrintInterimDialog() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void PrintInterimDialog::Layout() {
  setTitle("Print Interim Forms Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
}

void PrintInterimDialog::CreateControls() {
  StaticText1 = make<pf::Label>(
      "Task: Many LeafQuill Pro users prefer to enter their business income, expenses and mileage entries on paper "
      "first, and then transfer that info into LeafQuill Pro at month end. The Print Interim Forms dialog allows you "
      "to print various forms onto which you can enter expense or income transactions and mileage entries. A "
      "customized Account List Crib Sheet can also be printed.",
      81, 14, 879, 52);
  StaticText1->setMultiline(true);
  PrintButton = make<pf::PushButton>("Print", 880, 664, 80, 20);
  CancelButton = make<pf::PushButton>("Cancel", 880, 696, 80, 20);
  Canvas1 = make<pf::Canvas>(20, 14, 49, 46);
  // The right edge, 573 + 387 = 960, lines up with that of the task text, 81 + 879, and leaves a
  // margin of 20 in the window's 980.
  DemoCanvas = make<pf::Canvas>(573, 127, 387, 500);
  Separator1 = make<pf::Separator>(20, 72, 940, 10);
  // The chooser and the info area line up under the task text; the chooser runs over the sample
  // too, which leaves its longest rows room to show whole where a small or scaled screen narrows
  // the window.
  DemoPopupMenu = make<pf::PopupMenu>(81, 94, 879, 20);
  Label1 = make<pf::Label>("Choose:", 20, 95, 57, 20);
  Label2 = make<pf::Label>("Info:", 20, 127, 57, 20);
  Label3 = make<pf::Label>("(a reduced-size form example)", 573, 632, 387, 20);
  Label3->setAlignment(pf::Align::Center);
  DemoInfoText = make<pf::TextArea>(81, 127, 480, 467);
  DemoInfoText->setReadOnly(true);
  setDefaultButton(PrintButton);
  setCancelButton(CancelButton);

  PrintButton->Action = [this] { PrintButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  DemoCanvas->Paint = [this](pf::Graphics& g) { DemoCanvas_Paint(g); };
  DemoPopupMenu->Change = [this] { DemoPopupMenu_Change(); };
  DemoInfoText->Open = [this] { DemoInfoText_Open(); };
}

void PrintInterimDialog::Event_Open() {
  // The last four rows, the yearbooks, share one sample picture; only their descriptions differ.
  theformpicnames = {formdemo_transaction(),      formdemo_transaction_land(), formdemo_accountlist(),
                     formdemo_accountlist_land(), formdemo_mileage(),          formdemo_mileage_land(),
                     formdemo_gray_yearbook(),    formdemo_gray_yearbook(),    formdemo_gray_yearbook(),
                     formdemo_gray_yearbook()};
  theforminfotext = {lqf_transaction(),
                     lqf_transaction_land(),
                     lqf_accountlist(),
                     lqf_accountlist_land(),
                     lqf_mileage(),
                     lqf_mileage_land(),
                     lqf_yearbook_portrait_nomileage(),
                     lqf_yearbook_portrait_mileage(),
                     lqf_yearbook_land_nomileage(),
                     lqf_yearbook_land_mileage()};
  for (const LQM::FormChoice& c : LQM::kFormChoice) DemoPopupMenu->addRow(c.caption);
  DemoPopupMenu->setListIndex(0);
  DemoCanvas->invalidate();
  DemoInfoText->scrollToTop();
}

void PrintInterimDialog::DemoInfoText_Open() { DemoInfoText->setText(theforminfotext[0]); }

void PrintInterimDialog::DemoPopupMenu_Change() {
  const int r = DemoPopupMenu->listIndex();
  // The paint handler reads the menu's row itself, so a repaint request is enough to switch the
  // sample.
  DemoCanvas->invalidate();
  // A row outside the array empties the description instead of reading past its ends.
  DemoInfoText->setText(r >= 0 && r < kChoices ? theforminfotext[static_cast<std::size_t>(r)] : std::string());
  DemoInfoText->scrollToTop();
  PrintButton->setEnabled(LQM::formchoiceprintable(r));
}

void PrintInterimDialog::PrintButton_Action() {
  const int r = DemoPopupMenu->listIndex();
  // The row indexes the table of choices directly, so a value outside it must stop here.
  if (r < 0 || r >= kChoices) return;
  const LQM::FormChoice& c = LQM::kFormChoice[r];
  switch (c.run) {
    case LQM::FormChoice::Run::Transaction: LQM::printthetransactionform(c.landscape); break;
    case LQM::FormChoice::Run::AccountList: LQM::printtheaccountlistform(c.landscape); break;
    case LQM::FormChoice::Run::Mileage: LQM::printthemileageentryform(c.landscape); break;
    // The mileage setting matters to the yearbook alone; the other runs take just the orientation.
    case LQM::FormChoice::Run::YearBook: LQM::printthefullyearforms(c.landscape, c.mileage); break;
  }
}

void PrintInterimDialog::CancelButton_Action() { close(); }

void PrintInterimDialog::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_p());
  LQM::setblackcolor(g);
}

void PrintInterimDialog::DemoCanvas_Paint(pf::Graphics& g) {
  const int w = static_cast<int>(g.width()), h = static_cast<int>(g.height());
  // Pictures are drawn at their own size: a larger one is cut at the canvas's edges.
  auto drawcut = [&](const pf::Picture& pic) { g.drawPicture(pic, 0, 0, w, h, 0, 0, w, h); };
  // The backdrop goes down first, since a sample shorter than the canvas can leave part of it
  // showing.
  drawcut(formdemo_gray());
  const int r = DemoPopupMenu->listIndex();
  if (r >= 0 && r < kChoices) {
    const pf::Picture& sample = theformpicnames[static_cast<std::size_t>(r)];
    // Height alone decides: a shorter sample is centred, so one of 300 x 400 on a 387 x 500 canvas
    // starts at (43, 50), while one 500 or more high is drawn from the top left corner and cut.
    if (sample.height() < h) {
      g.drawPicture(sample, (w - sample.width()) / 2, (h - sample.height()) / 2);
    } else {
      drawcut(sample);
    }
  }
  // Drawn last so that no picture covers the frame.
  g.drawRect(0, 0, w, h);
}

void PrintInterimDialog::Event_Close() {
  LQM::ps.setPlacement(lq::PrefWindow::PrintInterimDialog, LQM::placementof(*this));
}

namespace LQM {

void doprintinterimdialog() {
  // The key must match the one Event_Close stores under, or the dialog would not reopen where it
  // was left.
  showmodalatplacement(*PrintInterimDialog::Instance(), lq::PrefWindow::PrintInterimDialog);
}

}  // namespace LQM
