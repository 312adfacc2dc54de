// Every text a window shows reads against what lies under it, at a contrast of at least 4.5 : 1,
// under a light palette and under the dark ones desktops hand out (KDE's Breeze Dark, qt6ct's
// "darker"), and with the desktop's font at 14 points. A list or field that only shows figures is
// drawn in the palette's text colours, never greyed as a control that cannot be used; only a
// button, check box or radio button the user cannot press now is greyed, as it says so. The
// controls themselves stand out as well, on every side: a check box's or radio button's box, a
// field's and a chooser's edge and the ring round the control with the keyboard at 3 : 1 against
// what is around them, the ring also at 3 : 1 against the edge it stands in for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// The four bands along a box's edge: its top, bottom, left and right.
std::array<pf::test::Rect, 4> sidesOf(const pf::test::Rect& box) {
  constexpr int kSide = 3;
  return {{{box.left, box.top, box.width, kSide},
           {box.left, box.bottom() - kSide + 1, box.width, kSide},
           {box.left, box.top, kSide, box.height},
           {box.right() - kSide + 1, box.top, kSide, box.height}}};
}

// The weakest of a box's four sides, each side scored by the best of its pixels.
template <typename Score>
double weakestSide(const pf::test::Picture& p, const pf::test::Rect& box, double least, Score score) {
  double weakest = 21;
  for (const pf::test::Rect& band : sidesOf(box)) {
    double best = least;
    for (int y = std::max(0, band.top); y <= std::min(p.height - 1, band.bottom()); ++y)
      for (int x = std::max(0, band.left); x <= std::min(p.width - 1, band.right()); ++x)
        best = std::max(best, score(x, y));
    weakest = std::min(weakest, best);
  }
  return weakest;
}

// How far a box's edge stands out (WCAG's non-text contrast) on its weakest side: each colour along
// a side counts by the lesser of its contrast against the box's inside and against what lies
// around the box; a ring faint at its top and bottom is not seen there, however dark its sides. A
// box whose inside stands out from around it as it is counts by that.
double edgeContrast(const pf::test::Picture& p, const pf::test::Rect& box) {
  const std::uint32_t inside = commonest(p, grown(box, -3), {});
  const std::uint32_t around = commonest(p, grown(box, 2), box);
  return weakestSide(p, box, LQM::contrastRatio(inside, around), [&](int x, int y) {
    return std::min(LQM::contrastRatio(p.at(x, y), inside), LQM::contrastRatio(p.at(x, y), around));
  });
}

// How far a round box's ring stands out all the way round: along each of many rays from its middle
// across the ring, the best pixel scores as a side does in edgeContrast, and the weakest ray counts. A
// ring smoothed so thin that it covers no pixel whole on its slants shows there only as a blend of
// its colour and the window's, however well it stands out at its top, bottom and sides.
double ringContrast(const pf::test::Picture& p, const pf::test::Rect& box) {
  const std::uint32_t inside = commonest(p, grown(box, -4), {});
  const std::uint32_t around = commonest(p, grown(box, 2), box);
  const double midX = box.left + box.width / 2.0, midY = box.top + box.height / 2.0;
  const double radius = std::min(box.width, box.height) / 2.0;
  constexpr int kRays = 72;
  double weakest = 21;
  for (int ray = 0; ray < kRays; ++ray) {
    const double angle = 2 * 3.14159265358979 * ray / kRays;
    double best = 1;
    // Each point of the ray counts the four pixels nearest it: a ray that crosses the ring between
    // two of its pixels still meets the ring.
    for (double r = radius - 3; r <= radius + 1; r += 0.25)
      for (const double dx : {-0.5, 0.5})
        for (const double dy : {-0.5, 0.5}) {
          const int x = static_cast<int>(std::floor(midX + r * std::cos(angle) + dx));
          const int y = static_cast<int>(std::floor(midY + r * std::sin(angle) + dy));
          if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
          best =
              std::max(best, std::min(LQM::contrastRatio(p.at(x, y), inside), LQM::contrastRatio(p.at(x, y), around)));
        }
    weakest = std::min(weakest, best);
  }
  return weakest;
}

// How far a box's edge changes between two pictures of it (without and with the keyboard), on its
// weakest side.
double edgeChange(const pf::test::Picture& a, const pf::test::Picture& b, const pf::test::Rect& box) {
  return weakestSide(a, box, 1, [&](int x, int y) { return LQM::contrastRatio(a.at(x, y), b.at(x, y)); });
}

struct Look {
  const char* name;
  std::optional<pf::test::Palette> palette;
  double points = 0;                       // 0: the test platform's own font size
  std::optional<std::uint32_t> highlight;  // the theme's own, where it gives one
};

// The look's palette put in place for every window.
void usePalette(const Look& look) {
  if (look.palette) pf::test::setPalette(look.palette);
  if (look.highlight) pf::test::setHighlight(*look.highlight);
}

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
  // fields and choosers and the ring round the one with the keyboard stand at 3 : 1 against what is
  // around them, the ring at 3 : 1 against the plain edge too.
  void checkControls(pf::Window& w) {
    constexpr int kMargin = 3;
    pf::test::activate(w);  // a control has the keyboard only in the active window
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
      if (dynamic_cast<pf::TextField*>(c) || dynamic_cast<pf::ComboBox*>(c) || dynamic_cast<pf::PopupMenu*>(c)) {
        const pf::test::Rect edge{kMargin, kMargin, c->width(), c->height()};
        const bool plainFirst = !c->hasFocus();
        const pf::test::Picture plain = pf::test::grabAround(*c, kMargin);
        if (plainFirst) {
          EXPECT_GE(edgeContrast(plain, edge), 3) << where(*c, "edge");
        }
        c->setFocus();
        if (c->hasFocus()) {
          const pf::test::Picture focused = pf::test::grabAround(*c, kMargin);
          EXPECT_GE(edgeContrast(focused, edge), 3) << where(*c, "focus ring");
          // Told from the plain edge by its colour, not by its width alone.
          if (plainFirst) {
            EXPECT_GE(edgeChange(plain, focused, edge), 3) << where(*c, "focus ring against the plain edge");
          }
        }
      }
    }
  }

  bool controls_ = false;
};

TEST_P(WindowContrastTest, EveryControlsEdgeStandsOutFromWhatIsAroundIt) {
  if (GetParam().points > 0) GTEST_SKIP() << "the same edges as at the platform's size";
  usePalette(GetParam());
  controls_ = true;
  walkEveryWindow();
}

// Whatever size the desktop's style gives a radio button or a chooser, and at any pixel ratio, the
// ring and the outline stand out all round; a chooser with the keyboard is told from one without by
// its outline's colour.
TEST_P(WindowContrastTest, RadioRingsAndChooserOutlinesStandOutAtEverySize) {
  if (GetParam().points > 0) GTEST_SKIP() << "the same edges as at the platform's size";
  usePalette(GetParam());
  using pf::test::StyledBox;
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    const std::string at = " at " + std::to_string(ratio) + " pixels a point";
    for (const auto& [width, height] :
         {std::pair{12, 12}, {13, 13}, {14, 14}, {16, 16}, {17, 17}, {20, 20}, {13, 14}, {14, 13}}) {
      const pf::test::StyledDrawing radio = pf::test::drawStyled(StyledBox::RadioButton, width, height, ratio, false);
      EXPECT_GE(edgeContrast(radio.picture, radio.box), 3) << "radio button " << width << " x " << height << at;
      EXPECT_GE(ringContrast(radio.picture, radio.box), 3)
          << "radio button " << width << " x " << height << at << ", all the way round";
    }
    for (const StyledBox kind : {StyledBox::Chooser, StyledBox::TypedChooser})
      for (const int height : {20, 22, 27}) {
        const std::string what = (kind == StyledBox::Chooser ? "pop-up menu" : "combo box") + std::string(" 140 x ") +
                                 std::to_string(height) + at;
        const pf::test::StyledDrawing plain = pf::test::drawStyled(kind, 140, height, ratio, false);
        const pf::test::StyledDrawing focused = pf::test::drawStyled(kind, 140, height, ratio, true);
        EXPECT_GE(edgeContrast(plain.picture, plain.box), 3) << what;
        EXPECT_GE(edgeContrast(focused.picture, focused.box), 3) << what << " with the keyboard";
        EXPECT_GE(edgeChange(plain.picture, focused.picture, plain.box), 3) << what << ": with the keyboard or not";
      }
  }
}

TEST_P(WindowContrastTest, EveryTextReadsAgainstItsGround) {
  usePalette(GetParam());
  if (GetParam().points > 0) pf::test::setDesktopFontSize(GetParam().points);
  walkEveryWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, WindowContrastTest,
    testing::Values(Look{"Light", std::nullopt, 0, std::nullopt},
                    Look{"BreezeDark", pf::test::Palette{0x202326, 0xFCFCFC, 0x141618, 0xFCFCFC}, 0, std::nullopt},
                    Look{"Darker", pf::test::Palette{0x222020, 0xFFFFFF, 0x3D3D3D, 0xFFFFFF}, 0, std::nullopt},
                    // Breeze Dark as qt6ct hands it out, its highlight a light blue.
                    Look{"BreezeDarkQt6ct", pf::test::Palette{0x31363B, 0xFCFCFC, 0x232629, 0xFCFCFC}, 0, 0x3DAEE9},
                    Look{"LightAt14Points", std::nullopt, 14, std::nullopt}),
    [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

}  // namespace
