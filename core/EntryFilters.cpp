/*
 * Decides how the entry dialog's fields answer typing, each function working only from the texts
 * passed in, the open document and the host's locale. Nothing is kept between calls: the caller
 * holds the last accepted text and passes it back with each change. Account names and number
 * separators are read afresh at every call.
 */
#include "core/EntryFilters.h"

#include <algorithm>

#include "core/EntryDialog.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

FieldChange judge(bool ok, std::string_view lastaccepted, std::string_view proposed, int caret) {
  if (ok) return {true, std::string(proposed), -1};
  return {false, std::string(lastaccepted), caret};
}

}  // namespace

std::string amounthint() {
  const lq::NumberSeparators locale = lq::host().numberSeparators();
  return "Hint: Enter the amount of this transaction as your language writes amounts, for example " +
         lq::plainCentsText(123456, locale.decimal) + " or " +
         lq::groupedCentsText(123456, locale.decimal, locale.group) +
         ", with a currency sign if you like. See the Help Text for info on handling taxes.";
}

FieldChange filterlength(std::string_view lastaccepted, std::string_view proposed, std::size_t limit) {
  // Too long a change is refused whole, not cut to fit: 10 characters pasted onto 45 with limit 50
  // bring the 45 back, caret at 45.
  int caret = static_cast<int>(std::min(limit, charcount(lastaccepted)));
  return judge(charcount(proposed) <= limit, lastaccepted, proposed, caret);
}

std::string accountFieldText(std::string_view typed) {
  // Looking one character ahead keeps the last zero: "000" becomes "0", and "0" or "0x" stays.
  std::size_t zeros = 0;
  while (zeros + 1 < typed.size() && typed[zeros] == '0' && typed[zeros + 1] >= '0' && typed[zeros + 1] <= '9') ++zeros;
  return std::string(typed.substr(zeros));
}

bool savebuttonenabled(std::string_view daytext, std::string_view accounttext) {
  // Only emptiness counts, so a single blank enables Save.
  return !daytext.empty() && !accounttext.empty();
}

std::string accountnamefortext(std::string_view accounttext) {
  const std::optional<std::int32_t> n = wholenumberfield(accounttext);
  // isaccount must pass before the number indexes acctnames.
  return n && isaccount(*n) ? domydef(mydf.acctnames(*n).Get()) : "";
}

std::optional<std::string> accountchooserletter(std::string_view key) {
  // The size is in bytes, so a letter of several bytes is turned away too.
  if (key.size() != 1) return std::nullopt;
  char c = key[0];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (c < 'a' || c > 'z') return std::nullopt;
  return std::string(1, c);
}

AccountChoice accountchoiceresult(std::int32_t chosen, std::string_view oldfield, std::string_view oldname) {
  if (!isaccount(chosen)) return {std::string(oldfield), std::string(oldname), false};
  return {std::to_string(chosen), domydef(mydf.acctnames(chosen).Get()), true};
}

TaxShortcut taxshortcut(std::string_view key, bool commandheld, const TaxButtons& enabled) {
  // Without Command, "1" and "2" are ordinary digits of the amount.
  if (!commandheld) return {};
  if (key == "t" || key == "T") return {true, enabled.all ? std::optional<int>(0) : std::nullopt};
  if (key == "1") return {true, enabled.tax1 ? std::optional<int>(1) : std::nullopt};
  if (key == "2") return {true, enabled.tax2 ? std::optional<int>(2) : std::nullopt};
  return {};
}

}  // namespace LQM
