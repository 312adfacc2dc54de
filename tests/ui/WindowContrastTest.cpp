// Every text a window shows reads against what lies under it, at a contrast of at least 4.5 : 1,
// under a light palette and under the dark ones desktops hand out (KDE's Breeze Dark, qt6ct's
// "darker"), and with the desktop's font at 14 points. A list or field that only shows figures is
// drawn in the palette's text colours, never greyed as a control that cannot be used; only a
// button, check box or radio button the user cannot press now is greyed, as it says so. The
// controls themselves stand out as well: a check box's or radio button's box, a field's edge and the
// ring round the field with the keyboard at 3 : 1 against what is around them.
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

// The commonest colour of the picture in `r`, leaving out `hole` (both clipped to the picture).
std::uint32_t commonest(const pf::test::Picture& p, const pf::test::Rect& r, const pf::test::Rect& hole) {
  std::map<std::uint32_t, int> seen;
  for (int y = std::max(0, r.top); y <= std::min(p.height - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left); x <= std::min(p.width - 1, r.right()); ++x)
      if (x < hole.left || x > hole.right() || y < hole.top || y > hole.bottom()) ++seen[p.at(x, y)];
  if (seen.empty()) return 0;
  return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

pf::test::Rect grown(const pf::test::Rect& r, int by) {
  return {r.left - by, r.top - by, r.width + 2 * by, r.height + 2 * by};
}

// How far a box's edge stands out (WCAG's non-text contrast): each colour of the band along its
// edge counts by the lesser of its contrast against the box's inside and against what lies around
// the box, and the best of them wins; a box whose inside stands out from around it as it is counts
// by that.
double edgeContrast(const pf::test::Picture& p, const pf::test::Rect& box) {
  constexpr int kBand = 2;
  const pf::test::Rect inner = grown(box, -kBand - 1);
  const std::uint32_t inside = commonest(p, inner, {});
  const std::uint32_t around = commonest(p, grown(box, kBand), box);
  double best = LQM::contrastRatio(inside, around);
  for (int y = std::max(0, box.top); y <= std::min(p.height - 1, box.bottom()); ++y)
    for (int x = std::max(0, box.left); x <= std::min(p.width - 1, box.right()); ++x) {
      if (x > box.left + kBand && x < box.right() - kBand && y > box.top + kBand && y < box.bottom() - kBand) continue;
      const std::uint32_t c = p.at(x, y);
      best = std::max(best, std::min(LQM::contrastRatio(c, inside), LQM::contrastRatio(c, around)));
    }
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
    if (controls_) return checkControls(w);
    for (pf::Control* c : w.controls()) {
      // The focused control shows its selection in the desktop theme's own highlight.
      if (!c->visible() || c->hasFocus() || !showsText(*c)) continue;
      EXPECT_GE(textContrast(*c), 4.5) << w.title() << ": " << pf::test::accessibleRole(*c) << " at " << c->left()
                                       << "," << c->top() << " (" << pf::test::accessibleName(*c) << ")";
    }
  }

  // Check boxes and radio buttons the user can act on, the check boxes of lists, the edges of text
  // fields and the ring round the field with the keyboard stand at 3 : 1 against what is around them.
  void checkControls(pf::Window& w) {
    constexpr int kMargin = 3;
    auto where = [&w](pf::Control& c, const char* what) {
      return w.title() + ": " + what + " at " + std::to_string(c.left()) + "," + std::to_string(c.top()) + " (" +
             pf::test::accessibleName(c) + ")";
    };
    for (pf::Control* c : w.controls()) {
      if (!c->visible() || !c->enabled()) continue;
      if (dynamic_cast<pf::CheckBox*>(c) || dynamic_cast<pf::RadioButton*>(c)) {
        const pf::test::Rect box = pf::test::indicatorRect(*c);
        EXPECT_GE(edgeContrast(pf::test::grabAround(*c, kMargin),
                               {box.left + kMargin, box.top + kMargin, box.width, box.height}),
                  3)
            << where(*c, "box");
      }
      if (auto* list = dynamic_cast<pf::ListBox*>(c); list && list->listCount() > 0) {
        const pf::test::Picture p = pf::test::grab(*c);
        for (int col = 0; col < list->columnCount(); ++col)
          if (list->cellType(0, col) == pf::ListBox::CellType::CheckBox ||
              list->columnType(col) == pf::ListBox::CellType::CheckBox) {
            if (list->selected(0)) continue;  // drawn on the theme's highlight
            EXPECT_GE(edgeContrast(p, pf::test::checkBoxRect(*list, 0, col)), 3) << where(*c, "list's check box");
          }
      }
      if (auto* field = dynamic_cast<pf::TextField*>(c)) {
        const pf::test::Rect edge{kMargin, kMargin, c->width(), c->height()};
        if (!field->hasFocus()) {
          EXPECT_GE(edgeContrast(pf::test::grabAround(*c, kMargin), edge), 3) << where(*c, "field's edge");
        }
        field->setFocus();
        if (field->hasFocus()) {
          EXPECT_GE(edgeContrast(pf::test::grabAround(*c, kMargin), edge), 3) << where(*c, "focus ring");
        }
      }
    }
  }

  bool controls_ = false;
};

TEST_P(WindowContrastTest, EveryControlsEdgeStandsOutFromWhatIsAroundIt) {
  if (GetParam().points > 0) GTEST_SKIP() << "the same edges as at the platform's size";
  if (GetParam().palette) pf::test::setPalette(GetParam().palette);
  controls_ = true;
  walkEveryWindow();
}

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
