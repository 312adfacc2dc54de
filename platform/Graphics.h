#pragma once
// One drawing surface for canvases, pictures and printer pages, so that what the screen shows
// and what the paper shows come from the same code. Units are pixels on screen and 1/72 inch on
// paper, origin at the top left (of the printable area on paper).
#include <cstdint>
#include <memory>
#include <string>

namespace pf {

class Picture;

class Graphics {
 public:
  virtual ~Graphics() = default;

  // Pen colour as 0x00RRGGBB; black on a fresh surface.
  virtual void setForeColor(std::uint32_t rgb) = 0;
  virtual std::uint32_t foreColor() const = 0;

  virtual void setTextFont(const std::string& name) = 0;  // "Courier", "Helvetica", "System", ...
  virtual void setTextSize(double size) = 0;              // pixels on screen, points on paper
  virtual void setBold(bool bold) = 0;
  virtual std::string textFont() const = 0;
  virtual double textSize() const = 0;
  virtual bool bold() const = 0;

  // Text drawn with its baseline at y, starting at x; never wrapped.
  virtual void drawString(const std::string& text, double x, double y) = 0;
  virtual double stringWidth(const std::string& text) = 0;
  virtual double textHeight() = 0;  // line height of the current font
  virtual double textAscent() = 0;
  // How far the ink of text reaches above and below its baseline in the current font and size:
  // its glyphs' outlines, where the font's ascent and descent are room the font keeps for any
  // glyph. Both 0 for text that leaves no ink.
  struct Ink {
    double above = 0, below = 0;
  };
  virtual Ink textInk(const std::string& text) = 0;

  virtual void drawLine(double x1, double y1, double x2, double y2) = 0;  // 1-unit pen
  virtual void fillRect(double x, double y, double w, double h) = 0;
  virtual void drawRect(double x, double y, double w, double h) = 0;  // outline inside the w x h box

  // A null picture draws nothing.
  virtual void drawPicture(const Picture& pic, double x, double y) = 0;
  // The source rectangle of the picture into the destination rectangle: scaled when the sizes
  // differ, cut off where the source runs past the picture.
  virtual void drawPicture(const Picture& pic, double x, double y, double w, double h, double sx, double sy, double sw,
                           double sh) = 0;

  // What is drawn from now on is drawn k times its size (k > 0) from the surface's top left, and
  // every position, size and measure is then in those units: width() and height() give the surface
  // in them (at k = 0.5 a surface 500 units wide is 1000 wide). 1, as on a fresh surface, draws in
  // the surface's own units.
  virtual void setScale(double k) = 0;
  virtual double scale() const = 0;

  virtual double width() const = 0;
  virtual double height() const = 0;
};

// The width of text as every surface measures it in that font, size and weight, for laying a
// drawing out before it is painted.
double measureText(const std::string& font, double size, bool bold, const std::string& text);

// Measures text as measureText does in one font, size and weight resolved once, for text measured
// again and again: in a fixed-pitch face each character's advance is looked up once and reused, so
// measuring again costs no shaping and no glyph loading.
class TextMeter {
 public:
  TextMeter(const std::string& font, double size, bool bold);
  ~TextMeter();
  TextMeter(const TextMeter&) = delete;
  TextMeter& operator=(const TextMeter&) = delete;

  double width(const std::string& text);
  // The width of text at the size the font is measured at, for every size of the font and weight:
  // fromReferenceUnits (Fonts.h) turns it into a width at one size exactly as measureText gives it.
  double units(const std::string& text);

 private:
  struct Resolved;
  std::unique_ptr<Resolved> resolved_;
};

}  // namespace pf
