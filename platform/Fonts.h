#pragma once
// Font resolution and text measurement shared by every drawing surface, so that a canvas, a
// printer page and the recording surface used in tests lay text out identically.
#include <QFont>
#include <QString>

#include <string>
#include <utility>

namespace pf {

// The family a font name resolves to: "Courier" -> Nimbus Mono PS, "Helvetica" -> Nimbus Sans,
// "System" -> the application font's family, any other installed family as itself, and a
// fixed-pitch face for unknown names that ask for fixed width ("... Mono", "Monaco", ...);
// anything else falls back to the application font.
QString resolveFamily(const std::string& name);

// A family without the foundry Qt appends when a family comes from several ("Nimbus Sans [urw]").
QString withoutFoundry(const QString& family);
// Whether a font name asks for a fixed-width face.
bool isFixedWidthName(const std::string& name);

// The font for a name, size in surface units (pixels on screen, points on paper) and weight.
// A whole size is a pixel size; a size between whole units is kept as a point size at 96 dpi,
// which the measuring functions below read back exactly (font engines draw whole sizes only,
// so PainterGraphics draws such text from the next whole size scaled down).
QFont resolveFont(const std::string& name, double size, bool bold);

// Text metrics in surface units. Widths of fixed-pitch faces are exactly advance x count, so
// "Courier" measures 0.6 em per character at any size; proportional faces use the design
// metrics without hinting, so screen and paper agree.
double textWidth(const QFont& font, const std::string& utf8);
// A width measured at the size text is measured at (TextMeter::units, in the font's family and
// weight) as a width in font's size, as textWidth gives it.
double fromReferenceUnits(const QFont& font, double units);
double textWidth(const QFont& font, const QString& text);
double textAscent(const QFont& font);
double textDescent(const QFont& font);
double textLineHeight(const QFont& font);
// How far the outlines of text reach above and below its baseline, in surface units: {above, below}.
std::pair<double, double> textInk(const QFont& font, const std::string& utf8);

}  // namespace pf
