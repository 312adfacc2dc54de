#pragma once
// The separators of the three locales the typed-number tests run under, as the platform reads them
// from Qt's locale data: French groups thousands with a narrow no-break space; the currencies are
// the locales' own.
#include "core/TextFormat.h"

namespace testlocale {

inline const lq::NumberSeparators kEnglish{".", ",", "$", "USD"}, kGerman{",", ".", "\u20AC", "EUR"},
    kFrench{",", "\u202F", "\u20AC", "EUR"};

}  // namespace testlocale
