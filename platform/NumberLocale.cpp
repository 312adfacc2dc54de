#include "platform/NumberLocale.h"

#include <QLocale>
#include <QStringList>
#include <cstdlib>

#include "platform/QtSupport.h"
#include "platform/TestMode.h"

namespace pf {

lq::NumberSeparators numberSeparatorsOf(const std::string& localeName) {
  // language[_territory][.codeset][@modifier]: Qt takes the part before the codeset.
  const std::string name = localeName.substr(0, localeName.find_first_of(".@"));
  const QLocale locale = name.empty() || name == "C" || name == "POSIX" ? QLocale::c() : QLocale(qs(name));
  // The marks that set the direction of right-to-left text ("ج.م.\u200F") are not typed, nor shown.
  QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
  symbol.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
  lq::NumberSeparators separators{.decimal = ss(locale.decimalPoint()),
                                  .group = ss(locale.groupSeparator()),
                                  .currencySymbol = ss(symbol),
                                  .currencyCode = ss(locale.currencySymbol(QLocale::CurrencyIsoCode))};
  // Groups of two above the thousands where the locale writes them (Indian: 12,34,56,789).
  const QStringList groups = locale.toString(123456789).split(locale.groupSeparator());
  if (!locale.groupSeparator().isEmpty() && groups.size() >= 3)
    separators.secondaryGroup = static_cast<int>(groups[groups.size() - 2].size());
  // The country's main locale (German for Switzerland): how numbers are grouped there whatever the language.
  if (locale != QLocale::c()) {
    const std::string country = ss(QLocale(QLocale::AnyLanguage, locale.territory()).groupSeparator());
    if (country != separators.group) separators.countryGroup = country;
  }
  return separators;
}

lq::NumberSeparators numberSeparators() {
  if (test::active())
    if (const std::optional<std::string> locale = test::numberLocale()) return numberSeparatorsOf(*locale);
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return numberSeparatorsOf(value);
  }
  return numberSeparatorsOf("C");
}

}  // namespace pf
