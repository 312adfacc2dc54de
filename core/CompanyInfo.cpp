#include "core/CompanyInfo.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/MoneyText.h"
#include "core/TextFormat.h"

namespace LQM {

CompanyInfoFields companyinfofields(const BigDataFork& df) {
  CompanyInfoFields f;
  f.compname = domydef(df.compname().Get());
  f.tax1name = domydef(df.thetax1name().Get());
  f.tax2name = domydef(df.thetax2name().Get());
  f.tax1rate = lq::Str(df.thetax1rate());
  f.tax2rate = lq::Str(df.thetax2rate());
  f.showgross = df.showgrossflag() == 1;
  f.hidetta = df.hidettaflag() == 1;
  return f;
}

std::optional<double> readtaxrate(std::string_view text) {
  const std::string t = lq::Trim(text);
  if (t.empty()) return 0.0;
  // from_chars takes no "+" and ignores the locale; it also reads "nan" and "inf", which the
  // finiteness test turns away, so a rate can never become NaN.
  double v = 0.0;
  const char* end = t.data() + t.size();
  const auto [ptr, ec] = std::from_chars(t.data(), end, v);
  if (ec != std::errc{} || ptr != end || !std::isfinite(v) || v < 0.0 || v > 1.0) return std::nullopt;
  return v + 0.0;  // "-0" is stored as 0
}

std::string_view companyinforefusalmessage(CompanyInfoRefusal r) {
  switch (r) {
    case CompanyInfoRefusal::EmptyName: return kEmptyCompanyNameMessage;
    case CompanyInfoRefusal::TaxRate1:
    case CompanyInfoRefusal::TaxRate2: return kTaxRateMessage;
    case CompanyInfoRefusal::None: break;
  }
  return {};
}

CompanyInfoRefusal storecompanyinfo(BigDataFork& df, const CompanyInfoFields& f) {
  // A name of blanks has a length and is kept as typed.
  if (f.compname.empty()) return CompanyInfoRefusal::EmptyName;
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
