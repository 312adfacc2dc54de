#include "core/ReportAccounts.h"

#include <algorithm>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/ReportListColumns.h"
#include "core/ReportRows.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

std::int32_t listedperiod() { return std::clamp(adperiod, 1, kPeriods); }

std::string getmonthpercentofsubtotal(std::int32_t n, std::int32_t w) {
  const std::int32_t p = listedperiod();
  return percentOfSubtotal(n, w, [p](std::int32_t r) { return periodTotal(p, r); });
}

std::string accountsgetaccountstring(std::int32_t n, std::int32_t tabs) {
  const std::string number = lq::Format(n, "000");
  const std::string name = domydef(mydf.acctnames(n).Get());
  const std::int32_t budget = mydf.thebudget(n);
  const std::int64_t month = periodTotal(listedperiod(), n);
  const std::int64_t todate = totals[static_cast<std::size_t>(n)];
  const bool value = isvaluerow(n);

  if (tabs == 0) {
    std::string s = number + "  " + padwithspacesafter(name, 21) + "    ";
    s += isaccount(n) ? getfpss(budget, 12) : std::string(12, ' ');
    if (value) {
      // The month total stands in 14 characters after 4 blanks, the to-date total in 16 after the
      // month's percentage. A sum wider than that takes the blanks in front of it but one, and one
      // wider still is marked as too large, so every column stays under its heading.
      s += ' ';
      appendMoneyColumn(s, month, 3 + 14);
      s += "  " + getmonthpercentofsubtotal(n, 8) + ' ';
      appendMoneyColumn(s, todate, 16 - 1);
      s += "  " + getpercentofsubtotaltodate(n, 8);
    } else {
      s += "    ";
    }
    return s;
  }
  // Only an account has a budget; every other row leaves the cell empty, keeping its tab so the
  // columns of a spreadsheet stay in line.
  std::string s = number + "\t" + name + "\t" + (isaccount(n) ? getfps(budget) : std::string()) + "\t";
  if (value) {
    s += getfps(month) + "\t" + getmonthpercentofsubtotal(n, 0) + "\t" + getfps(todate) + "\t" +
         getpercentofsubtotaltodate(n, 0);
  }
  return s;
}

std::string getaccountstopline(const std::string& today) {
  return "Accounts Listing:  " + getdstr(listedperiod()) + " - " + domydef(mydf.compname().Get()) + " " +
         std::to_string(mydf.fiscalyear()) + ", Date: " + today;
}

std::string accountsfilename() {
  std::int32_t month = 0, year = 0;
  std::string text;
  getfiscalmonthinfo(listedperiod(), month, year, text);
  return "Accounts-" + themonths[static_cast<std::size_t>(std::clamp(month, 0, 12))] + "-" + std::to_string(year) +
         ".txt";
}

std::vector<ListRowColumn> accountslistcolumns() {
  // As accountsgetaccountstring lays a row out without tabs.
  return {{"ACCOUNT#", 0, 3},       {"NAME", 5, 21},    {"BUDGET", 30, 12},       {"MONTHTOTAL", 43, 17},
          {"MONTH PERCENT", 62, 8}, {"TODATE", 71, 15}, {"TODATE PERCENT", 88, 0}};
}

std::vector<std::string> accountslistingrows(std::int32_t tabs) {
  std::vector<std::string> rows;
  const bool skip = ps.SkipUnnamedAccounts() == 1;
  for (std::int32_t n = 0; n < kChartRows; ++n)
    if (!(skip && isunnamedaccount(n))) rows.push_back(accountsgetaccountstring(n, tabs));
  return rows;
}

std::vector<std::string> accountslistinglines(std::int32_t tabs, const std::string& today) {
  std::vector<std::string> lines = {getaccountstopline(today), "", kAccountsHeading};
  if (tabs == 0) lines.push_back(kAccountsUnderline);
  for (std::string& row : accountslistingrows(tabs)) lines.push_back(std::move(row));
  return lines;
}

}  // namespace LQM
