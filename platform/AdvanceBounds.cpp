/*
 * Measures single characters for the width bounds: take() must come first, since measure() reads
 * the metrics it sets, and each advance is then measured on first request and kept until the next
 * take().
 */
#include "platform/AdvanceBounds.h"

#include <QFontInfo>

#include <cmath>

namespace pf::detail {

void AdvanceBounds::take(const QFont& f) {
  font_ = f;
  metrics_.emplace(f);
  latin_.fill(kUnknown);
  others_.clear();
  fixed_ = QFontInfo(f).fixedPitch();
  // Decided afresh, so a distrust() of the previous font does not carry over.
  trusted_ = f.letterSpacing() == 0 && f.wordSpacing() == 0;
  asciiAdvance_ = kUnknown;
}

std::int32_t AdvanceBounds::sharedAsciiAdvance() {
  const std::int32_t first = advance(0x20);
  for (char16_t u = 0x21; u < 0x7F; ++u)
    if (advance(u) != first) return -1;
  return first;
}

std::int32_t AdvanceBounds::measure(char16_t u) const {
  const QChar ch(u);
  if (ch.isSurrogate() || ch.isMark()) return -1;
  switch (ch.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned: return -1;
    default: break;
  }
  switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
      // In 64ths of a pixel: 7.5 pixels become 480.
      return static_cast<std::int32_t>(std::lround(metrics_->horizontalAdvance(QString(ch)) * 64));
    default: return -1;
  }
}

}  // namespace pf::detail
