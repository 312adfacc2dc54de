#pragma once
// The user's locale as far as typed numbers go: the separators its numbers are written with, and its
// currency's symbol and code, which an amount may carry beside it. Read from the environment as the
// C library reads the numbers' locale (LC_ALL, then LC_NUMERIC, then LANG; none, "C" or "POSIX" is
// the C locale), through Qt's locale data, with the thousands separator of the locale's country where
// it differs from the locale's own (NumberSeparators::countryGroup), so it needs no locale installed on the system. In
// test mode it is the locale the test gives (TestMode.h), en_US unless it says otherwise. The core asks for it through
// its host (core/Host.h).
#include <string>

#include "core/Money.h"

namespace pf {

lq::NumberSeparators numberSeparators();
// The separators of a named locale ("de_DE.UTF-8", "fr_FR", "C").
lq::NumberSeparators numberSeparatorsOf(const std::string& localeName);

}  // namespace pf
