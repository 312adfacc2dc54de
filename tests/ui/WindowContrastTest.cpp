// Every text a window shows reads against what lies under it, at a contrast of at least 4.5 : 1,
// under a light palette and under the dark ones desktops hand out (KDE's Breeze Dark, qt6ct's
// "darker"), and with the desktop's font at 14 points. A list or field that only shows figures is
// drawn in the palette's text colours, never greyed as a control that cannot be used; only a
// button, check box or radio button the user cannot press now is greyed, as it says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "tests/ui/WindowWalkFixture.h"
#include "ui/LQMDrawing.h"

namespace {

// Whether the control shows a text of its own now; a button the user cannot press is greyed to say
// so and is left out.
bool showsText(pf::Control& c) {
  if (auto* l = dynamic_cast<pf::Label*>(&c)) return !l->text().empty();
  if (auto* f = dynamic_cast<pf::TextField*>(&c)) return !f->text().empty();
  if (auto* a = dynamic_cast<pf::TextArea*>(&c)) return !a->text().empty();
  if (auto* p = dynamic_cast<pf::PopupMenu*>(&c)) return !p->text().empty();
  if (auto* b = dynamic_cast<pf::ComboBox*>(&c)) return !b->text().empty();
  if (auto* list = dynamic_cast<pf::ListBox*>(&c)) return list->listCount() > 0 || list->hasHeading();
  if (dynamic_cast<pf::PushButton*>(&c) || dynamic_cast<pf::CheckBox*>(&c) || dynamic_cast<pf::RadioButton*>(&c))
    return c.enabled();
  return false;
}

// The contrast of the control's text: inside its frame, the commonest colour is what lies under the
// text, and the text's ink the colour standing furthest from it.
double textContrast(pf::Control& c) {
  const pf::test::Picture p = pf::test::grab(c);
  constexpr int kFrame = 3;
  std::map<std::uint32_t, int> seen;
  for (int y = kFrame; y < p.height - kFrame; ++y)
    for (int x = kFrame; x < p.width - kFrame; ++x) ++seen[p.at(x, y)];
  if (seen.empty()) return 21;
  const std::uint32_t ground =
      std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  double best = 1;
  for (const auto& [colour, count] : seen) best = std::max(best, LQM::contrastRatio(colour, ground));
  return best;
}

struct Look {
  const char* name;
  std::optional<pf::test::Palette> palette;
  double points = 0;  // 0: the test platform's own font size
};

class WindowContrastTest : public WindowWalkTest, public testing::WithParamInterface<Look> {
 protected:
  void checkWindow(pf::Window& w) override {
    for (pf::Control* c : w.controls()) {
      // The focused control shows its selection in the desktop theme's own highlight.
      if (!c->visible() || c->hasFocus() || !showsText(*c)) continue;
      EXPECT_GE(textContrast(*c), 4.5) << w.title() << ": " << pf::test::accessibleRole(*c) << " at " << c->left()
                                       << "," << c->top() << " (" << pf::test::accessibleName(*c) << ")";
    }
  }
};

TEST_P(WindowContrastTest, EveryTextReadsAgainstItsGround) {
  if (GetParam().palette) pf::test::setPalette(GetParam().palette);
  if (GetParam().points > 0) pf::test::setDesktopFontSize(GetParam().points);
  walkEveryWindow();
}

INSTANTIATE_TEST_SUITE_P(Palettes, WindowContrastTest,
                         testing::Values(Look{"Light", std::nullopt},
                                         Look{"BreezeDark", pf::test::Palette{0x202326, 0xFCFCFC, 0x141618, 0xFCFCFC}},
                                         Look{"Darker", pf::test::Palette{0x222020, 0xFFFFFF, 0x3D3D3D, 0xFFFFFF}},
                                         Look{"LightAt14Points", std::nullopt, 14}),
                         [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

}  // namespace
