// The company and tax settings as the dialog checks and stores them: the rate reader, the order
// of the checks, and the exact record fields written.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>

#include "core/CheckWords.h"
#include "core/CompanyInfo.h"
#include "core/LQMDocument.h"
#include "core/MileageSettings.h"
#include "tests/core/DocumentFixture.h"
#include "tests/core/FakeHost.h"
#include "tests/core/LocaleSeparators.h"

namespace {

using LQM::CompanyInfoRefusal;

// A rate is read as the user's locale writes it, as a fraction or as the percentage it is; nothing
// above 1 is ever taken for a rate, nor a text that is not one rate.
TEST(TaxRate, OnlyOneRateFromZeroToOneAsTheLocaleWritesItIsARate) {
  lqtest::FakeHost host;
  struct Case {
    const char* text;
    std::optional<double> english, german;
  };
  const Case cases[] = {
      {"", 0.0, 0.0},
      {"   ", 0.0, 0.0},
      {"0", 0.0, 0.0},
      {"1", 1.0, 1.0},
      {"0.05", 0.05, 0.05},
      {"0,05", {}, 0.05},
      {"0.0875", 0.0875, 0.0875},
      {"0,0875", {}, 0.0875},
      {".5", 0.5, 0.5},
      {" 0.25 ", 0.25, 0.25},
      {"19 %", 0.19, 0.19},
      {"8.75%", 0.0875, 0.0875},
      {"8,75 %", {}, 0.0875},
      {"100 %", 1.0, 1.0},
      {"19", {}, {}},  // a percentage typed without its sign is never a rate of 1900 %
      {"1.00000001", {}, {}},
      {"101 %", {}, {}},
      {"-0.01", {}, {}},
      {"-0", {}, {}},
      {"abc", {}, {}},
      {"0.5x", {}, {}},
      {"0..5", {}, {}},
      {"nan", {}, {}},
      {"inf", {}, {}},
      {"1e999", {}, {}},
      {"+0.5", 0.5, 0.5},  // a leading plus, as people write it
      {"1.250", {}, {}},   // German: 1250 or 1.25, neither a rate
  };
  for (const Case& c : cases)
    for (bool german : {false, true}) {
      SCOPED_TRACE(std::string("\"") + c.text + "\"" + (german ? " in German" : " in English"));
      host.locale = german ? testlocale::kGerman : testlocale::kEnglish;
      const std::optional<double> expected = german ? c.german : c.english;
      const std::optional<double> r = LQM::readtaxrate(c.text);
      ASSERT_EQ(r.has_value(), expected.has_value());
      if (r) {
        EXPECT_EQ(*r, *expected);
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
      {"rate 1 no number", "X", "abc", "0", CompanyInfoRefusal::TaxRate1},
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
  LQM::CompanyInfoFields f = good();
  EXPECT_EQ(LQM::companyinforefusalmessage(CompanyInfoRefusal::EmptyName, f), LQM::kEmptyCompanyNameMessage);
  EXPECT_TRUE(LQM::companyinforefusalmessage(CompanyInfoRefusal::None, f).empty());
  f.tax2rate = "1.5";
  EXPECT_EQ(LQM::companyinforefusalmessage(CompanyInfoRefusal::TaxRate2, f),
            "Error: Tax Rate #2 \"1.5\" is out of range: rates run from 0 to 1. For 1.5 %, enter '0.015'. Please fix.");
  f.tax2rate = "150";
  EXPECT_EQ(LQM::companyinforefusalmessage(CompanyInfoRefusal::TaxRate2, f),
            "Error: Tax Rate #2 \"150\" is out of range: rates run from 0 to 1. For 5 %, enter '0.05'. Please fix.");
  f.tax1rate = "0.05 EUR";
  EXPECT_EQ(LQM::companyinforefusalmessage(CompanyInfoRefusal::TaxRate1, f),
            "Error: Tax Rate #1 \"0.05 EUR\" has \"EUR\" after the number. Write rates like 0.05 for 5 %. Please fix.");
}

// A rate as typed: stored as the fraction written, 1 asked about first (100 %, where 1 % was likely
// meant), and a rate above 1 refused with a hint only where its digits were plainly a percentage
// typed without "%" ("19"), never one the user did not write ("101 %" is no 1.01 %, "7,125 %" under
// English no 71.25 %).
TEST_F(CompanyInfoTest, ARateIsStoredAsTypedAskedAboutAtOneAndHintedOnlyFromWhatWasTyped) {
  const struct {
    const lq::NumberSeparators& locale;
    const char* text;
    const char* outcome;  // "=v" stored as v, "?" asked about first, else the message
  } cases[] = {
      {testlocale::kEnglish, "1", "?"},
      {testlocale::kEnglish, "1 %", "=0.01"},
      {testlocale::kEnglish, "100 %", "=1"},
      {testlocale::kEnglish, "0.05", "=0.05"},
      {testlocale::kGerman, "19",
       "Error: Tax Rate #1 \"19\" is out of range: rates run from 0 to 1. For 19 %, enter '0,19'. Please fix."},
      {testlocale::kGerman, "7,125",
       "Error: Tax Rate #1 \"7,125\" is out of range: rates run from 0 to 1. For 7,125 %, enter '0,07125'. Please "
       "fix."},
      {testlocale::kEnglish, "7.125",
       "Error: Tax Rate #1 \"7.125\" is out of range: rates run from 0 to 1. For 7.125 %, enter '0.07125'. Please "
       "fix."},
      {testlocale::kEnglish, "101 %",
       "Error: Tax Rate #1 \"101 %\" is out of range: rates run from 0 to 1. For 5 %, enter '0.05'. Please fix."},
      {testlocale::kEnglish, "7,125 %",
       "Error: Tax Rate #1 \"7,125 %\" is out of range: rates run from 0 to 1. For 5 %, enter '0.05'. Please fix."},
      {testlocale::kGerman, "7,125 %", "=0.07125"},
      {testlocale::kGerman, "0,19", "=0.19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale.decimal) + " " + c.text);
    host.locale = c.locale;
    LQM::CompanyInfoFields f = good();
    f.tax1rate = c.text;
    f.tax2rate = "0";
    const std::string before = LQM::mydf.StringValue(true);
    const std::string outcome = c.outcome;
    EXPECT_EQ(LQM::rateofone(f), outcome == "?" ? std::optional<int>(1) : std::nullopt);
    const CompanyInfoRefusal r = LQM::storecompanyinfo(LQM::mydf, f);
    if (outcome[0] == '=') {
      ASSERT_EQ(r, CompanyInfoRefusal::None);
      EXPECT_EQ(LQM::mydf.thetax1rate(), std::stod(outcome.substr(1)));
    } else if (outcome != "?") {
      EXPECT_EQ(r, CompanyInfoRefusal::TaxRate1);
      EXPECT_EQ(LQM::companyinforefusalmessage(r, f), outcome);
      EXPECT_TRUE(LQM::mydf.StringValue(true) == before);
    }
  }
  host.locale = testlocale::kEnglish;
  EXPECT_EQ(LQM::rateofonequestion(2),
            "Tax Rate #2 is 1, which is 100 %. For 1 %, enter '0.01'. Is a rate of 100 % meant?");
}

// What the program tells the user about rates and amounts writes its figures as the user does: under
// German "0,05" and "0,0875", never the English "0.05" beside a German "0,19".
TEST_F(CompanyInfoTest, RateAndAmountMessagesWriteTheirFiguresInTheUsersNotation) {
  const std::regex englishfigure("[0-9]\\.[0-9]");
  for (const auto* locale : {&testlocale::kGerman, &testlocale::kFrench}) {
    host.locale = *locale;
    const struct {
      const char* what;
      std::string text;
      const char* figure;  // one figure it must show so
    } cases[] = {
        {"rate refused", LQM::taxratemessage(1, "19"), "'0,05'"},
        {"rate refused, hinted",
         [] {
           LQM::CompanyInfoFields f;
           f.compname = "X";
           f.tax1rate = "8,75";
           return LQM::companyinforefusalmessage(CompanyInfoRefusal::TaxRate1, f);
         }(),
         "'0,0875'"},
        {"rate of one asked", LQM::rateofonequestion(1), "'0,01'"},
        {"rates instruction", LQM::taxrateshelp(), "\"0,0875\""},
        {"mileage rate refused", LQM::mileagerateerrorstr("The Business Rate", "150"), "'0,445'"},
        {"mileage instruction", LQM::mileageratesnote(), "\"0,445\""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale->group) + " " + c.what + ": " + c.text);
      EXPECT_FALSE(std::regex_search(c.text, englishfigure));
      EXPECT_NE(c.text.find(c.figure), std::string::npos);
    }
  }
  host.locale = testlocale::kEnglish;
  EXPECT_EQ(LQM::taxrateshelp(),
            "Tax Rates: Enter a number from 0 to 1. For 5%, enter \"0.05\". For 8.75%, enter \"0.0875\". Enter \"0\" "
            "to disable tax buttons.");
  EXPECT_EQ(LQM::checkAmountOutOfRangeMessage("1,000,000"),
            "Error: The check Amount \"1,000,000\" is out of range: check amounts run from 0.01 to 999,999.99. Please "
            "fix.");
}

}  // namespace
