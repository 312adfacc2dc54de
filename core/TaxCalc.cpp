#include "core/TaxCalc.h"

#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {

// The cents a money field stands for; nothing for text that is not one amount.
std::optional<std::int64_t> fieldcents(std::string_view text) {
  const lq::FigureReading r = moneyfieldreading(text);
  if (!r.ok()) return std::nullopt;
  return r.cents();
}

// A tax rate as the decimal it was typed as. The document keeps its rates within 0 to 1 (the open
// turns any other into 0, and the setup refuses one), and so do the figures here.
lq::Decimal taxrate(double r) { return r >= 0.0 && r <= 1.0 ? lq::decimalRate(r) : lq::Decimal{}; }

bool hidetotal() { return mydf.hidettaflag() != 0; }

}  // namespace

std::string taxprompt(int which) {
  std::string name = domydef(which == 2 ? mydf.thetax2name().Get() : mydf.thetax1name().Get());
  return (which == 2 ? "Tax#2 (" : "Tax#1 (") + name + ") Amount:";
}

std::string ttacaption() { return hidetotal() ? "" : "Total Transaction Amount:"; }

bool taxincludedboxenabled() { return mydf.thetax1rate() != 0.0 || mydf.thetax2rate() != 0.0; }

std::string dotaxcalctotal(std::string_view amount, std::string_view tax1, std::string_view tax2) {
  if (hidetotal()) return "";
  const std::optional<std::int64_t> a = fieldcents(amount), t1 = fieldcents(tax1), t2 = fieldcents(tax2);
  return a && t1 && t2 ? moneyfieldtext(*a + *t1 + *t2) : "";
}

TaxButtons HandleGrayTaxButtons(bool focusinamount, bool didtaxcalc) {
  bool r1 = mydf.thetax1rate() != 0.0, r2 = mydf.thetax2rate() != 0.0;
  if (didtaxcalc || (!r1 && !r2) || !focusinamount) return {};
  return {r1 && r2, r1, r2};
}

TaxCalcResult calcthetaxes(int kind, const TaxFields& fields, bool taxincluded) {
  if (std::optional<std::string> problem = moneyfieldproblem(moneyfieldname(EntryField::Amount), fields.amount))
    return {problem, fields, ""};
  const std::int64_t p = moneyfieldreading(fields.amount).cents();
  const lq::Decimal r1 = taxrate(mydf.thetax1rate()), r2 = taxrate(mydf.thetax2rate());

  TaxCalcResult result{std::nullopt, fields, ""};
  TaxFields& f = result.fields;
  const bool writes1 = kind == 0 || kind == 1, writes2 = kind == 0 || kind == 2;
  std::int64_t amount = p, tax1 = 0, tax2 = 0;
  if (!taxincluded) {
    // Taxes on top are figured from the amount.
    tax1 = lq::timesRate(p, r1);
    tax2 = lq::timesRate(p, r2);
  } else {
    // Taxes included: the base is the amount over 1 + the named rates, and each tax the unrounded
    // base at its rate.
    const lq::IncludedSplit split =
        lq::splitIncluded(p, kind == 2 ? lq::Decimal{} : r1, kind == 1 ? lq::Decimal{} : r2);
    amount = split.base;
    tax1 = split.tax1;
    tax2 = split.tax2;
    f.amount = moneyfieldtext(amount);
  }
  if (writes1) f.tax1 = moneyfieldtext(tax1);
  if (writes2) f.tax2 = moneyfieldtext(tax2);

  // The total from the same cents the fields now show; a split whose rounded parts do not add up
  // to the amount typed is marked. A tax field left as typed counts as it reads.
  const std::optional<std::int64_t> kept1 = writes1 ? tax1 : fieldcents(f.tax1),
                                    kept2 = writes2 ? tax2 : fieldcents(f.tax2);
  std::string total;
  if (kept1 && kept2) {
    const std::int64_t sum = amount + *kept1 + *kept2;
    total = moneyfieldtext(sum);
    if (taxincluded && sum != p) total += "-??";
  }
  result.total = hidetotal() ? "" : total;
  return result;
}

}  // namespace LQM
