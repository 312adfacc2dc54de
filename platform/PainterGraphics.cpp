#include "platform/PainterGraphics.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Fonts.h"
#include "platform/PdfStreams.h"
#include "platform/PictureData.h"

namespace pf {
double devicePixelsPerUnit(const QPainter& p) {
  const QPaintDevice* device = p.device();
  const double ratio = device ? device->devicePixelRatio() : 1;
  const QTransform& t = p.worldTransform();
  return ratio * std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

double sharpLineWidth(const QPainter& p) {
  // Paper, pictures and unscaled screens keep their one-unit lines as they always were.
  const QPaintDevice* device = p.device();
  if (!device || device->devicePixelRatio() <= 1) return 1;
  const double k = devicePixelsPerUnit(p);
  return std::max(1.0, std::round(k)) / k;
}

// A fixed-pitch draw font's glyphs, looked up once each for the characters a listing draws in it.
struct PainterGraphics::Glyphs {
  explicit Glyphs(const QFont& font) : raw(QRawFont::fromFont(font)) {
    // A face the font engine makes bold itself is not the raw face: that is drawn as text.
    usable = raw.isValid() && (!font.bold() || raw.weight() >= QFont::DemiBold);
    index.fill(kUnknown);
  }
  static constexpr char32_t kCovered = 0x300;  // Latin letters and signs, before any combining mark
  static constexpr quint32 kUnknown = ~0u;
  QRawFont raw;
  bool usable = false;
  std::array<quint32, kCovered> index;
  std::array<double, kCovered> advance;
  // Whether the face has a glyph of its own for c, looked up the first time c is asked for.
  bool has(char16_t c) {
    if (c < 0x20 || c >= kCovered) return false;
    if (index[c] == kUnknown) {
      // Asked of the face through its arrays, without a string and lists made for one character.
      const QChar ch(c);
      quint32 glyph = 0;
      int glyphs = 1;
      index[c] = raw.glyphIndexesForChars(&ch, 1, &glyph, &glyphs) && glyphs == 1 ? glyph : 0;
      QPointF width;
      advance[c] = index[c] && raw.advancesForGlyphIndexes(&glyph, &width, 1) ? width.x() : 0;
    }
    return index[c] != 0;
  }
  static constexpr int kNotAsked = -2;
  int pdfFont = kNotAsked;  // the number its lines are written under in a PDF (PdfText::fontFor)
};

PainterGraphics::PainterGraphics(QPainter& painter, double width, double height)
    : painter_(painter), width_(width), height_(height) {
  painter_.save();
  // Shapes land on whole units exactly as the program placed them; text stays smooth.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  unscaled_ = painter_.worldTransform();
}

PainterGraphics::~PainterGraphics() { painter_.restore(); }

void PainterGraphics::setScale(double k) {
  if (!(k > 0) || !std::isfinite(k)) return;
  scale_ = k;
  QTransform t = unscaled_;
  t.scale(k, k);
  painter_.setWorldTransform(t);
}

void PainterGraphics::setForeColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
std::uint32_t PainterGraphics::foreColor() const { return color_; }

void PainterGraphics::setTextFont(const std::string& name) {
  if (name != fontName_) fontDirty_ = true;
  fontName_ = name;
}
void PainterGraphics::setTextSize(double size) {
  if (size != fontSize_) fontDirty_ = true;
  fontSize_ = size;
}
void PainterGraphics::setBold(bool bold) {
  if (bold != bold_) fontDirty_ = true;
  bold_ = bold;
}
std::string PainterGraphics::textFont() const { return fontName_; }
double PainterGraphics::textSize() const { return fontSize_; }
bool PainterGraphics::bold() const { return bold_; }

const QFont& PainterGraphics::font() {
  if (fontDirty_) {
    font_ = resolveFont(fontName_, fontSize_, bold_);
    drawFont_ = font_;
    drawScale_ = 1;
    // Font engines round a size to whole pixels, so a size between them is drawn from the next
    // whole size scaled down, keeping the text as wide as it measures.
    if (font_.pixelSize() <= 0) {
      const double whole = std::max(1.0, std::ceil(fontSize_));
      drawFont_.setPixelSize(static_cast<int>(whole));
      drawScale_ = fontSize_ / whole;
    }
    drawGlyphs_ = nullptr;
    if (glyphRuns_) {
      // Whether the face is fixed pitch is asked once for each font a page draws in.
      auto found = glyphs_.find({fontName_, fontSize_, bold_});
      if (found == glyphs_.end()) {
        std::unique_ptr<Glyphs> g;
        if (QFontInfo(drawFont_).fixedPitch()) g = std::make_unique<Glyphs>(drawFont_);
        if (g && !g->usable) g.reset();
        found = glyphs_.emplace(std::tuple{fontName_, fontSize_, bold_}, std::move(g)).first;
      }
      drawGlyphs_ = found->second.get();
    }
    fontDirty_ = false;
  }
  return font_;
}

// Text in a fixed-pitch face is drawn from its characters' glyphs side by side, as it is measured:
// such a face has no kerning or ligatures to shape. False, drawing nothing, for text with a character the face
// has no glyph for or one that could combine with its neighbours: that is drawn as text, which
// finds its glyphs in other faces and shapes them.
bool PainterGraphics::drawFixedPitch(const std::string& text, double x, double y) {
  Glyphs& g = *drawGlyphs_;
  const QString s = QString::fromStdString(text);
  if (pdfText_ && writeLine(g, s, x, y)) return true;
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(s.size());
  positions.reserve(s.size());
  double at = 0;
  for (const QChar ch : s) {
    const char16_t c = ch.unicode();
    // Looked up here rather than through has(), which the compiler leaves a call: this is every
    // character of every line a print-out's listing draws.
    if (c < 0x20 || c >= Glyphs::kCovered) return false;
    if (g.index[c] == Glyphs::kUnknown && !g.has(c)) return false;
    if (g.index[c] == 0) return false;
    // A space leaves no ink: the columns a listing pads with spaces stand where they are without
    // them, and a page then holds only the glyphs it shows.
    if (c != u' ') {
      indexes.push_back(g.index[c]);
      positions.push_back(QPointF(at, 0));
    }
    at += g.advance[c];
  }
  if (pdfText_ && g.pdfFont >= 0) pdfText_->drawnByQt(g.pdfFont, s);
  if (indexes.isEmpty()) return true;
  QGlyphRun run;
  run.setRawFont(g.raw);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  painter_.drawGlyphRun(QPointF(x, y), run);
  return true;
}

// A line whose characters each advance alike, the face's width, written as one string where the
// painter only moves and scales it evenly.
bool PainterGraphics::writeLine(Glyphs& g, const QString& text, double x, double y) {
  if (g.pdfFont == Glyphs::kNotAsked) g.pdfFont = pdfText_->fontFor(g.raw);
  if (!pdfText_->writes(g.pdfFont, text)) return false;
  const QTransform t = painter_.combinedTransform();
  if (t.m12() != 0 || t.m21() != 0 || t.m13() != 0 || t.m23() != 0 || !(t.m11() > 0) || t.m11() != t.m22())
    return false;
  double advance = -1;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (!g.has(c) || (advance >= 0 && g.advance[c] != advance)) return false;
    advance = g.advance[c];
  }
  if (advance < 0) return true;
  return pdfText_->write(g.pdfFont, text, t.map(QPointF(x, y)), g.raw.pixelSize() * t.m11(), advance * t.m11(), color_);
}

void PainterGraphics::drawString(const std::string& text, double x, double y) {
  if (text.empty()) return;
  font();
  painter_.setFont(drawFont_);
  painter_.setPen(colorFromRgb(color_));
  const auto draw = [this, &text](double x, double y) {
    if (!drawGlyphs_ || !drawFixedPitch(text, x, y)) painter_.drawText(QPointF(x, y), QString::fromStdString(text));
  };
  if (drawScale_ == 1) {
    draw(x, y);
    return;
  }
  painter_.save();
  painter_.translate(x, y);
  painter_.scale(drawScale_, drawScale_);
  draw(0, 0);
  painter_.restore();
}

double PainterGraphics::stringWidth(const std::string& text) {
  const QFont& f = font();
  if (text.empty()) return 0;
  std::unique_ptr<TextMeter>& meter = meters_[{fontName_, bold_}];
  if (!meter) meter = std::make_unique<TextMeter>(fontName_, fontSize_, bold_);
  return fromReferenceUnits(f, meter->units(text));
}

double measureText(const std::string& font, double size, bool bold, const std::string& text) {
  return pf::textWidth(resolveFont(font, size, bold), text);
}
double PainterGraphics::textHeight() { return pf::textLineHeight(font()); }
double PainterGraphics::textAscent() { return pf::textAscent(font()); }
Graphics::Ink PainterGraphics::textInk(const std::string& text) {
  const auto [above, below] = pf::textInk(font(), text);
  return {above, below};
}

void PainterGraphics::drawLine(double x1, double y1, double x2, double y2) {
  const QColor c = colorFromRgb(color_);
  // Lines cover the unit squares from the first point to the last, both ends included, as a
  // one-unit pen hanging below and to the right of the line; on a scaled screen the pen is as
  // thick as whole device pixels make it.
  const double t = sharpLineWidth(painter_);
  if (y1 == y2) {
    painter_.fillRect(QRectF(std::min(x1, x2), y1, std::abs(x2 - x1) + 1, t), c);
  } else if (x1 == x2) {
    painter_.fillRect(QRectF(x1, std::min(y1, y2), t, std::abs(y2 - y1) + 1), c);
  } else {
    QPen pen(c);
    pen.setWidthF(1);
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
  }
}

void PainterGraphics::fillRect(double x, double y, double w, double h) {
  if (!(w > 0) || !(h > 0)) return;
  painter_.fillRect(QRectF(x, y, w, h), colorFromRgb(color_));
}

void PainterGraphics::drawRect(double x, double y, double w, double h) {
  if (!(w > 0) || !(h > 0)) return;
  const double t = sharpLineWidth(painter_);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(QRectF(x, y, w, h));
  if (w > 2 * t && h > 2 * t) path.addRect(QRectF(x + t, y + t, w - 2 * t, h - 2 * t));
  painter_.fillPath(path, colorFromRgb(color_));
}

void PainterGraphics::drawPicture(const Picture& pic, double x, double y) {
  if (pic.isNull()) return;
  drawPicture(pic, x, y, pic.width(), pic.height(), 0, 0, pic.width(), pic.height());
}

void PainterGraphics::drawPicture(const Picture& pic, double x, double y, double w, double h, double sx, double sy,
                                  double sw, double sh) {
  if (pic.isNull() || !(w > 0) || !(h > 0) || !(sw > 0) || !(sh > 0)) return;
  // How many device pixels a picture's pixel covers here: more than one on a scaled screen, where
  // the picture's double size draws it sharp.
  const double kx = w / sw, ky = h / sh;
  const QImage& img = pictureImage(pic, devicePixelsPerUnit(painter_) * std::max(kx, ky));
  if (img.isNull()) return;
  // Cut the source to the picture and shrink the destination by the same proportion, so the
  // part of the source that lies outside the picture draws nothing.
  const QRectF src(sx, sy, sw, sh);
  const QRectF cut = src.intersected(QRectF(0, 0, pic.width(), pic.height()));
  if (cut.isEmpty()) return;
  const QRectF dst(x + (cut.left() - sx) * kx, y + (cut.top() - sy) * ky, cut.width() * kx, cut.height() * ky);
  const double k = static_cast<double>(img.width()) / pic.width();
  painter_.drawImage(dst, img, QRectF(cut.left() * k, cut.top() * k, cut.width() * k, cut.height() * k));
}

}  // namespace pf
