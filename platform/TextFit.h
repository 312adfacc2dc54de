#pragma once
// Controls that show a text (labels, push buttons, check boxes, radio buttons, pop-up menus) are sized from their
// font's metrics: one whose text needs more room than its layout gives it, under a larger desktop
// font, grows into the free room beside it (to the side its text is aligned from, then the other;
// a multi-line label downwards), never over another control or past its window's content; where
// that room is not enough, its text is drawn smaller until it fits (a pop-up menu keeps its size
// then, its list showing its rows whole). Internal to platform/.
#include <QSize>
#include <optional>

class QWidget;

namespace pf {
class Control;
class ControlHost;
namespace detail {

// The size the widget's text needs as its style draws it; none for a widget that shows no such text.
// A multi-line label's width is its own: it needs the height its wrapped lines take at that width.
std::optional<QSize> neededTextSize(const QWidget& w);

// Gives every control of the window that needs it the room its text needs.
void fitTexts(ControlHost& w);
// The same for one control, whose text or font changed.
void fitText(Control& c);

}  // namespace detail
}  // namespace pf
