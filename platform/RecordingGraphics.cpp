/*
 * Stands in for a drawing surface by keeping a list of the calls made on it, which lines() turns
 * into text, one line per call. Each drawing method goes through call(), which copies the font,
 * colour and scale in force at that moment, so later changes leave earlier entries alone.
 * Measuring uses the layer's font functions and records nothing.
 */
#include "platform/RecordingGraphics.h"

#include <cstdio>

#include "platform/Fonts.h"
#include "platform/Picture.h"

namespace pf {
namespace {

// Whole numbers print without decimals, others with up to three.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  // 2.5 prints as "2.500" and ends as "2.5"; 100 prints as "100.000", and the point stops the
  // stripping, so its own zeros stay. A tiny negative such as -0.0001 comes down to "-0", which
  // becomes "0".
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string hex6(std::uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

}  // namespace

std::string DrawCall::str() const {
  const std::string at = num(x) + "," + num(y);
  const std::string box = num(w) + "x" + num(h);
  const std::string pen = " " + hex6(color);
  switch (kind) {
    case Kind::Text:
      return "text \"" + text + "\" at " + at + " " + font + " " + num(size) + (bold ? " bold" : "") + pen;
    // For a line, w and h hold the end point, not a size.
    case Kind::Line: return "line " + at + " to " + num(w) + "," + num(h) + pen;
    case Kind::Fill: return "fill " + box + " at " + at + pen;
    case Kind::Rect: return "rect " + box + " at " + at + pen;
    case Kind::Picture:
      // A whole picture at its natural size reads short; a part or a scaled one in full.
      if (text == num(w) + "x" + num(h) && sx == 0 && sy == 0 && sw == w && sh == h)
        return "picture " + text + " at " + at;
      // Position and target size are scaled but the source part is not: a whole 10x10 picture
      // drawn at scale 2 reads "part 10x10 at 0,0 into 20x20".
      return "picture " + text + " part " + num(sw) + "x" + num(sh) + " at " + num(sx) + "," + num(sy) + " into " +
             box + " at " + at;
  }
  return {};
}

RecordingGraphics::RecordingGraphics(double width, double height) : width_(width), height_(height) {}
RecordingGraphics::~RecordingGraphics() = default;

std::vector<std::string> RecordingGraphics::lines() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const DrawCall& c : calls_) out.push_back(c.str());
  return out;
}

// Scales the coordinates and the text size as the call is recorded. Scaling is a plain
// multiplication with no offset, so a line's end point can pass through w and h too.
DrawCall RecordingGraphics::call(DrawCall::Kind kind, double x, double y, double w, double h) const {
  DrawCall c;
  c.kind = kind;
  c.x = x * scale_;
  c.y = y * scale_;
  c.w = w * scale_;
  c.h = h * scale_;
  c.font = font_;
  c.size = size_ * scale_;
  c.bold = bold_;
  c.color = color_;
  return c;
}

void RecordingGraphics::drawString(const std::string& text, double x, double y) {
  DrawCall c = call(DrawCall::Kind::Text, x, y, 0, 0);
  c.text = text;
  calls_.push_back(std::move(c));
}

double RecordingGraphics::stringWidth(const std::string& text) {
  // Measures at the unscaled size, so the result is in the caller's own units: at scale 2, text of
  // size 12 is measured at 12 but recorded as 24.
  return pf::textWidth(resolveFont(font_, size_, bold_), text);
}
double RecordingGraphics::textHeight() { return pf::textLineHeight(resolveFont(font_, size_, bold_)); }
double RecordingGraphics::textAscent() { return pf::textAscent(resolveFont(font_, size_, bold_)); }
Graphics::Ink RecordingGraphics::textInk(const std::string& text) {
  const auto [above, below] = pf::textInk(resolveFont(font_, size_, bold_), text);
  return {above, below};
}

void RecordingGraphics::drawLine(double x1, double y1, double x2, double y2) {
  calls_.push_back(call(DrawCall::Kind::Line, x1, y1, x2, y2));
}
void RecordingGraphics::fillRect(double x, double y, double w, double h) {
  calls_.push_back(call(DrawCall::Kind::Fill, x, y, w, h));
}
void RecordingGraphics::drawRect(double x, double y, double w, double h) {
  calls_.push_back(call(DrawCall::Kind::Rect, x, y, w, h));
}

void RecordingGraphics::drawPicture(const Picture& pic, double x, double y) {
  drawPicture(pic, x, y, pic.width(), pic.height(), 0, 0, pic.width(), pic.height());
}

void RecordingGraphics::drawPicture(const Picture& pic, double x, double y, double w, double h, double sx, double sy,
                                    double sw, double sh) {
  // A null picture draws nothing on a real surface, so nothing is logged either.
  if (pic.isNull()) return;
  DrawCall c = call(DrawCall::Kind::Picture, x, y, w, h);
  c.text = std::to_string(pic.width()) + "x" + std::to_string(pic.height());
  // The source rectangle counts in the picture's own units, so it is stored without the scale.
  c.sx = sx;
  c.sy = sy;
  c.sw = sw;
  c.sh = sh;
  calls_.push_back(std::move(c));
}

}  // namespace pf
