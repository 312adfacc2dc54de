#pragma once
// The edges of the controls the user acts on stand out from what is around them under any palette
// the desktop hands out: a check box's and a radio button's box, a text field's edge and the ring
// that shows where the keyboard is are drawn at a contrast of at least 3 : 1 against both the
// control's inside and the window around it. Themes work these edges out as a faint shade of the
// window's colour, which under dark palettes all but vanishes. Internal to platform/.
#include <QColor>

namespace pf::detail {

// How far apart two colours stand: (lighter + 0.05) / (darker + 0.05) of their luminances.
double contrastOf(const QColor& a, const QColor& b);
// The colour nearest `inside` on the way to `ink` that stands at least 3 : 1 from both `inside`
// and `around` (`ink` itself where none does), also where a smoothed line covers a pixel only by
// `coverage` and shows there blended with the inside or what is around.
QColor edgeColour(const QColor& inside, const QColor& around, const QColor& ink, double coverage = 1);
// The colour of the ring round the control with the keyboard: the theme's highlight, else the
// text's colour or its opposite, the first standing 3 : 1 from the inside, from around and from the
// control's plain `edge`, so a focused control is told from the others by more than the ring's width.
// Where none does, the one standing 3 : 1 from the inside and around that is furthest from the edge
// (the ring is then drawn wider), else the one standing out most from the inside and around.
QColor ringColour(const QColor& inside, const QColor& around, const QColor& edge, const QColor& highlight,
                  const QColor& ink);

// Puts the style that draws those edges over the desktop's own, once, with Qt's application.
void installContrastStyle();

}  // namespace pf::detail
