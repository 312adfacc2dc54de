// The company and tax settings as the dialog checks and stores them: the rate reader, the order
// of the checks, and the exact record fields written.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/CompanyInfo.h"
#include "core/LQMDocument.h"
#include "tests/core/DocumentFixture.h"

namespace {

using LQM::CompanyInfoRefusal;

TEST(TaxRate, OnlyAWholeFiniteNumberFromZeroToOneIsARate) {
  struct Case {
    const char* text;
    std::optional<double> rate;
  };
  const Case cases[] = {
      {"", 0.0},          {"   ", 0.0}, {"0", 0.0},       {"1", 1.0},    {"0.05", 0.05},
      {"0.0875", 0.0875}, {".5", 0.5},  {" 0.25 ", 0.25}, {"-0", 0.0},   {"1.00000001", {}},
      {"-0.01", {}},      {"2", {}},    {"abc", {}},      {"0.5x", {}},  {".", {}},
      {"0..5", {}},       {"nan", {}},  {"inf", {}},      {"1e999", {}}, {"+0.5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const std::optional<double> r = LQM::readtaxrate(c.text);
    ASSERT_EQ(r.has_value(), c.rate.has_value());
    if (r) {
      EXPECT_EQ(*r, *c.rate);
      EXPECT_FALSE(std::signbit(*r));
    }
  }
}

class CompanyInfoTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::mydf.compname().Set("Acme Tools");
    LQM::mydf.thetax1name().Set("GST");
    LQM::mydf.thetax2name().Set("PST");
    LQM::mydf.thetax1rate() = 0.05;
    LQM::mydf.thetax2rate() = 0.0875;
  }
  static LQM::CompanyInfoFields good() {
    LQM::CompanyInfoFields f;
    f.compname = "Bakery Bros";
    f.tax1name = "VAT";
    f.tax2name = "";
    f.tax1rate = "0.2";
    f.tax2rate = "1";
    f.showgross = true;
    f.hidetta = false;
    return f;
  }
};

TEST_F(CompanyInfoTest, FieldsShowTheRecordWithEachBoxOnOnlyForOne) {
  LQM::mydf.showgrossflag() = 1;
  LQM::mydf.hidettaflag() = 2;  // a damaged byte reads as off
  const LQM::CompanyInfoFields f = LQM::companyinfofields(LQM::mydf);
  EXPECT_EQ(f.compname, "Acme Tools");
  EXPECT_EQ(f.tax1name, "GST");
  EXPECT_EQ(f.tax2name, "PST");
  EXPECT_EQ(f.tax1rate, "0.05");
  EXPECT_EQ(f.tax2rate, "0.0875");
  EXPECT_TRUE(f.showgross);
  EXPECT_FALSE(f.hidetta);
}

TEST_F(CompanyInfoTest, SaveStoresEveryFieldIntoItsRecordField) {
  LQM::mydf.hidettaflag() = 1;
  LQM::CompanyInfoFields f = good();
  f.compname = "   ";  // blanks have a length and are kept as typed
  ASSERT_EQ(LQM::storecompanyinfo(LQM::mydf, f), CompanyInfoRefusal::None);
  EXPECT_EQ(LQM::mydf.compname().Get(), "   ");
  EXPECT_EQ(LQM::mydf.thetax1name().Get(), "VAT");
  EXPECT_EQ(LQM::mydf.thetax2name().Get(), "");
  EXPECT_EQ(LQM::mydf.thetax1rate(), 0.2);
  EXPECT_EQ(LQM::mydf.thetax2rate(), 1.0);
  EXPECT_EQ(LQM::mydf.showgrossflag(), 1);
  EXPECT_EQ(LQM::mydf.hidettaflag(), 0);

  // The fields' own widths: a 47-character name whole, a character MacRoman lacks as "?".
  f.compname = std::string(47, 'N');
  f.tax1name = "中ST";
  ASSERT_EQ(LQM::storecompanyinfo(LQM::mydf, f), CompanyInfoRefusal::None);
  EXPECT_EQ(LQM::mydf.compname().Get(), std::string(47, 'N'));
  EXPECT_EQ(LQM::mydf.thetax1name().Get(), "?ST");
}

TEST_F(CompanyInfoTest, TheFirstFailingCheckIsReportedAndNothingIsStored) {
  struct Case {
    const char* what;
    const char* name;
    const char* rate1;
    const char* rate2;
    CompanyInfoRefusal refusal;
  };
  const Case cases[] = {
      {"empty name before a bad rate", "", "5", "5", CompanyInfoRefusal::EmptyName},
      {"both rates bad: rate 1 only", "X", "1.00000001", "-1", CompanyInfoRefusal::TaxRate1},
      {"rate 2 bad", "X", "0.1", "1.5", CompanyInfoRefusal::TaxRate2},
      {"rate 1 no number", "X", ".", "0", CompanyInfoRefusal::TaxRate1},
  };
  const std::string before = LQM::mydf.StringValue(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LQM::CompanyInfoFields f = good();
    f.compname = c.name;
    f.tax1rate = c.rate1;
    f.tax2rate = c.rate2;
    EXPECT_EQ(LQM::storecompanyinfo(LQM::mydf, f), c.refusal);
    EXPECT_TRUE(LQM::mydf.StringValue(true) == before) << "the record changed";
  }
  EXPECT_EQ(LQM::companyinforefusalmessage(CompanyInfoRefusal::EmptyName), LQM::kEmptyCompanyNameMessage);
  EXPECT_EQ(LQM::companyinforefusalmessage(CompanyInfoRefusal::TaxRate2), LQM::kTaxRateMessage);
  EXPECT_TRUE(LQM::companyinforefusalmessage(CompanyInfoRefusal::None).empty());
}

}  // namespace
