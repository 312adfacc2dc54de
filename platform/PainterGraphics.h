#pragma once
// The drawing surface over a QPainter: screen canvases, pictures and printer pages all paint
// through it, so what the screen shows and what the paper shows come from the same code.
#include <QColor>
#include <QFont>
#include <QTransform>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/Graphics.h"
#include "platform/QtSupport.h"

class QPainter;

namespace pf {

class PdfText;

// How many device pixels one unit of the painter spans: the screen's scale (1.5 on a desktop scaled
// to 150 %) times the painter's own; 1 on paper and on a picture at 100 %.
double devicePixelsPerUnit(const QPainter& p);
// How thick, in the painter's units, a line one unit thick is drawn so that it is sharp and always
// as thick: on a scaled screen, the whole number of device pixels nearest to a unit (one at 125 %,
// two at 150 % to 200 %), rather than 1.25 pixels that fall on one row here and two there; one unit
// on paper, on pictures and on unscaled screens.
double sharpLineWidth(const QPainter& p);

class PainterGraphics : public Graphics {
 public:
  // width and height are the surface's size in its own units (pixels, or points on paper).
  PainterGraphics(QPainter& painter, double width, double height);
  ~PainterGraphics() override;

  void setForeColor(std::uint32_t rgb) override;
  std::uint32_t foreColor() const override;

  void setTextFont(const std::string& name) override;
  void setTextSize(double size) override;
  void setBold(bool bold) override;
  std::string textFont() const override;
  double textSize() const override;
  bool bold() const override;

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

  void setScale(double k) override;
  double scale() const override { return scale_; }

  double width() const override { return width_ / scale_; }
  double height() const override { return height_ / scale_; }

  // Changes the size, in the surface's own units, after a page change or a resize.
  void setSize(double width, double height) {
    width_ = width;
    height_ = height;
  }
  QPainter& painter() { return painter_; }
  // Draws text in a fixed-pitch face from its glyphs, unshaped, as it is measured: for a device that
  // keeps the glyphs it is given (a printer's page, a PDF), where shaping each of a long listing's
  // lines again would cost as much as writing it. A picture that records text keeps only text.
  void drawGlyphRuns(bool on) {
    glyphRuns_ = on;
    fontDirty_ = true;
  }
  // Writes the lines of text in a fixed-pitch face into the page of a PDF the program writes itself
  // (PdfStreams.h), one string a line, where the face and the line allow; null: drawn as above.
  void writeLinesTo(PdfText* text) {
    pdfText_ = text;
    fontDirty_ = true;
  }

 private:
  const QFont& font();

  QPainter& painter_;
  double width_, height_;
  QTransform unscaled_;  // the painter's transform at scale 1
  double scale_ = 1;
  std::uint32_t color_ = 0;
  std::string fontName_ = "System";
  double fontSize_ = 12;
  bool bold_ = false;
  QFont font_;            // measures
  QFont drawFont_;        // draws, at a whole size
  double drawScale_ = 1;  // from drawFont_'s size to the size asked for
  bool fontDirty_ = true;
  // Measurers by font name and weight, each good for every size: a print-out measures thousands of
  // rows, and a fixed-pitch face then loads each character's glyph once, not once a row.
  std::map<std::pair<std::string, bool>, std::unique_ptr<TextMeter>> meters_;
  // The glyphs of the draw fonts used so far, by name, size and weight: null for a font drawn as
  // text, which is not fixed pitch (see drawFixedPitch).
  struct Glyphs;
  std::map<std::tuple<std::string, double, bool>, std::unique_ptr<Glyphs>> glyphs_;
  bool glyphRuns_ = false;
  Glyphs* drawGlyphs_ = nullptr;  // drawFont_'s when it is fixed pitch and drawn from its glyphs
  bool drawFixedPitch(const std::string& text, double x, double y);
  PdfText* pdfText_ = nullptr;
  bool writeLine(Glyphs& g, const QString& text, double x, double y);
};

}  // namespace pf
