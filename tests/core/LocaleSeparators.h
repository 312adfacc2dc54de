#pragma once
// The separators of the three locales the typed-number tests run under, as the platform reads them
// from Qt's locale data: French groups thousands with a narrow no-break space.
#include "core/TextFormat.h"

namespace testlocale {

inline const lq::NumberSeparators kEnglish{".", ","}, kGerman{",", "."}, kFrench{",", "\u202F"};

}  // namespace testlocale
