#include "core/ReportRows.h"

#include "core/LQMDocument.h"
#include "core/MoneyText.h"
#include "core/TextFormat.h"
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
  const double percent = static_cast<double>(a) / static_cast<double>(b) * 100.0;
  const std::string s = lq::Format(percent, "-##0.00") + "%";
  return w > 0 ? padwithspacesbefore(s, w) : s;
}

std::string percentOfSubtotal(std::int32_t n, std::int32_t w,
                              const std::function<std::int64_t(std::int32_t)>& totalOf) {
  std::string s;
  switch (percentkind(n)) {
    case PercentKind::None: return "";
    case PercentKind::Subtotal: s = "100.00%"; break;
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
