#pragma once
// A drawing surface for tests: it draws nothing and logs every draw call with its position, the
// font, size, weight and pen colour in force, as they land on the surface (under a scale, the
// positions, sizes and text sizes times the scale). Text is measured exactly as on a real surface,
// so a layout computed against it matches the screen and the paper.
#include <cmath>
#include <string>
#include <vector>

#include "platform/Graphics.h"

namespace pf {

struct DrawCall {
  enum class Kind { Text, Line, Fill, Rect, Picture };
  Kind kind = Kind::Text;
  double x = 0, y = 0;
  double w = 0, h = 0;                    // for a line, the end point
  std::string text;                       // for a picture, "WxH" of the picture
  double sx = 0, sy = 0, sw = 0, sh = 0;  // picture source rectangle
  std::string font;
  double size = 0;
  bool bold = false;
  std::uint32_t color = 0;

  // One line such as `text "Total" at 39,20 Courier 11 bold 000000`, `fill 20x5 at 10,20 FF0000`
  // or `picture 101x50 at 49,25`.
  std::string str() const;
};

class RecordingGraphics : public Graphics {
 public:
  RecordingGraphics(double width, double height);
  ~RecordingGraphics() override;

  const std::vector<DrawCall>& calls() const { return calls_; }
  std::vector<std::string> lines() const;
  void clear() { calls_.clear(); }

  void setForeColor(std::uint32_t rgb) override { color_ = rgb & 0xFFFFFF; }
  std::uint32_t foreColor() const override { return color_; }
  void setTextFont(const std::string& name) override { font_ = name; }
  void setTextSize(double size) override { size_ = size; }
  void setBold(bool bold) override { bold_ = bold; }
  std::string textFont() const override { return font_; }
  double textSize() const override { return size_; }
  bool bold() const override { return bold_; }

  void drawString(const std::string& text, double x, double y) override;
  double stringWidth(const std::string& text) override;
  double textHeight() override;
  double textAscent() override;
  Ink textInk(const std::string& text) override;

  void drawLine(double x1, double y1, double x2, double y2) override;
  void fillRect(double x, double y, double w, double h) override;
  void drawRect(double x, double y, double w, double h) override;
  void drawPicture(const Picture& pic, double x, double y) override;
  void drawPicture(const Picture& pic, double x, double y, double w, double h, double sx, double sy, double sw,
                   double sh) override;

  void setScale(double k) override {
    if (k > 0 && std::isfinite(k)) scale_ = k;
  }
  double scale() const override { return scale_; }
  double width() const override { return width_ / scale_; }
  double height() const override { return height_ / scale_; }

 private:
  DrawCall call(DrawCall::Kind kind, double x, double y, double w, double h) const;

  double width_, height_;
  double scale_ = 1;
  std::uint32_t color_ = 0;
  std::string font_ = "System";
  double size_ = 12;
  bool bold_ = false;
  std::vector<DrawCall> calls_;
};

}  // namespace pf
