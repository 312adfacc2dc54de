#pragma once
// The lines of fixed-pitch text of a PDF print-out, written by the program itself as one string a
// line and packed with DEFLATE at a level of its own choosing: Qt's PDF writer puts each glyph of a
// line in a string and a move of its own, so a long listing costs more to write than to draw and
// leaves a larger file. What Qt draws (rules, boxes, pictures, text in other faces) stays Qt's; the
// lines follow it in a stream of their own on each page, added once Qt has ended the file, and are
// set in the fonts Qt embedded: each character is first drawn by Qt, once.
#include <QByteArray>
#include <QPageLayout>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QRawFont;

namespace pf {

class PdfText {
 public:
  PdfText();
  ~PdfText();
  PdfText(const PdfText&) = delete;
  PdfText& operator=(const PdfText&) = delete;

  // The number the lines of a fixed-pitch face are written under.
  int fontFor(const QRawFont& face);
  // The pages that follow are the device's next.
  void newPage();
  // Whether text may be written in font on this page: not before Qt has drawn a line in the face
  // there, so that the page names the face's font, nor where text holds a character Qt has not drawn
  // in the face yet (it is to be drawn by Qt, which embeds its glyph) or one outside WinAnsiEncoding.
  bool writes(int font, const QString& text) const;
  // Writes text, which writes() allows, in font at the baseline point `at` (device units: points from
  // the printable area's top left), size units high, each character `advance` wide, in the colour
  // rgb. False, writing nothing, for a size that is not above 0.
  bool write(int font, const QString& text, QPointF at, double size, double advance, std::uint32_t rgb);
  // Qt drew text in font on this page, in the face's own glyphs.
  void drawnByQt(int font, const QString& text);
  bool empty() const;

  // Adds what was written to the pages of the PDF Qt wrote into pdf, which were laid out by layout:
  // pdf is written again, each such page's lines in a stream of their own after Qt's content. A face
  // whose font Qt's file does not show is set in the standard Courier. False, pdf as it was, where
  // pdf is not as Qt writes one.
  bool addTo(QByteArray& pdf, const QPageLayout& layout) const;

 private:
  struct Face;
  struct Line;
  struct Page;
  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<Page> pages_;  // the lines of each page of the device
};

}  // namespace pf
