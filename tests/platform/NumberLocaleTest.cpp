// The separators the program reads typed numbers with: those of the user's locale, named by the
// locale variables as the C library reads them, from Qt's locale data.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/NumberLocale.h"
#include "platform/TestMode.h"
#include "support/Environment.h"

namespace {

TEST(NumberLocale, TheSeparatorsOfTheUsersLocaleComeFromItsNameAndTheLocaleVariables) {
  EXPECT_EQ(pf::numberSeparatorsOf("en_US.UTF-8").decimal, ".");
  EXPECT_EQ(pf::numberSeparatorsOf("en_US.UTF-8").group, ",");
  EXPECT_EQ(pf::numberSeparatorsOf("de_DE.UTF-8").decimal, ",");
  EXPECT_EQ(pf::numberSeparatorsOf("de_DE.UTF-8").group, ".");
  EXPECT_EQ(pf::numberSeparatorsOf("fr_FR@euro").decimal, ",");
  const std::string french = pf::numberSeparatorsOf("fr_FR").group;
  EXPECT_TRUE(french == "\u202F" || french == "\u00A0") << french;  // a no-break space of Qt's locale data
  // The currency an amount may carry beside it.
  EXPECT_EQ(pf::numberSeparatorsOf("en_US.UTF-8").currencySymbol, "$");
  EXPECT_EQ(pf::numberSeparatorsOf("de_DE.UTF-8").currencySymbol, "\u20AC");
  EXPECT_EQ(pf::numberSeparatorsOf("fr_FR.UTF-8").currencyCode, "EUR");
  EXPECT_EQ(pf::numberSeparatorsOf("en_GB.UTF-8").currencyCode, "GBP");
  EXPECT_EQ(pf::numberSeparatorsOf("sv_SE.UTF-8").currencySymbol, "kr");
  // Swiss French groups as French does, in a country that groups with an apostrophe.
  EXPECT_EQ(pf::numberSeparatorsOf("fr_CH.UTF-8").countryGroup, "\u2019");
  EXPECT_TRUE(pf::numberSeparatorsOf("fr_CH.UTF-8").apostropheGroups());
  EXPECT_TRUE(pf::numberSeparatorsOf("de_CH.UTF-8").apostropheGroups());
  EXPECT_FALSE(pf::numberSeparatorsOf("de_DE.UTF-8").apostropheGroups());
  EXPECT_EQ(pf::numberSeparatorsOf("de_DE.UTF-8").countryGroup, "");
  for (const char* c : {"C", "POSIX", "C.UTF-8", ""}) {
    EXPECT_EQ(pf::numberSeparatorsOf(c).decimal, ".") << c;
    EXPECT_EQ(pf::numberSeparatorsOf(c).group, ",") << c;
  }

  // As the C library picks the numbers' locale: LC_ALL, then LC_NUMERIC, then LANG.
  pf::test::setNumberLocale(std::nullopt);
  const struct {
    const char *lcall, *lcnumeric, *lang, *decimal;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", ","},
      {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "."},
      {"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ","},
      {"", "", "", "."},
      {nullptr, nullptr, nullptr, "."},
  };
  for (const auto& c : cases) {
    lqtest::ScopedVariable lcall("LC_ALL", c.lcall), lcnumeric("LC_NUMERIC", c.lcnumeric), lang("LANG", c.lang);
    EXPECT_EQ(pf::numberSeparators().decimal, c.decimal)
        << (c.lcall ? c.lcall : "-") << " " << (c.lcnumeric ? c.lcnumeric : "-") << " " << (c.lang ? c.lang : "-");
  }
  pf::test::reset();
}

}  // namespace
