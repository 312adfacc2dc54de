#include "platform/Fonts.h"

#include <unordered_map>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "platform/Graphics.h"

namespace pf {
namespace {

// Text is measured on a large copy of the font and scaled down: at this size hinting and pixel
// rounding vanish, so widths are the face's design widths at any requested size.
constexpr double kReferenceSize = 1000.0;

// Installed families without the foundry Qt appends when a family comes from several
// ("Nimbus Sans [urw]"), each once, in the database's order.
QStringList plainFamilies() {
  QStringList out;
  for (const QString& family : QFontDatabase::families()) {
    const QString f = withoutFoundry(family);
    if (!out.contains(f)) out.push_back(f);
  }
  return out;
}

bool familyInstalled(const QString& family) { return plainFamilies().contains(family, Qt::CaseInsensitive); }

QString fixedPitchFamily() {
  for (const char* f : {"Nimbus Mono PS", "DejaVu Sans Mono"})
    if (familyInstalled(QString::fromLatin1(f))) return QString::fromLatin1(f);
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString applicationFamily() { return QGuiApplication::font().family(); }

// The font's size in its own units: pixel sizes as given, point sizes at the 96 dpi a fractional
// size was converted with.
double sizeOf(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() * 96.0 / 72.0;
}

QFont referenceFont(const QFont& font) {
  QFont ref(font);
  ref.setPixelSize(static_cast<int>(kReferenceSize));
  return ref;
}

}  // namespace

QString withoutFoundry(const QString& family) {
  const int bracket = family.indexOf(QStringLiteral(" ["));
  if (bracket > 0 && family.endsWith(QLatin1Char(']'))) return family.left(bracket);
  return family;
}

bool isFixedWidthName(const std::string& name) {
  const QString n = QString::fromStdString(name).toLower();
  for (const char* hint : {"courier", "mono", "monaco", "fixed", "typewriter", "console", "consolas", "terminal"})
    if (n.contains(QString::fromLatin1(hint))) return true;
  return false;
}

QString resolveFamily(const std::string& name) {
  if (name == "Courier") return QStringLiteral("Nimbus Mono PS");
  if (name == "Helvetica") return QStringLiteral("Nimbus Sans");
  if (name == "System" || name.empty()) return applicationFamily();
  // A name chosen from a list that carried Qt's foundry suffix is the family without it.
  const QString family = withoutFoundry(QString::fromStdString(name));
  if (familyInstalled(family)) return family;
  if (isFixedWidthName(name)) return fixedPitchFamily();
  return applicationFamily();
}

QFont resolveFont(const std::string& name, double size, bool bold) {
  QFont font(resolveFamily(name));
  if (name == "System" || name.empty()) font = QGuiApplication::font();
  font.setBold(bold);
  font.setItalic(false);
  font.setUnderline(false);
  // Unhinted outlines keep drawn glyphs where the unhinted measurement says they are.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  if (font.fixedPitch() || isFixedWidthName(name)) font.setStyleHint(QFont::TypeWriter);
  if (!(size > 0)) size = 12;
  const double whole = std::round(size);
  if (std::abs(size - whole) < 1e-9 && whole >= 1)
    font.setPixelSize(static_cast<int>(whole));
  else
    font.setPointSizeF(size * 72.0 / 96.0);
  return font;
}

double fromReferenceUnits(const QFont& font, double units) { return units * sizeOf(font) / kReferenceSize; }

double textWidth(const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  const QFontMetricsF fm(referenceFont(font));
  return fromReferenceUnits(font, fm.horizontalAdvance(text));
}

double textWidth(const QFont& font, const std::string& utf8) { return textWidth(font, QString::fromStdString(utf8)); }

double textAscent(const QFont& font) {
  return QFontMetricsF(referenceFont(font)).ascent() * sizeOf(font) / kReferenceSize;
}

double textDescent(const QFont& font) {
  return QFontMetricsF(referenceFont(font)).descent() * sizeOf(font) / kReferenceSize;
}

std::pair<double, double> textInk(const QFont& font, const std::string& utf8) {
  const QRectF ink = QFontMetricsF(referenceFont(font)).tightBoundingRect(QString::fromStdString(utf8));
  if (ink.isEmpty()) return {0, 0};
  const double k = sizeOf(font) / kReferenceSize;
  return {-ink.top() * k, ink.bottom() * k};
}

double textLineHeight(const QFont& font) {
  return QFontMetricsF(referenceFont(font)).height() * sizeOf(font) / kReferenceSize;
}

struct TextMeter::Resolved {
  QFont font;
  QFontMetricsF reference;
  double scale;
  bool fixedPitch;
  std::unordered_map<char32_t, double> advances;
  explicit Resolved(const QFont& f)
      : font(f),
        reference(referenceFont(f)),
        scale(sizeOf(f) / kReferenceSize),
        fixedPitch(QFontInfo(f).fixedPitch()) {}
};

TextMeter::TextMeter(const std::string& font, double size, bool bold)
    : resolved_(std::make_unique<Resolved>(resolveFont(font, size, bold))) {}

TextMeter::~TextMeter() = default;

double TextMeter::width(const std::string& text) { return units(text) * resolved_->scale; }

double TextMeter::units(const std::string& text) {
  Resolved& r = *resolved_;
  const QString s = QString::fromStdString(text);
  if (!r.fixedPitch) return r.reference.horizontalAdvance(s);
  // A fixed-pitch face is drawn without kerning or ligatures, so text is as wide as its
  // characters' advances side by side.
  double units = 0;
  for (const char32_t c : s.toUcs4()) {
    auto found = r.advances.find(c);
    if (found == r.advances.end())
      found = r.advances.emplace(c, r.reference.horizontalAdvance(QString::fromUcs4(&c, 1))).first;
    units += found->second;
  }
  return units;
}

}  // namespace pf
