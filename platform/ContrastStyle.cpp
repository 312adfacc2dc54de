#include "platform/ContrastStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace pf::detail {

namespace {

double luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The pen, brush and smoothing an edge changes, put back after it: lighter than the painter's whole
// state, as an edge is drawn for every check box of every row a list paints.
class PenKeeper {
 public:
  explicit PenKeeper(QPainter& p)
      : p_(p), pen_(p.pen()), brush_(p.brush()), smooth_(p.testRenderHint(QPainter::Antialiasing)) {}
  ~PenKeeper() {
    p_.setPen(pen_);
    p_.setBrush(brush_);
    p_.setRenderHint(QPainter::Antialiasing, smooth_);
  }
  PenKeeper(const PenKeeper&) = delete;
  PenKeeper& operator=(const PenKeeper&) = delete;

 private:
  QPainter& p_;
  QPen pen_;
  QBrush brush_;
  bool smooth_;
};

// Antialiased and scaled edges blend into their neighbours a little; the margin keeps them at 3 : 1.
constexpr double kEdgeContrast = 3.3;
// The share of a pixel a smoothed ring one pixel wide covers at the least where it crosses it most.
constexpr double kRingCoverage = 0.5;

class ContrastStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  // A menu taller than the screen scrolls in one column, as desktop menus do, rather than run on in
  // a second column past the screen's edge.
  int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override {
    if (hint == SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, opt, w, ret);
  }

  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    if (pe == PE_IndicatorItemViewItemCheck && drawKeptCheck(*opt, *p, w)) return;
    drawWithEdges(pe, opt, p, w);
  }

  // A chooser is outlined as a field is, its inside the field's colour where it takes typing and the
  // button's where it only opens its list; styles shade a button lighter than its colour (Fusion up to
  // about a third on a dark one), which the edge must stand from too.
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w) const override {
    QProxyStyle::drawComplexControl(cc, opt, p, w);
    if (cc != CC_ComboBox) return;
    const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(opt);
    const QColor inside =
        box && box->editable ? opt->palette.color(QPalette::Base) : opt->palette.color(QPalette::Button).lighter(130);
    if (opt->state & State_HasFocus)
      focusRing(*opt, *p, inside);
    else
      outline(*opt, *p, false, inside);
  }

 private:
  // A list's check box as drawn for one look: its state, size, palette, the screen's resolution
  // and the pixels a point takes.
  struct KeptCheck {
    int state = 0;
    QSize size;
    qint64 palette = 0;
    int group = 0;
    int dpi = 0;
    qreal pixelRatio = 0;
    QPixmap picture;
    bool same(const KeptCheck& o) const {
      return state == o.state && size == o.size && palette == o.palette && group == o.group && dpi == o.dpi &&
             pixelRatio == o.pixelRatio;
    }
  };

  // A list paints a check box in every row it shows, and they look alike but for a few states: each
  // look is drawn once (box and edge, as drawWithEdges draws them) and copied from then on. Only
  // where the copy gives the same pixels: an enabled box (opaque; a disabled one's edge lets the row
  // show through), landing whole and unfaded on whole pixels of a raster, under the styles that draw
  // the box from the option alone (no hover animation kept by the widget).
  bool drawKeptCheck(const QStyleOption& opt, QPainter& p, const QWidget* w) const {
    if (!(opt.state & State_Enabled) || !onFusion()) return false;
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0)
      return false;
    const qreal ratio = p.device()->devicePixelRatio();
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio) return false;
    const QPointF at = t.map(QPointF(opt.rect.topLeft()));
    if (at.x() != std::round(at.x()) || at.y() != std::round(at.y())) return false;
    KeptCheck look{static_cast<int>(opt.state),
                   opt.rect.size(),
                   opt.palette.cacheKey(),
                   static_cast<int>(opt.palette.currentColorGroup()),
                   opt.fontMetrics.fontDpi() > 0 ? static_cast<int>(opt.fontMetrics.fontDpi()) : 0,
                   ratio,
                   {}};
    if (look.size.isEmpty()) return false;
    auto kept = std::find_if(checks_.begin(), checks_.end(), [&look](const KeptCheck& k) { return k.same(look); });
    if (kept == checks_.end()) {
      look.picture = QPixmap(look.size * ratio);
      look.picture.setDevicePixelRatio(ratio);
      look.picture.fill(Qt::transparent);
      {
        QPainter onto(&look.picture);
        // A copy of the option of its own kind, drawn at the picture's corner.
        auto drawAtCorner = [&](auto moved) {
          moved.rect.moveTo(0, 0);
          drawWithEdges(PE_IndicatorItemViewItemCheck, &moved, &onto, w);
        };
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(&opt))
          drawAtCorner(QStyleOptionViewItem(*item));
        else
          drawAtCorner(QStyleOption(opt));
      }
      kept = checks_.begin() + static_cast<std::ptrdiff_t>(nextCheck_++ % checks_.size());
      *kept = std::move(look);
    }
    p.drawPixmap(opt.rect.topLeft(), kept->picture);
    return true;
  }

  bool onFusion() const {
    if (!onFusion_) onFusion_ = baseStyle()->name().toLower() == QLatin1String("fusion");
    return *onFusion_;
  }

  void drawWithEdges(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
    // A list's check box is drawn by most styles as a check box: its edge is drawn once.
    static int inListCheck = 0;
    if (pe == PE_IndicatorItemViewItemCheck) ++inListCheck;
    // Fusion's own field edge is a smoothed rounded line that the edge below covers pixel for pixel
    // but for a faint shade inside its top; drawn for every field a window opens with, it cost more
    // than the rest of the field.
    if (pe != PE_FrameLineEdit || !onFusion()) QProxyStyle::drawPrimitive(pe, opt, p, w);
    if (pe == PE_IndicatorItemViewItemCheck) --inListCheck;
    switch (pe) {
      case PE_IndicatorCheckBox:
        if (inListCheck == 0) outline(*opt, *p, false, insideOf(*opt));
        break;
      case PE_IndicatorItemViewItemCheck: outline(*opt, *p, false, insideOf(*opt)); break;
      case PE_IndicatorRadioButton: outline(*opt, *p, true, insideOf(*opt)); break;
      case PE_FrameLineEdit:
        if (opt->state & State_HasFocus)
          focusRing(*opt, *p, opt->palette.color(QPalette::Base));
        else
          outline(*opt, *p, false, opt->palette.color(QPalette::Base));
        break;
      case PE_FrameFocusRect:
        // A list shows where the keyboard is by its selection; a ring there would cross its rows.
        if (!inItemView(w)) focusRing(*opt, *p, opt->palette.color(QPalette::Base));
        break;
      default: break;
    }
  }

  mutable std::array<KeptCheck, 8> checks_;
  mutable std::size_t nextCheck_ = 0;
  mutable std::optional<bool> onFusion_;

  static bool inItemView(const QWidget* w) {
    return w && (qobject_cast<const QAbstractItemView*>(w) ||
                 (w->parentWidget() && qobject_cast<const QAbstractItemView*>(w->parentWidget())));
  }
  static QColor insideOf(const QStyleOption& opt) {
    return opt.palette.color(opt.state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base);
  }
  // One pixel drawn along the control's edge, in the colour that shows it. A box's sides are filled
  // as four strips in one colour, which costs a painter far less than a pen's stroke: a window of
  // fields draws a hundred of them as it opens.
  static void outline(const QStyleOption& opt, QPainter& p, bool round, const QColor& inside) {
    const QColor around = opt.palette.color(QPalette::Window);
    // A ring a pixel wide, smoothed, covers its pixels on the slants only about half: its colour
    // stands far enough out that even such a pixel does.
    QColor edge = edgeColour(inside, around, opt.palette.color(QPalette::Text), round ? kRingCoverage : 1);
    if (!(opt.state & State_Enabled)) edge.setAlphaF(0.6);
    if (!round) return frame(p, opt.rect, 1, edge);
    // The ring on whole device pixels, a whole number of them wide: at 125 % or 150 % a button may
    // stand half a pixel off, and a smoothed ring there would be blended away at its top and bottom.
    QRectF ring(opt.rect);
    qreal width = 1;
    const QTransform& t = p.deviceTransform();
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
      const QRectF on = t.mapRect(ring);
      const QRectF whole(QPointF(std::round(on.left()), std::round(on.top())),
                         QPointF(std::round(on.right()), std::round(on.bottom())));
      ring = t.inverted().mapRect(whole);
      width = std::max<qreal>(1, std::round(t.m11())) / t.m11();
    }
    // Filled between two circles rather than stroked: a smoothed stroke this thin never covers a
    // pixel whole, and would stand a fifth fainter than its colour everywhere.
    QPainterPath band;
    band.addEllipse(ring);
    band.addEllipse(ring.adjusted(width, width, -width, -width));
    const PenKeeper kept(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(band, edge);
  }
  // Two pixels along the control's edge in the theme's highlight where it shows against the
  // window, the inside and the edge the control has without the keyboard; else in the text's colour
  // or its opposite, whichever shows so (see ringColour). A ring told from the plain edge by its
  // width alone is lost on a dark palette, where the plain edge is already a light grey: only where
  // no colour stands apart from all three is the width what tells it.
  static void focusRing(const QStyleOption& opt, QPainter& p, const QColor& inside) {
    const QColor around = opt.palette.color(QPalette::Window), ink = opt.palette.color(QPalette::Text);
    const QColor edge = edgeColour(inside, around, ink);
    const QColor ring = ringColour(inside, around, edge, opt.palette.color(QPalette::Highlight), ink);
    // A ring near the plain edge's colour is told from it by its width: three pixels, not one.
    frame(p, opt.rect, contrastOf(ring, edge) >= 3.0 ? 2 : 3, ring);
  }
  // A box's sides `width` pixels wide inside `r`, each pixel covered once so a see-through colour
  // stays even.
  static void frame(QPainter& p, const QRect& r, int width, const QColor& colour) {
    if (r.width() <= 2 * width || r.height() <= 2 * width) return p.fillRect(r, colour);
    p.fillRect(r.left(), r.top(), r.width(), width, colour);
    p.fillRect(r.left(), r.bottom() + 1 - width, r.width(), width, colour);
    p.fillRect(r.left(), r.top() + width, width, r.height() - 2 * width, colour);
    p.fillRect(r.right() + 1 - width, r.top() + width, width, r.height() - 2 * width, colour);
  }
};

}  // namespace

namespace {
// The colour edgeColour answers, worked out afresh.
QColor edgeColourFor(const QColor& inside, const QColor& around, const QColor& ink, double coverage);
}  // namespace

double contrastOf(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor edgeColour(const QColor& inside, const QColor& around, const QColor& ink, double coverage) {
  // Every edge of a paint asks for the same few colours: the last answers are kept.
  struct Known {
    QRgb inside, around, ink;
    double coverage;
    QColor edge;
  };
  static std::array<Known, 4> known{};
  static std::size_t next = 0;
  for (const Known& k : known)
    if (k.edge.isValid() && k.inside == inside.rgba() && k.around == around.rgba() && k.ink == ink.rgba() &&
        k.coverage == coverage)
      return k.edge;
  const QColor edge = edgeColourFor(inside, around, ink, coverage);
  known[next++ % known.size()] = {inside.rgba(), around.rgba(), ink.rgba(), coverage, edge};
  return edge;
}

namespace {
// `from` taken `t` of the way to `to`, as a painter blends them.
QColor between(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                          from.greenF() + (to.greenF() - from.greenF()) * t,
                          from.blueF() + (to.blueF() - from.blueF()) * t);
}

QColor edgeColourFor(const QColor& inside, const QColor& around, const QColor& ink, double coverage) {
  auto standsOut = [&](const QColor& c) {
    return contrastOf(c, inside) >= kEdgeContrast && contrastOf(c, around) >= kEdgeContrast;
  };
  // Of the text's colour and its opposite, the one standing further from the inside.
  const QColor opposite = luminance(ink) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
  for (const QColor& toward : {ink, opposite})
    for (int step = 1; step <= 20; ++step) {
      const QColor c = between(inside, toward, step / 20.0);
      if (standsOut(c) &&
          (coverage >= 1 || (standsOut(between(inside, c, coverage)) && standsOut(between(around, c, coverage)))))
        return c;
    }
  return ink;
}
}  // namespace

QColor ringColour(const QColor& inside, const QColor& around, const QColor& edge, const QColor& highlight,
                  const QColor& ink) {
  // The ring is drawn on whole pixels, unblended: 3 : 1 against the plain edge is enough there.
  constexpr double kApart = 3.0;
  const QColor opposite = luminance(ink) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
  auto fromBoth = [&](const QColor& c) { return std::min(contrastOf(c, inside), contrastOf(c, around)); };
  for (const QColor& c : {highlight, ink, opposite})
    if (fromBoth(c) >= kEdgeContrast && contrastOf(c, edge) >= kApart) return c;
  // None stands apart from all three (a light highlight, a light plain edge and a dark window, as
  // qt6ct's Breeze Dark has them): of those standing out from the inside and from around, the one
  // furthest from the plain edge, which focusRing draws wider; failing that, the one standing out
  // most from the inside and around. A black ring on a dark window would show the keyboard nowhere.
  QColor best = highlight;
  for (const QColor& c : {ink, opposite}) {
    const bool shows = fromBoth(c) >= kEdgeContrast, bestShows = fromBoth(best) >= kEdgeContrast;
    if (shows != bestShows ? shows
        : shows            ? contrastOf(c, edge) > contrastOf(best, edge)
                           : fromBoth(c) > fromBoth(best))
      best = c;
  }
  return best;
}

void installContrastStyle() {
  static bool installed = false;
  if (installed || !QApplication::instance()) return;
  installed = true;
  // Without a style of its own, the proxy stands on the one the desktop names (or -style asks for).
  QApplication::setStyle(new ContrastStyle);
}

}  // namespace pf::detail
