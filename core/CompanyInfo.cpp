/*
 * Carries the company name, tax names, tax rates and two display flags between a document record
 * and the text fields of a form. storecompanyinfo checks the fields and writes them only when all
 * pass; otherwise it returns a refusal code, which companyinforefusalmessage turns into text from
 * the same fields. Rates are typed and shown in the host's number notation. rateofone picks out a
 * rate of 1 that would be accepted but may be a slip for 1 %.
 */
#include "core/CompanyInfo.h"

#include "core/Host.h"
#include "core/Money.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {

lq::FigureReading ratereading(std::string_view text) { return lq::readTypedFigure(text, lq::kTaxRateFigure); }

// Uses the host's current decimal separator, so the text shown is in the notation in which
// ratereading takes it back.
std::string ratetext(double rate) {
  return lq::decimalText(lq::decimalRate(rate), lq::host().numberSeparators().decimal);
}

}  // namespace

CompanyInfoFields companyinfofields(const BigDataFork& df) {
  CompanyInfoFields f;
  f.compname = domydef(df.compname().Get());
  f.tax1name = domydef(df.thetax1name().Get());
  f.tax2name = domydef(df.thetax2name().Get());
  f.tax1rate = ratetext(df.thetax1rate());
  f.tax2rate = ratetext(df.thetax2rate());
  f.showgross = df.showgrossflag() == 1;
  f.hidetta = df.hidettaflag() == 1;
  return f;
}

std::optional<double> readtaxrate(std::string_view text) {
  const lq::FigureReading r = ratereading(text);
  // The range is tested on the rate as it would be stored, not on the typed digits.
  const double rate = lq::storedRate(r.value);
  if (!r.ok() || rate < 0.0 || rate > 1.0) return std::nullopt;
  return rate;
}

std::string taxratemessage(int which, std::string_view text, std::string_view hint) {
  const std::string decimal = lq::host().numberSeparators().decimal;
  // The pair is units and decimal places: {5, 2} is 0.05, written with the host's separator.
  const std::string example = "For 5 %, enter '" + lq::decimalText({5, 2}, decimal) + "'.";
  return lq::rateRangeMessage("Tax Rate #" + std::to_string(which), text, {0, 0}, {1, 0},
                              hint.empty() ? std::string_view(example) : hint);
}

std::string taxrateshelp() {
  const std::string decimal = lq::host().numberSeparators().decimal;
  // The same digits serve twice: {875, 2} is the percentage 8.75 and {875, 4} the rate 0.0875.
  return "Tax Rates: Enter a number from 0 to 1. For 5%, enter \"" + lq::decimalText({5, 2}, decimal) + "\". For " +
         lq::decimalText({875, 2}, decimal) + "%, enter \"" + lq::decimalText({875, 4}, decimal) +
         "\". Enter \"0\" to disable tax buttons.";
}

std::string companyinforefusalmessage(CompanyInfoRefusal r, const CompanyInfoFields& f) {
  switch (r) {
    case CompanyInfoRefusal::EmptyName: return std::string(kEmptyCompanyNameMessage);
    case CompanyInfoRefusal::TaxRate1:
    case CompanyInfoRefusal::TaxRate2: {
      const int which = r == CompanyInfoRefusal::TaxRate1 ? 1 : 2;
      const std::string& text = which == 1 ? f.tax1rate : f.tax2rate;
      const lq::FigureReading reading = ratereading(text);
      // Text that is no figure gets a message saying why; the range messages below are for a
      // figure that was read but lies outside 0 to 1.
      if (!reading.ok())
        return lq::typedFigureMessage("Tax Rate #" + std::to_string(which), text, reading, lq::kTaxRateFigure);
      // Digits above 1 typed plainly (19, 8.75, 7.125, 8.5625) are a percentage: say what to type for it.
      // A rate written with "%" or grouped is no such slip, nor one with more decimals than a percentage
      // is given with ("1.00000001" is a rate just above 1), and gets no hint.
      constexpr std::int32_t kPercentPlaces = 4;
      const lq::Decimal v = reading.value;
      const double rate = lq::storedRate(v);
      // A rate at or below 1 gets here when it is negative, and dividing it by 100 would help
      // nobody.
      if (reading.percent || !reading.group.empty() || rate <= 1.0 || rate > 100.0 || v.places > kPercentPlaces)
        return taxratemessage(which, text);
      const std::string decimal = lq::host().numberSeparators().decimal;
      return taxratemessage(which, text,
                            "For " + lq::decimalText(v, decimal) + " %, enter '" +
                                lq::decimalText({v.units, v.places + 2}, decimal) + "'.");
    }
    case CompanyInfoRefusal::None: break;
  }
  return {};
}

std::optional<int> rateofone(const CompanyInfoFields& f) {
  // These are the conditions under which storecompanyinfo refuses, so the question comes up only
  // for fields that would be stored.
  if (f.compname.empty() || !readtaxrate(f.tax1rate) || !readtaxrate(f.tax2rate)) return std::nullopt;
  for (int which : {1, 2}) {
    const lq::FigureReading r = ratereading(which == 1 ? f.tax1rate : f.tax2rate);
    // A rate written as 100 % is clear enough and is not asked about. When both rates are 1, the
    // first is reported.
    if (r.ok() && !r.percent && lq::storedRate(r.value) == 1.0) return which;
  }
  return std::nullopt;
}

std::string rateofonequestion(int which) {
  const std::string one = lq::decimalText({1, 2}, lq::host().numberSeparators().decimal);
  return "Tax Rate #" + std::to_string(which) + " is 1, which is 100 %. For 1 %, enter '" + one +
         "'. Is a rate of 100 % meant?";
}

CompanyInfoRefusal storecompanyinfo(BigDataFork& df, const CompanyInfoFields& f) {
  // A name of blanks has a length and is kept as typed.
  if (f.compname.empty()) return CompanyInfoRefusal::EmptyName;
  // Both rates are read before the first write, so a refusal leaves the record as it was. The
  // order of the tests decides which problem is reported when there are several.
  const std::optional<double> rate1 = readtaxrate(f.tax1rate);
  if (!rate1) return CompanyInfoRefusal::TaxRate1;
  const std::optional<double> rate2 = readtaxrate(f.tax2rate);
  if (!rate2) return CompanyInfoRefusal::TaxRate2;

  df.compname().Set(domyencoding(f.compname));
  df.thetax1name().Set(domyencoding(f.tax1name));
  df.thetax2name().Set(domyencoding(f.tax2name));
  df.thetax1rate() = *rate1;
  df.thetax2rate() = *rate2;
  df.showgrossflag() = f.showgross ? 1 : 0;
  df.hidettaflag() = f.hidetta ? 1 : 0;
  return CompanyInfoRefusal::None;
}

}  // namespace LQM
