// What the mileage settings dialog decides without its window: rate texts, their check, and the
// save of the unit and rates with every period priced again.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/MileageSettings.h"
#include "core/MileageTotals.h"
#include "core/Totals.h"
#include "tests/core/LedgerFixture.h"

namespace {

class MileageSettings : public LedgerTest {};

TEST_F(MileageSettings, RatesShowAsTextThatReadsBackAsTheSameRate) {
  const struct {
    double rate;
    const char* text;
  } cases[] = {
      {0, "0.0000"},          {0.445, "0.4450"}, {0.1, "0.1000"}, {0.12345678, "0.12345678"},
      {0.123456, "0.123456"}, {100, "100.0000"}, {2.5, "2.5000"}, {99.99999999, "99.99999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LQM::mileageratetext(c.rate), c.text) << c.rate;
    EXPECT_EQ(LQM::mileagerate(c.text), c.rate) << c.text;
    EXPECT_LE(static_cast<int>(std::string(c.text).size()), LQM::kRateFieldLimit);
  }
}

TEST_F(MileageSettings, RateCheckGoesRowByRowAndAcceptsZeroToOneHundred) {
  LQM::MileageRateTexts texts = LQM::mileageratetexts();
  texts[0] = {"0", "100", "abc"};  // no number reads as 0
  EXPECT_EQ(LQM::firstbadmileagerate(texts), std::nullopt);
  texts[5][0] = "100.0001";
  texts[2][2] = "-0.1";
  EXPECT_EQ(LQM::firstbadmileagerate(texts), (std::pair{2, 2}));
  texts[2][2] = "0.2";
  EXPECT_EQ(LQM::firstbadmileagerate(texts), (std::pair{5, 0}));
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
