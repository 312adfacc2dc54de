#include "ui/LQMDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "core/Calendar.h"
#include "core/LQM.h"

namespace LQM {
namespace {

// Truncation toward zero into the int32 range; a far-off position stays far off rather than
// wrapping round onto the surface.
std::int32_t truncToI32(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (v <= lo) return std::numeric_limits<std::int32_t>::min();
  if (v >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(v));
}

// Width and height from corners in 64 bits: right - left of two int32 can exceed int32.
double span(std::int32_t from, std::int32_t to) {
  return static_cast<double>(static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from));
}

constexpr double kBannerMargin = 5;
// However close a box's baselines stand, its lines shrink no smaller than this.
constexpr double kSmallestBoxSize = 1;

}  // namespace

void setblackcolor(pf::Graphics& g) { g.setForeColor(0x000000); }
void setredcolor(pf::Graphics& g) { g.setForeColor(0xFF0000); }
void setgreencolor(pf::Graphics& g) { g.setForeColor(0x00FF00); }
void setbluecolor(pf::Graphics& g) { g.setForeColor(0x0000FF); }
void setgraycolor(pf::Graphics& g) { g.setForeColor(0xCCCCCC); }
void setcyancolor(pf::Graphics& g) { g.setForeColor(0x99FFFF); }
void setwhitecolor(pf::Graphics& g) { g.setForeColor(0xFFFFFF); }

double relativeLuminance(std::uint32_t rgb) {
  auto linear = [](std::uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t inkOn(std::uint32_t background) {
  constexpr std::uint32_t black = 0x000000, white = 0xFFFFFF;
  return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void myfillrect(pf::Graphics& g, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  g.fillRect(left, top, span(left, right), span(top, bottom));
}

void mydrawrect(pf::Graphics& g, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  g.drawRect(left, top, span(left, right), span(top, bottom));
}

void centerdrawtextxy(const std::string& s, std::int32_t x, std::int32_t y, std::int32_t w, pf::Graphics& g) {
  const double start = x + (static_cast<double>(w) - g.stringWidth(s)) / 2.0;
  g.drawString(s, truncToI32(start), y);
}

namespace {

std::string withoutTrailingBlanks(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// A setting of the surface (its text size, its scale) set to a value while the scope lasts, and
// put back as it was after, however the scope ends.
template <double (pf::Graphics::*get)() const, void (pf::Graphics::*set)(double)>
class ScopedSetting {
 public:
  ScopedSetting(pf::Graphics& g, double value) : g_(g), before_((g.*get)()) {
    if (value != before_) (g_.*set)(value);
  }
  ~ScopedSetting() {
    if ((g_.*get)() != before_) (g_.*set)(before_);
  }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  pf::Graphics& g_;
  double before_;
};
using ScopedTextSize = ScopedSetting<&pf::Graphics::textSize, &pf::Graphics::setTextSize>;
using ScopedScale = ScopedSetting<&pf::Graphics::scale, &pf::Graphics::setScale>;

// The gap a text keeps from the edge of its area, as if one blank stood between them.
double blankWidth(pf::Graphics& g) { return g.stringWidth(" "); }

// Where a text goes: the size it takes and its start.
struct Placement {
  double size, start;
};

Placement placeLeft(pf::Graphics& g, const std::string& text, double x, std::optional<double> arearight) {
  const double end = arearight ? std::min(g.width(), *arearight - blankWidth(g)) : g.width();
  return {fittingTextSize(g, withoutTrailingBlanks(text), end - x), x};
}

Placement placeRight(pf::Graphics& g, const std::string& text, double right, std::optional<double> arealeft) {
  right = std::min(right, g.width());
  const double from = arealeft ? std::max(0.0, *arealeft + blankWidth(g)) : 0.0;
  const ScopedTextSize fitted(g, fittingTextSize(g, text, right - from));
  return {g.textSize(), std::max(from, static_cast<double>(truncToI32(right - g.stringWidth(text))))};
}

// Centred in the band as centerdrawtextxy places it where it fits; otherwise made to fit between
// the band's ends (a blank's width inside a box's borders) and the surface's.
Placement placeCentred(pf::Graphics& g, const std::string& text, std::int32_t x, std::int32_t w, bool boxed) {
  const double gap = boxed ? blankWidth(g) : 0;
  const double from = std::max(0.0, x + gap);
  const double to = std::min(static_cast<double>(x) + w - gap, g.width());
  const double width = g.stringWidth(text);
  const double start = x + (static_cast<double>(w) - width) / 2.0;
  if (start >= from && start + width <= to) return {g.textSize(), static_cast<double>(truncToI32(start))};
  const ScopedTextSize fitted(g, fittingTextSize(g, text, to - from));
  return {g.textSize(), std::max(from, from + (to - from - g.stringWidth(text)) / 2.0)};
}

}  // namespace

double fittingTextSize(pf::Graphics& g, const std::string& text, double room) {
  const double size = g.textSize();
  const double width = g.stringWidth(text);
  if (width <= room || !(room > 0)) return size;
  // Widths grow in proportion to the size; the loop only takes up a face's rounding.
  double fit = size * room / width;
  const ScopedTextSize trying(g, fit);
  for (int i = 0; i < 20 && g.stringWidth(text) > room; ++i) g.setTextSize(fit *= 0.995);
  return fit;
}

double fittingTextSize(pf::Graphics& g, const std::vector<std::string>& texts, double room,
                       const std::function<void(std::size_t measured)>& meanwhile) {
  constexpr std::size_t kTextsBetween = 50;
  // Widths grow in proportion to the size, so the text widest at this size needs the smallest.
  std::string widest;
  double widestwidth = 0;
  std::size_t measured = 0;
  for (const std::string& text : texts) {
    if (meanwhile && ++measured % kTextsBetween == 0) meanwhile(measured);
    std::string trimmed = withoutTrailingBlanks(text);
    const double width = g.stringWidth(trimmed);
    if (width > widestwidth) widest = std::move(trimmed), widestwidth = width;
  }
  return fittingTextSize(g, widest, room);
}

void drawFittedText(pf::Graphics& g, const std::string& text, double x, double y, std::optional<double> arearight) {
  const ScopedTextSize fitted(g, placeLeft(g, text, x, arearight).size);
  g.drawString(text, x, y);
}

void drawFittedRightText(pf::Graphics& g, const std::string& text, double right, double y,
                         std::optional<double> arealeft) {
  const Placement at = placeRight(g, text, right, arealeft);
  const ScopedTextSize fitted(g, at.size);
  g.drawString(text, at.start, y);
}

double fittedRightTextStart(pf::Graphics& g, const std::string& text, double right, std::optional<double> arealeft) {
  return placeRight(g, text, right, arealeft).start;
}

void drawFittedCentredText(pf::Graphics& g, const std::string& text, std::int32_t x, std::int32_t y, std::int32_t w,
                           bool boxed) {
  const Placement at = placeCentred(g, text, x, w, boxed);
  const ScopedTextSize fitted(g, at.size);
  g.drawString(text, at.start, y);
}

namespace {

// Where a line of a box must end by: its area's edge, or nearer, the start of the line it ends
// before, that line drawn at its own size.
std::optional<double> boxLineEdge(pf::Graphics& g, const std::vector<BoxLine>& lines, std::size_t i,
                                  const std::vector<double>& sizes) {
  const BoxLine& line = lines[i];
  std::optional<double> edge = line.edge;
  const auto next = static_cast<std::size_t>(line.endsbefore);
  if (line.align != BoxLine::Align::Left || line.endsbefore < 0 || next >= lines.size()) return edge;
  const ScopedTextSize theirs(g, sizes[next]);
  const double start = fittedRightTextStart(g, lines[next].text, lines[next].x, lines[next].edge);
  return edge ? std::min(*edge, start) : start;
}

// The size a line would take drawn alone at the current size.
double ownSize(pf::Graphics& g, const BoxLine& line, std::optional<double> edge) {
  switch (line.align) {
    case BoxLine::Align::Left: return placeLeft(g, line.text, line.x, edge).size;
    case BoxLine::Align::Right: return placeRight(g, line.text, line.x, edge).size;
    case BoxLine::Align::Centred:
      return placeCentred(g, line.text, truncToI32(line.x), truncToI32(line.width), line.boxed).size;
  }
  return g.textSize();
}

// The largest size, at most the current one, at which the ink of no line of the box comes nearer
// than kLineInkGap to that of a line on the next baseline above or below it. Ink grows in
// proportion to the size, so the closest pair of baselines for their ink decides.
double spacedSize(pf::Graphics& g, const std::vector<BoxLine>& lines, const std::vector<std::size_t>& box) {
  std::map<double, pf::Graphics::Ink> baselines;  // the most ink above and below each baseline
  for (std::size_t i : box) {
    const pf::Graphics::Ink ink = g.textInk(lines[i].text);
    if (ink.above <= 0 && ink.below <= 0) continue;
    pf::Graphics::Ink& most = baselines[lines[i].y];
    most.above = std::max(most.above, ink.above);
    most.below = std::max(most.below, ink.below);
  }
  const double size = g.textSize();
  if (baselines.size() < 2) return size;
  double k = 1;
  for (auto upper = baselines.begin(), lower = std::next(upper); lower != baselines.end(); ++upper, ++lower) {
    const double ink = upper->second.below + lower->second.above;
    const double room = lower->first - upper->first - kLineInkGap;
    if (ink > room) k = std::min(k, std::max(room, 0.0) / ink);
  }
  return k < 1 ? std::max(size * k, kSmallestBoxSize) : size;
}

}  // namespace

std::vector<double> boxLineSizes(pf::Graphics& g, const std::vector<BoxLine>& lines) {
  std::vector<double> sizes(lines.size(), g.textSize());
  std::map<int, std::vector<std::size_t>> boxes;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].box >= 0) boxes[lines[i].box].push_back(i);
  for (const auto& [number, box] : boxes) {
    double size = spacedSize(g, lines, box);
    for (std::size_t i : box) size = std::min(size, ownSize(g, lines[i], boxLineEdge(g, lines, i, sizes)));
    for (std::size_t i : box) sizes[i] = size;
  }
  return sizes;
}

void drawBoxLines(pf::Graphics& g, const std::vector<BoxLine>& lines, const BoxLineDrawer& draw) {
  const std::vector<double> sizes = boxLineSizes(g, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const BoxLine& line = lines[i];
    const std::optional<double> edge = boxLineEdge(g, lines, i, sizes);
    const ScopedTextSize boxed(g, sizes[i]);
    if (draw) {
      draw(line, edge);
      continue;
    }
    switch (line.align) {
      case BoxLine::Align::Left: drawFittedText(g, line.text, line.x, line.y, edge); break;
      case BoxLine::Align::Right: drawFittedRightText(g, line.text, line.x, line.y, edge); break;
      case BoxLine::Align::Centred:
        drawFittedCentredText(g, line.text, truncToI32(line.x), truncToI32(line.y), truncToI32(line.width), line.boxed);
        break;
    }
  }
}

void drawFixedForm(pf::Graphics& g, double w, double h, const std::function<void()>& draw) {
  double k = 1;
  if (w > g.width()) k = g.width() / w;
  if (h > g.height()) k = std::min(k, g.height() / h);
  const ScopedScale scaled(g, g.scale() * k);
  draw();
}

void centerdrawpictinrect(pf::Graphics& g, const pf::Picture& pic, std::int32_t w, std::int32_t h) {
  if (pic.isNull()) return;
  const std::int32_t left = truncToI32((static_cast<double>(w) - pic.width()) / 2.0);
  const std::int32_t top = truncToI32((static_cast<double>(h) - pic.height()) / 2.0);
  g.drawPicture(pic, left, top);
}

void centerdrawpictinrect(pf::Graphics& g, const pf::Picture& pic) {
  centerdrawpictinrect(g, pic, static_cast<std::int32_t>(g.width()), static_cast<std::int32_t>(g.height()));
}

double fitWholeTextSize(pf::Graphics& g, const std::string& s, double width, double size) {
  g.setTextSize(size);
  // Below the size asked for, whole sizes only: they draw crisper than the sizes between them.
  double smaller = std::ceil(size) - 1;
  while (g.stringWidth(s) > width && smaller >= 1) g.setTextSize(smaller--);
  return g.textSize();
}

void drawCentredBannerText(pf::Graphics& g, const std::string& text, std::int32_t y, double size) {
  g.setTextFont("System");
  g.setBold(true);
  fitWholeTextSize(g, text, g.width() - 2 * kBannerMargin, size);
  centerdrawtextxy(text, 0, y, truncToI32(g.width()), g);
}

void drawmonthbanner(pf::Graphics& g, std::int32_t p, const std::string& text) {
  p = std::clamp(p, 1, kPeriods);
  const double w = g.width(), h = g.height();
  g.drawRect(0, 0, w, h);
  const std::uint32_t colour = static_cast<std::uint32_t>(mydf.monthcolors(p - 1)) & 0xFFFFFFu;
  g.setForeColor(colour);
  g.fillRect(1, 1, w - 2, h - 2);
  g.setForeColor(inkOn(colour));
  g.setTextFont("System");
  g.setBold(true);
  fitWholeTextSize(g, text, w - 2 * kBannerMargin, 18);
  g.drawString(text, kBannerMargin, 19);
}

}  // namespace LQM
