#include "core/ReportRows.h"

#include "core/LQMDocument.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

PercentKind percentkind(std::int32_t n) {
  switch (n) {
    case row::kDeductibleSubtotal:
    case row::kNonDeductibleSubtotal:
    case row::kTaxableIncomeTotal:
    case row::kNonTaxableIncomeTotal:
    case row::kMileageTotal: return PercentKind::Subtotal;
    case row::kTotalExpenses:
    case row::kTotalIncome:
    case row::kTaxableProfit:
    case row::kTax1TakenIn:
    case row::kTax1PaidOut:
    case row::kTax2TakenIn:
    case row::kTax2PaidOut:
    case 107:  // the reserved row
      return PercentKind::Dashes;
    default: return percentsubtotalrow(n) >= 0 ? PercentKind::OfSubtotal : PercentKind::None;
  }
}

std::int32_t percentsubtotalrow(std::int32_t n) {
  if (n >= 1 && n <= 50) return row::kDeductibleSubtotal;
  if (n >= 54 && n <= 63) return row::kNonDeductibleSubtotal;
  if (n >= 68 && n <= 77) return row::kTaxableIncomeTotal;
  if (n >= 81 && n <= 90) return row::kNonTaxableIncomeTotal;
  if (n >= row::kMileageBusiness && n <= row::kMileageMedical) return row::kMileageTotal;
  return -1;
}

bool isvaluerow(std::int32_t n) { return percentkind(n) != PercentKind::None; }

std::string getpercentagestring(std::int64_t a, std::int64_t b, std::int32_t w) {
  std::string s;
  if (b == 0) {
    // No share of nothing: what the mask makes of the infinite or undefined quotient.
    s = lq::Format(static_cast<double>(a) / static_cast<double>(b) * 100.0, "-##0.00") + "%";
  } else {
    // a * 10000 / b hundredths of a percent, rounded half away from zero once: the whole quotient
    // and the rounding of what is left, so no pair of 64-bit sums overflows.
    const __int128 num = __int128{a} * 10000 * (b < 0 ? -1 : 1), den = b < 0 ? -__int128{b} : __int128{b};
    const __int128 hundredths = num / den + lq::roundedHalfAway(num % den, den);
    unsigned __int128 size = hundredths < 0 ? -static_cast<unsigned __int128>(hundredths) : hundredths;
    char buf[48];
    char* p = buf + sizeof buf;
    *--p = '%';
    int written = 0;
    do {
      *--p = static_cast<char>('0' + static_cast<int>(size % 10));
      size /= 10;
      if (++written == 2) *--p = '.';
    } while (size > 0 || written < 3);
    if (hundredths < 0) *--p = '-';
    s.assign(p, buf + sizeof buf);
  }
  return w > 0 ? padwithspacesbefore(s, w) : s;
}

std::string percentOfSubtotal(std::int32_t n, std::int32_t w,
                              const std::function<std::int64_t(std::int32_t)>& totalOf) {
  std::string s;
  switch (percentkind(n)) {
    case PercentKind::None: return "";
    // An empty subtotal is no whole to be a hundred per cent of: it reads as its empty rows do.
    case PercentKind::Subtotal: s = totalOf(n) == 0 ? "------%" : "100.00%"; break;
    case PercentKind::Dashes: s = "-------"; break;
    case PercentKind::OfSubtotal: {
      const std::int64_t subtotal = totalOf(percentsubtotalrow(n));
      if (subtotal == 0) {
        s = "------%";
        break;
      }
      return getpercentagestring(totalOf(n), subtotal, w);
    }
  }
  return w > 0 ? padwithspacesbefore(s, w) : s;
}

std::string getpercentofsubtotal(const std::array<std::int64_t, 108>& values, std::int32_t n, std::int32_t w) {
  return percentOfSubtotal(n, w, [&values](std::int32_t r) { return values[static_cast<std::size_t>(r)]; });
}

std::string getpercentofsubtotaltodate(std::int32_t n, std::int32_t w) { return getpercentofsubtotal(totals, n, w); }

}  // namespace LQM
