#include "core/TaxCalc.h"

#include <algorithm>

#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/MoneyText.h"

namespace LQM {

namespace {

std::string sumtext(std::string_view amount, std::string_view tax1, std::string_view tax2) {
  return lq::plainCentsText(lq::centsOfText(amount) + lq::centsOfText(tax1) + lq::centsOfText(tax2));
}

// A tax rate as the decimal it was typed as. The document keeps its rates within 0 to 1 (the open
// turns any other into 0, and the setup refuses one), and so do the figures here.
lq::DecimalRate taxrate(double r) { return r >= 0.0 && r <= 1.0 ? lq::decimalRate(r) : lq::DecimalRate{}; }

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
  if (moneyoutofrange(fields.amount)) return {true, fields, ""};
  const std::int64_t p = lq::centsOfText(fields.amount);
  const lq::DecimalRate r1 = taxrate(mydf.thetax1rate()), r2 = taxrate(mydf.thetax2rate());

  TaxCalcResult result{false, fields, ""};
  TaxFields& f = result.fields;
  const bool writes1 = kind == 0 || kind == 1, writes2 = kind == 0 || kind == 2;
  std::int64_t amount = p, tax1 = 0, tax2 = 0;
  if (!taxincluded) {
    // Taxes on top are figured from the amount.
    tax1 = lq::timesRate(p, r1);
    tax2 = lq::timesRate(p, r2);
  } else {
    // Taxes included: the base is the amount over 1 + the named rates, and each tax the unrounded
    // base at its rate, p * rate / (1 + named rates). All three are exact quotients over the one
    // power of ten both rates are written in, each rounded once.
    const int places = std::max(r1.places, r2.places);
    const __int128 one = lq::powerOfTen(places);
    const __int128 u1 = r1.units * lq::powerOfTen(places - r1.places);
    const __int128 u2 = r2.units * lq::powerOfTen(places - r2.places);
    const __int128 divisor = one + (kind == 2 ? 0 : u1) + (kind == 1 ? 0 : u2);
    amount = lq::roundedHalfAway(p * one, divisor);
    tax1 = lq::roundedHalfAway(p * u1, divisor);
    tax2 = lq::roundedHalfAway(p * u2, divisor);
    f.amount = moneyfieldtext(amount);
  }
  if (writes1) f.tax1 = moneyfieldtext(tax1);
  if (writes2) f.tax2 = moneyfieldtext(tax2);

  // The total from the same cents the fields now show; a split whose rounded parts do not add up
  // to the amount typed is marked.
  const std::int64_t sum =
      amount + (writes1 ? tax1 : lq::centsOfText(f.tax1)) + (writes2 ? tax2 : lq::centsOfText(f.tax2));
  std::string total = lq::plainCentsText(sum);
  if (taxincluded && sum != p) total += "-??";
  result.total = hidetotal() ? "" : total;
  return result;
}

}  // namespace LQM
