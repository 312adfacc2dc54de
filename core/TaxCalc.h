#pragma once
// The entry dialog's taxes: the prompts carrying the document's tax names, the total transaction
// amount under the tax fields, which tax buttons are enabled, and the calculation that adds the
// taxes on top of the amount or, with taxes included, splits them out of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/EntryFilters.h"

namespace LQM {

// "Tax#1 (TAX) Amount:": the prompt of tax field which (1 or 2) with the document's tax name.
std::string taxprompt(int which);
// The caption of the total: "Total Transaction Amount:", or empty when the document hides it.
std::string ttacaption();
// Whether the taxes-included box can be used: at least one of the document's rates is not 0.
bool taxincludedboxenabled();

// The total under the tax fields: the cents of amount + tax 1 + tax 2 (each read as one amount in the
// user's locale, moneyfieldreading) as a money field shows it; empty when the document hides it, or
// while a field holds text that is not one amount.
std::string dotaxcalctotal(std::string_view amount, std::string_view tax1, std::string_view tax2);

// The enabled tax buttons: none after a calculation, with both rates 0 or while the amount field
// lacks the focus; otherwise the buttons whose rates are set (All Taxes needs both).
TaxButtons HandleGrayTaxButtons(bool focusinamount, bool didtaxcalc);

// The three money fields and the total after a tax button.
struct TaxFields {
  std::string amount, tax1, tax2;
};
struct TaxCalcResult {
  // Why the amount cannot be figured (not one amount, or beyond +-999999.99): the message shows, the
  // amount field takes the focus, nothing changes.
  std::optional<std::string> refusal;
  TaxFields fields;   // the fields' texts now (unchanged when refused)
  std::string total;  // the total line, "-??" marking a split that does not add up
};
// calcthetaxes with kind 0 (both taxes), 1 or 2, from the fields' texts, the taxes-included box
// and the document's rates. Taxes added on top leave the amount alone; taxes included split the
// amount into base and taxes, both taxes taken from the unrounded base. A tax field the kind
// does not name keeps its text. The amount is its cents as typed, each rate the decimal it was
// typed as, and every figure the exact product or quotient rounded half a cent away from zero
// once (20.70 at 0.05 is 1.04); the total adds the cents the fields now show, and a split is
// marked exactly when they do not add up to the amount.
TaxCalcResult calcthetaxes(int kind, const TaxFields& fields, bool taxincluded);

}  // namespace LQM
