/*
 * Paints a sample invoice from an array of eleven colours and lets a click on a part replace that
 * part's entry. The ten areas share one paint and one click method, told apart by the index that
 * CreateControls captures for each, while the five strips share the overall entry. The buttons
 * that change all colours replace the whole array and then call repaintcolours, as the canvases do
 * not notice a change in the array themselves. SaveButton_Action is the step that hands the array
 * to the document.
 */
#include "invoices/InvoiceShadingDialog.h"

#include <string>
#include <utility>
#include <vector>

#include "core/LQM.h"
#include "core/ReportSearch.h"
#include "platform/Dialogs.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

constexpr const char* kTask =
    "Task: Use this Invoice Shading Dialog to customize the background color of any section of a typical invoice "
    "form. Click the appropriate section to customize it.";
constexpr const char* kSampleFont = "Courier";
constexpr double kSampleSize = 14;

// One piece of sample text and where it is drawn, relative to its own canvas.
struct Sample {
  std::string text;
  int x, y;
};

// What an area shows, in the fixed-width font: the columns line up by character.
std::vector<Sample> samples(int area) {
  using A = LQM::ShadingArea;
  switch (area) {
    case A::kDateArea:
      // Each caption is padded to sixteen characters, so the three values start in one column:
      // "Invoice#:" has nine and gets seven spaces, "Customer#:" has ten and gets six.
      return {{"Date:           " + LQM::todaydatestr(), 5, 20},
              {"Invoice#:       123456789012345", 5, 35},
              {"Customer#:      123456789012345", 5, 50}};
    case A::kBillToTitle: return {{"Bill To:                          Ship To:", 5, 20}};
    case A::kBillToInfo:
      return {{"John Doe                          John Doe", 5, 16},
              {"123 Main Street                   123 Main Street", 5, 31},
              {"Anytown, ST 12345                 Anytown, ST 12345", 5, 46},
              {"USA                               USA", 5, 61}};
    case A::kSalespersonTitle: return {{"Salesperson:", 5, 20}};
    case A::kShippedViaTitle: return {{"Shipped Via", 5, 20}};
    case A::kTermsTitle: return {{"Terms:", 5, 20}};
    case A::kSalespersonInfo: return {{"123456789012", 5, 20}};
    case A::kShippedViaInfo: return {{"123456789012345", 5, 20}};
    case A::kTermsInfo: return {{"12345678901234567890", 5, 20}};
    case A::kDescription: {
      std::vector<Sample> out;
      // The nine lines sit 17 apart, from y = 17 to y = 153, which leaves a gap before the amount
      // due at 204 within the canvas height of 240.
      for (int i = 0; i < 9; ++i)
        out.push_back({"This is a typical description area line including an amount  111.11", 5, 17 * (i + 1)});
      out.push_back({"Amount Due:                                                  999.99", 5, 204});
      return out;
    }
    // An index without sample text gives an empty list, and AreaCanvas_Paint then draws just the
    // fill and the frame.
    default: return {};
  }
}

}  // namespace

InvoiceShadingDialog::InvoiceShadingDialog() : pf::Window(Frame::MovableModal) {
  setTitle("Invoice Shading Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(64, kHeight);
  setMaximumSize(32000, 32000);
  setResizable(false);
  CreateControls();
}

void InvoiceShadingDialog::CreateControls() {
  // The index is captured by value and serves both callbacks, so an area paints the same entry
  // that a click on it changes. The canvas itself is captured as well, so that a click can repaint
  // that one alone.
  auto area = [this](int colour, int left, int top, int width, int height) {
    auto* c = make<pf::Canvas>(left, top, width, height);
    c->Paint = [this, colour](pf::Graphics& g) { AreaCanvas_Paint(colour, g); };
    c->MouseDown = [this, colour, c](int, int) { return AreaCanvas_MouseDown(colour, *c); };
    return c;
  };
  // Strips need no index because they all use the overall entry. They show no text, so the
  // accessible name is what tells a screen reader their purpose.
  auto strip = [this](int left, int top, int width, int height) {
    auto* c = make<pf::Canvas>(left, top, width, height);
    c->Paint = [this](pf::Graphics& g) { CanvasBit_Paint(g); };
    c->MouseDown = [this](int, int) { return CanvasBit_MouseDown(); };
    c->setAccessibleName("Overall color");
    return c;
  };
  auto button = [this](const char* caption, int left, int top, int width, void (InvoiceShadingDialog::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };
  auto separator = [this](int left, int top, int width, int height) {
    auto* s = make<pf::Separator>(left, top, width, height);
    return s;
  };
  using A = LQM::ShadingArea;

  // Made without the area helper: it has no entry in colours and gets no click handler.
  CompanyInfoCanvas = make<pf::Canvas>(20, 78, 258, 100);
  CompanyInfoCanvas->Paint = [this](pf::Graphics& g) { CompanyInfoCanvas_Paint(g); };
  DateAreaCanvas = area(A::kDateArea, 298, 113, 305, 65);
  BillToTitleCanvas = area(A::kBillToTitle, 20, 196, 583, 32);
  BillToInfoCanvas = area(A::kBillToInfo, 20, 229, 583, 70);
  SalespersonTitleCanvas = area(A::kSalespersonTitle, 20, 316, 126, 30);
  ShippedViaTitleCanvas = area(A::kShippedViaTitle, 148, 316, 168, 30);
  TermsTitleCanvas = area(A::kTermsTitle, 318, 316, 285, 30);
  SalespersonInfoCanvas = area(A::kSalespersonInfo, 20, 347, 126, 30);
  ShippedViaInfoCanvas = area(A::kShippedViaInfo, 148, 347, 168, 30);
  DescriptionCanvas = area(A::kDescription, 20, 399, 583, 240);
  SaveButton = button("Save", 523, 678, 80, &InvoiceShadingDialog::SaveButton_Action);
  CancelButton = button("Cancel", 523, 710, 80, &InvoiceShadingDialog::CancelButton_Action);
  TermsInfoCanvas = area(A::kTermsInfo, 318, 347, 285, 30);
  PossibleButton = button("Simple Color Possibilities", 20, 678, 208, &InvoiceShadingDialog::PossibleButton_Action);
  RestoreDefaultsButton =
      button("Restore Last Saved Colors", 20, 710, 208, &InvoiceShadingDialog::RestoreDefaultsButton_Action);
  Label1 = make<pf::Label>(kTask, 88, 14, 515, 39);
  Label1->setMultiline(true);
  Separator1 = separator(5, 58, 613, 1);
  // The strips fill the gaps between the areas, so moving an area means adjusting its neighbours
  // here. CanvasBit3, for instance, spans 179 to 195, between the date area's bottom at 178 and
  // the Bill To title's top at 196.
  CanvasBit1 = strip(279, 78, 324, 34);
  CanvasBit2 = strip(279, 111, 18, 69);
  CanvasBit3 = strip(20, 179, 583, 16);
  CanvasBit4 = strip(20, 300, 583, 15);
  CanvasBit5 = strip(20, 378, 583, 20);
  WhiteButton = button("Set All White", 240, 710, 161, &InvoiceShadingDialog::WhiteButton_Action);
  Canvas1 = make<pf::Canvas>(5, 5, 71, 48);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  ScaryRandomButton = button("Scary Random Colors", 240, 678, 161, &InvoiceShadingDialog::ScaryRandomButton_Action);
  Separator2 = separator(5, 658, 613, 1);
  Separator3 = separator(5, 58, 1, 600);
  Separator4 = separator(617, 58, 1, 600);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);
}

// Both ways of repainting the overall colour go through this list, so a new strip has to be added
// here as well.
std::array<pf::Canvas*, 5> InvoiceShadingDialog::strips() const {
  return {CanvasBit1, CanvasBit2, CanvasBit3, CanvasBit4, CanvasBit5};
}

void InvoiceShadingDialog::Event_Open() {
  // Replaces whatever the array held before. ideaindex is not reset, so the colour possibilities
  // carry on from where this instance left them.
  colours = LQM::shadingcolours(LQM::mydf);
  repaintcolours();
}

void InvoiceShadingDialog::CompanyInfoCanvas_Paint(pf::Graphics& g) {
  const double w = g.width(), h = g.height();
  // Read from the document at each paint and not from colours, so none of this dialog's buttons
  // changes it.
  g.setForeColor(LQM::companyboxcolour(LQM::mydf.compbackcolorindex(), LQM::mydf.compcustomcolor()));
  g.fillRect(0, 0, w, h);
  LQM::setblackcolor(g);
  g.drawRect(0, 0, w, h);
  g.setTextFont(kSampleFont);
  g.setTextSize(kSampleSize);
  g.drawString("To customize this area...", 10, 30);
  g.drawString("please see the...", 10, 50);
  g.drawString("Invoice Company Info dialog", 10, 70);
}

void InvoiceShadingDialog::AreaCanvas_Paint(int area, pf::Graphics& g) {
  // area has to be a valid index into colours; CreateControls passes LQM::ShadingArea values. The
  // fill comes first, because it would cover the frame and the sample text.
  g.setForeColor(colours[static_cast<std::size_t>(area)]);
  g.fillRect(0, 0, g.width(), g.height());
  LQM::setblackcolor(g);
  g.drawRect(0, 0, g.width(), g.height());
  g.setTextFont(kSampleFont);
  g.setTextSize(kSampleSize);
  for (const Sample& s : samples(area)) g.drawString(s.text, s.x, s.y);
}

bool InvoiceShadingDialog::AreaCanvas_MouseDown(int area, pf::Canvas& canvas) {
  // The picker starts from the area's present colour. If it is cancelled, the entry stays and
  // nothing is repainted.
  std::uint32_t chosen = colours[static_cast<std::size_t>(area)];
  if (pf::chooseColor(chosen)) {
    // Drops anything above the 24 colour bits, so the array holds plain 0x00RRGGBB values after a
    // pick.
    colours[static_cast<std::size_t>(area)] = chosen & 0xFFFFFFu;
    canvas.invalidate();
  }
  return false;
}

void InvoiceShadingDialog::CanvasBit_Paint(pf::Graphics& g) {
  // Unlike the areas, a strip gets no frame, so the strips look like one background behind the
  // form.
  g.setForeColor(colours[LQM::kOverall]);
  g.fillRect(0, 0, g.width(), g.height());
  LQM::setblackcolor(g);
}

bool InvoiceShadingDialog::CanvasBit_MouseDown() {
  std::uint32_t chosen = colours[LQM::kOverall];
  if (pf::chooseColor(chosen)) {
    colours[LQM::kOverall] = chosen & 0xFFFFFFu;
    // All five show the same entry; repainting just the clicked one would leave the others in the
    // old colour.
    for (pf::Canvas* c : strips()) c->invalidate();
  }
  return false;
}

void InvoiceShadingDialog::repaintcolours() {
  // CompanyInfoCanvas is left out because its colour does not come from the array.
  for (pf::Canvas* c :
       {DateAreaCanvas, BillToTitleCanvas, BillToInfoCanvas, SalespersonTitleCanvas, SalespersonInfoCanvas,
        ShippedViaTitleCanvas, ShippedViaInfoCanvas, TermsTitleCanvas, TermsInfoCanvas, DescriptionCanvas})
    c->invalidate();
  for (pf::Canvas* c : strips()) c->invalidate();
}

void InvoiceShadingDialog::PossibleButton_Action() {
  // Applies the scheme before advancing, so the first click gives scheme 0 and the next click the
  // one that nextshadingscheme names. Colours picked by hand are replaced.
  colours = LQM::shadingscheme(ideaindex);
  ideaindex = LQM::nextshadingscheme(ideaindex);
  repaintcolours();
}

void InvoiceShadingDialog::RestoreDefaultsButton_Action() {
  // Takes the colours from the document in memory, as Event_Open does, and so drops the picks made
  // since they were last stored there.
  colours = LQM::shadingcolours(LQM::mydf);
  repaintcolours();
}

void InvoiceShadingDialog::WhiteButton_Action() {
  // Fills all eleven entries, the overall colour included.
  colours.fill(0xFFFFFF);
  repaintcolours();
}

void InvoiceShadingDialog::ScaryRandomButton_Action() {
  // Passes the random function itself and not one number, so randomshading can draw a new value
  // whenever it needs one.
  colours = LQM::randomshading(pf::randomUnit);
  repaintcolours();
}

void InvoiceShadingDialog::SaveButton_Action() {
  // The document has to hold the colours before it is saved. If saving fails, the dialog stays
  // open with the working colours intact.
  LQM::storeshadingcolours(LQM::mydf, colours);
  if (!LQM::saveDialogChange(changeHold_)) return;
  close();
}

void InvoiceShadingDialog::CancelButton_Action() { close(); }

void InvoiceShadingDialog::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_is());
  LQM::setblackcolor(g);
}

void InvoiceShadingDialog::Event_Close() {
  LQM::ps.setPlacement(lq::PrefWindow::InvoiceShadingDialog, LQM::placementof(*this));
}

namespace LQM {

void showinvoiceshadingdialog() {
  showmodalatplacement(*InvoiceShadingDialog::Instance(), lq::PrefWindow::InvoiceShadingDialog);
}

}  // namespace LQM
