/*
 * Lets the user recolour twelve swatches and keeps the result apart from the document until it is
 * saved. The Open event, the colour picker, the random colours and the defaults all go through
 * setColor, which writes one working colour and invalidates its swatch; the paint handler then
 * draws from the working colours alone. One index runs through the swatches, the working colours
 * and the document's colours, so the three must stay in the same order.
 */
#include "prefs/CustomizeColorsDialog.h"

#include <cstddef>
#include <string>

#include "core/Calendar.h"
#include "core/LQMDocument.h"
#include "core/PrefsColors.h"
#include "core/UiHooks.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

const char* const kTask =
    "Task: In LeafQuill Pro, you can associate each month of the fiscal year with a different color. Click a color "
    "to customize it. Click the \"Restore\" button to restore all colors to their default values. Click the Random "
    "button to experiment.";

// Swatches 24 high at a step of 36 leave 12 between them. With six in a column the last one starts
// at 116 + 5 * 36 = 296 and ends at 320, clear of the buttons at 378.
constexpr int kSwatchWidth = 253, kSwatchHeight = 24, kSwatchStep = 36, kFirstSwatchTop = 116;
constexpr int kLeftColumn = 20, kRightColumn = 427;
// Needs an even number of periods: with an odd one the last swatch would land on top of the right
// column's first.
constexpr int kSwatchesPerColumn = LQM::kPeriods / 2;

// For indexes of 0 and up only; a negative one would turn into a huge value.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

CustomizeColorsDialog::CustomizeColorsDialog() : pf::Window(Frame::MovableModal) {
  setTitle("Customize Monthly Colors Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
  CreateControls();
}

void CustomizeColorsDialog::CreateControls() {
  Canvas1 = make<pf::Canvas>(20, 14, 85, 62);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  StaticText1 = make<pf::Label>(kTask, 117, 14, 563, 70);
  StaticText1->setMultiline(true);
  Separator1 = make<pf::Separator>(20, 88, 660, 5);

  for (int i = 0; i < LQM::kPeriods; ++i) {
    // Index 7, for example, goes to the right column, and 7 % 6 = 1 puts it in the second row, at
    // 116 + 36 = 152.
    const int left = i < kSwatchesPerColumn ? kLeftColumn : kRightColumn;
    const int top = kFirstSwatchTop + kSwatchStep * (i % kSwatchesPerColumn);
    monthCanvases.add(make<pf::Canvas>(left, top, kSwatchWidth, kSwatchHeight));
  }
  monthCanvases.bind(&pf::Canvas::Paint, [this](int i, pf::Graphics& g) { MonthCanvas_Paint(i, g); });
  monthCanvases.bind(&pf::Canvas::MouseDown, [this](int i, int x, int y) { return MonthCanvas_MouseDown(i, x, y); });

  // The keyboard reaches Save first, then Cancel, Restore and Random.
  RandomColorsButton = make<pf::PushButton>("Try Random Colors", 20, 378, 187, 20);
  RandomColorsButton->Action = [this] { RandomColorsButton_Action(); };
  DefaultButton = make<pf::PushButton>("Restore Default Colors", 20, 410, 187, 20);
  DefaultButton->Action = [this] { DefaultButton_Action(); };
  SaveButton = make<pf::PushButton>("Save", 552, 378, 128, 20);
  SaveButton->Action = [this] { SaveButton_Action(); };
  CancelButton = make<pf::PushButton>("Cancel", 552, 410, 128, 20);
  CancelButton->Action = [this] { CancelButton_Action(); };

  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);
}

// The index must be within 0 to kPeriods - 1, as the array access does not check it.
void CustomizeColorsDialog::setColor(int i, std::int32_t c) {
  tempcolors[at(i)] = c;
  monthCanvases[i]->invalidate();
}

void CustomizeColorsDialog::Event_Open() {
  for (int i = 0; i < LQM::kPeriods; ++i) setColor(i, LQM::mydf.monthcolors(i));
}

void CustomizeColorsDialog::MonthCanvas_Paint(int index, pf::Graphics& g) {
  const auto w = static_cast<std::int32_t>(g.width()), h = static_cast<std::int32_t>(g.height());
  // Keeps the low 24 bits, so a stored value with anything above them still gives a plain RGB
  // colour: -1 becomes 0xFFFFFF.
  const std::uint32_t colour = static_cast<std::uint32_t>(tempcolors[at(index)]) & 0xFFFFFFu;
  g.setForeColor(colour);
  // The fill comes first because it would cover the outline and the text.
  LQM::myfillrect(g, 0, 0, w, h);
  LQM::setblackcolor(g);
  LQM::mydrawrect(g, 0, 0, w, h);
  // Set after the outline, which is drawn in black; the text's colour depends on the swatch's.
  g.setForeColor(LQM::inkOn(colour));
  LQM::drawCentredBannerText(g, LQM::getdstr(index + 1), 18, 18);
}

bool CustomizeColorsDialog::MonthCanvas_MouseDown(int index, int, int) {
  auto color = static_cast<std::uint32_t>(tempcolors[at(index)]) & 0xFFFFFFu;
  // The picker starts from the present colour and changes the local copy, which is taken over only
  // when it returns true.
  if (pf::chooseColor(color)) setColor(index, static_cast<std::int32_t>(color));
  return true;
}

void CustomizeColorsDialog::RandomColorsButton_Action() {
  for (int i = 0; i < LQM::kPeriods; ++i) setColor(i, LQM::randomColor(pf::randomUnit));
}

void CustomizeColorsDialog::DefaultButton_Action() {
  // These are the program's defaults, not the open document's colours of the same name in
  // LQM::mydf.
  for (int i = 0; i < LQM::kPeriods; ++i) setColor(i, LQM::monthcolors[at(i)]);
}

void CustomizeColorsDialog::SaveButton_Action() {
  for (int i = 0; i < LQM::kPeriods; ++i) LQM::mydf.monthcolors(i) = tempcolors[at(i)];
  // The colours are in LQM::mydf before this call, which is not handed them. When it returns false
  // the dialog stays open with its working colours intact, and the banner is not refreshed.
  if (!LQM::saveDialogChange(changeHold_)) return;
  lq::callHook(lq::uiHooks().refreshMonthBanner);
  close();
}

void CustomizeColorsDialog::CancelButton_Action() { close(); }

void CustomizeColorsDialog::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_cmc());
  LQM::setblackcolor(g);
}
