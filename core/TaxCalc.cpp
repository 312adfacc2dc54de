#include "core/TaxCalc.h"

#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/MoneyText.h"
#include "core/TextFormat.h"

namespace LQM {

namespace {

std::string sumtext(std::string_view amount, std::string_view tax1, std::string_view tax2) {
  double sum = (moneyfieldvalue(amount) + moneyfieldvalue(tax1)) + moneyfieldvalue(tax2);
  return lq::Format(sum, "-#####0.00");
}

bool hidetotal() { return mydf.hidettaflag() != 0; }

}  // namespace

std::string taxprompt(int which) {
  std::string name = domydef(which == 2 ? mydf.thetax2name().Get() : mydf.thetax1name().Get());
  return (which == 2 ? "Tax#2 (" : "Tax#1 (") + name + ") Amount:";
}

std::string ttacaption() { return hidetotal() ? "" : "Total Transaction Amount:"; }

bool taxincludedboxenabled() { return mydf.thetax1rate() != 0.0 || mydf.thetax2rate() != 0.0; }

std::string dotaxcalctotal(std::string_view amount, std::string_view tax1, std::string_view tax2) {
  return hidetotal() ? "" : sumtext(amount, tax1, tax2);
}

TaxButtons HandleGrayTaxButtons(bool focusinamount, bool didtaxcalc) {
  bool r1 = mydf.thetax1rate() != 0.0, r2 = mydf.thetax2rate() != 0.0;
  if (didtaxcalc || (!r1 && !r2) || !focusinamount) return {};
  return {r1 && r2, r1, r2};
}

TaxCalcResult calcthetaxes(int kind, const TaxFields& fields, bool taxincluded) {
  const double r1 = mydf.thetax1rate(), r2 = mydf.thetax2rate();
  const double p = moneyfieldvalue(fields.amount);
  if (p > kMoneyLimit || p < -kMoneyLimit) return {true, fields, ""};

  TaxCalcResult result{false, fields, ""};
  TaxFields& f = result.fields;
  const bool writes1 = kind == 0 || kind == 1, writes2 = kind == 0 || kind == 2;
  // Taxes on top are figured from the amount; taxes included from the base that, with the
  // named taxes added, gives the amount back.
  double base = p;
  if (taxincluded) {
    double divisor = kind == 0 ? (1.0 + r1) + r2 : kind == 1 ? 1.0 + r1 : 1.0 + r2;
    base = p / divisor;
    f.amount = moneyfieldtext(dollartopennies(base));
  }
  if (writes1) f.tax1 = moneyfieldtext(dollartopennies(base * r1));
  if (writes2) f.tax2 = moneyfieldtext(dollartopennies(base * r2));

  std::string sum = sumtext(f.amount, f.tax1, f.tax2);
  // A split whose rounded parts do not add up to the amount typed is marked.
  if (taxincluded && sum != lq::Format(p, "-#####0.00")) sum += "-??";
  result.total = hidetotal() ? "" : sum;
  return result;
}

}  // namespace LQM
