/*
 * Builds the rows of the account list and finds rows by the first character of their names. The
 * search compares the decoded stored name alone, never the number or fixed text a row shows, and
 * nothing is cached between calls.
 */
#include "core/AccountChooser.h"

#include "core/LQM.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

std::string storedname(std::int32_t r) { return domydef(mydf.acctnames(r).Get()); }

// Both sides upper-cased; an empty key matches nothing, so an unnamed row is never found.
bool namebeginswith(std::int32_t r, std::string_view key) {
  if (key.empty()) return false;
  // One character is compared with the whole key, so a longer key such as "AD" matches nothing.
  return lq::Uppercase(firstchars(storedname(r), 1)) == lq::Uppercase(key);
}

}  // namespace

std::string chooserrowtext(std::int32_t r) {
  std::string text = lq::Format(r, "000") + "  " + storedname(r);
  getspecialaccountnamesforlist(r, text);
  return text;
}

std::vector<std::string> chooserrows() {
  std::vector<std::string> rows;
  for (std::int32_t r = 0; r < kChartRows; ++r) rows.push_back(chooserrowtext(r));
  return rows;
}

bool isacceptableaccount(std::int32_t r) { return isaccount(r) && !isunnamedaccount(r); }

std::int32_t chooserstartrow(std::string_view letter) {
  for (std::int32_t r = 0; r < kChartRows; ++r)
    if (namebeginswith(r, letter)) return r;
  return 0;
}

std::optional<std::int32_t> chooserletterrow(std::int32_t current, std::string_view key) {
  if (current < -1 || current >= kChartRows) current = -1;  // no selection: search from row 0
  for (std::int32_t k = 1; k <= kChartRows; ++k) {
    // From row 105 this tries 106, 107, 0 and so on; the last step, k = 108, is row 105 itself.
    std::int32_t r = (current + k) % kChartRows;
    if (namebeginswith(r, key)) return r;
  }
  return std::nullopt;
}

}  // namespace LQM
