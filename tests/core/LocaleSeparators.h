#pragma once
// The separators of the locales the typed-number tests run under, as the platform reads them from
// Qt's locale data: French groups thousands with a narrow no-break space, Swiss German with "’" and
// writes the decimal point, Swiss French groups as French does in a country that groups with "’", Indian
// English in twos above the thousands; the currencies are the locales' own.
#include "core/Money.h"

namespace testlocale {

inline const lq::NumberSeparators kEnglish{".", ",", "$", "USD"}, kGerman{",", ".", "\u20AC", "EUR"},
    kFrench{",", "\u202F", "\u20AC", "EUR"}, kSwiss{".", "\u2019", "CHF", "CHF"},
    kSwissFrench{",", "\u202F", "CHF", "CHF", "\u2019"}, kIndian{".", ",", "\u20B9", "INR", "", 2},
    kJapanese{".", ",", "\uFFE5", "JPY"}, kPolish{",", "\u00A0", "z\u0142", "PLN"};

}  // namespace testlocale
