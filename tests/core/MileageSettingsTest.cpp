// What the mileage settings dialog decides without its window: rate texts, their check, and the
// save of the unit and rates with every period priced again.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/Calendar.h"
#include "core/MileageSettings.h"
#include "core/MileageTotals.h"
#include "core/Totals.h"
#include "tests/core/LedgerFixture.h"
#include "tests/core/LocaleSeparators.h"

namespace {

class MileageSettings : public LedgerTest {};

// A rate shows in the user's locale and is stored from its field again: what shows reads back as the
// same rate, in every locale.
TEST_F(MileageSettings, RatesShowAsTextThatReadsBackAsTheSameRate) {
  const struct {
    double rate;
    const char* text;
  } cases[] = {
      {0, "0.0000"},          {0.445, "0.4450"}, {0.1, "0.1000"}, {0.12345678, "0.12345678"},
      {0.123456, "0.123456"}, {100, "100.0000"}, {2.5, "2.5000"}, {99.99999999, "99.99999999"},
  };
  for (const lq::NumberSeparators* locale : {&testlocale::kEnglish, &testlocale::kGerman}) {
    host.locale = *locale;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      std::string shown = c.text;
      shown.replace(shown.find('.'), 1, locale->decimal);
      EXPECT_EQ(LQM::mileageratetext(c.rate), shown);
      EXPECT_LE(static_cast<int>(shown.size()), LQM::kRateFieldLimit);
      LQM::MileageRateTexts texts = LQM::mileageratetexts();
      texts[3][1] = shown;
      ASSERT_EQ(LQM::firstbadmileagerate(texts), std::nullopt);
      LQM::storemileagesettings(0, texts);
      EXPECT_EQ(LQM::mydf.mileagecharitablerate(3), c.rate);
    }
  }
}

TEST_F(MileageSettings, RateCheckGoesRowByRowAndAcceptsOneRateFromZeroToOneHundred) {
  LQM::MileageRateTexts texts = LQM::mileageratetexts();
  texts[0] = {"0", "100", ""};  // blank is no rate: 0
  EXPECT_EQ(LQM::firstbadmileagerate(texts), std::nullopt);
  texts[5][0] = "100.0001";
  texts[2][2] = "-0.1";
  auto bad = LQM::firstbadmileagerate(texts);
  ASSERT_TRUE(bad);
  EXPECT_EQ(std::pair(bad->row, bad->kind), (std::pair{2, 2}));
  texts[2][2] = "0.2";
  bad = LQM::firstbadmileagerate(texts);
  ASSERT_TRUE(bad);
  EXPECT_EQ(std::pair(bad->row, bad->kind), (std::pair{5, 0}));
  EXPECT_EQ(
      bad->message,
      "Error: The Business Rate of " + LQM::getdstr(6) +
          " \"100.0001\" is out of range: rates run from 0 to 100. For 44.5 cents a mile, enter '0.445'. Please fix.");
  // Under German "0.445" is 0.445, "1.250" could be 1250 or 1.25 and is named as neither.
  host.locale = testlocale::kGerman;
  texts[5][0] = "0.445";
  texts[1][1] = "1.250";
  bad = LQM::firstbadmileagerate(texts);
  ASSERT_TRUE(bad);
  EXPECT_EQ(std::pair(bad->row, bad->kind), (std::pair{1, 1}));
  EXPECT_EQ(bad->message, "Error: The Charitable Rate of " + LQM::getdstr(2) +
                              " \"1.250\" could mean 1250 or 1,250. Write rates like 0,05. Please fix.");
}

TEST_F(MileageSettings, SettingsSaveTheUnitAndRatesAndPriceEveryPeriodAgain) {
  LQM::period = 12;
  for (int d = 1; d <= 31; ++d) miles(1, d, 9999, 100, 0);  // 309,969 business units in period 1
  miles(7, 1, 200, 0, 50);
  LQM::refigureallmileage();
  EXPECT_EQ(periodtotal(7, LQM::row::kMileageTotal), 0);  // no rates yet

  LQM::MileageRateTexts texts = LQM::mileageratetexts();
  for (auto& row : texts) row = {"0.445", "0.14", "0.2"};
  texts[0][0] = "100";
  LQM::storemileagesettings(1, texts);
  EXPECT_EQ(LQM::mydf.mileageunit().get(), 1);
  EXPECT_DOUBLE_EQ(LQM::mydf.mileagebusinessrate(6), 0.445);
  EXPECT_DOUBLE_EQ(LQM::mydf.mileagemedicalrate(11), 0.2);
  EXPECT_EQ(periodtotal(7, LQM::row::kMileageBusiness), 8900);
  EXPECT_EQ(periodtotal(7, LQM::row::kMileageMedical), 1000);
  EXPECT_EQ(periodtotal(7, LQM::row::kMileageTotal), 9900);
  EXPECT_EQ(periodtotal(1, LQM::row::kMileageBusiness), INT32_MAX);  // about 3.1 billion cents, saturated
  EXPECT_EQ(periodtotal(1, LQM::row::kMileageCharitable), 43400);
  EXPECT_EQ(periodtotal(1, LQM::row::kMileageTotal), INT32_MAX);
  EXPECT_EQ(LQM::totals[LQM::row::kMileageMedical], 1000);  // the year to date of period 12

  LQM::storemileagesettings(7, texts);  // any unit but miles is stored as kilometres
  EXPECT_EQ(LQM::mydf.mileageunit().get(), 1);
  LQM::storemileagesettings(0, texts);
  EXPECT_EQ(LQM::mydf.mileageunit().get(), 0);
}

}  // namespace
