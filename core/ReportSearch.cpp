// The transaction search: collecting, ordering and totalling the rows, and the report's texts.
#include "core/ReportSearch.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/Calendar.h"
#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/MoneyText.h"
#include "core/TextFormat.h"
#include "core/Totals.h"

namespace LQM {

namespace {

constexpr std::int32_t kSortDate = 0, kSortAccount = 1, kSortPayment = 2;

// Sums of amount, tax #1 and tax #2.
struct Sums {
  std::int64_t amount = 0, tax1 = 0, tax2 = 0;
  void add(const REPORTENTRY& r) {
    amount += r.theamount;
    tax1 += r.thetax1;
    tax2 += r.thetax2;
  }
};

bool entrymatches(const ONEENTRYConstRef& e, const SearchCriteria& c, bool accounton, std::int32_t account,
                  const std::string& text) {
  if (c.reporttype != 0 && e.thetype() != c.reporttype) return false;
  if (accounton && e.theaccount() != account) return false;
  if (text.empty()) return true;
  return lq::InStrNoCase(domydef(e.thecomment().Get()), text) > 0 ||
         lq::InStrNoCase(domydef(e.checknum().Get()), text) > 0;
}

// Orders rows by the first key, equal first keys by the second key, equal pairs in collection
// order. The keys are worked out once per row, so a year of entries sorts at once.
void orderrows(std::vector<REPORTENTRY>& rows, std::int32_t sorttype) {
  if (sorttype < kSortDate || sorttype > kSortPayment || rows.size() < 2) return;
  struct Keyed {
    std::int32_t first = 0, second = 0;
    std::string text;  // the payment type lower-cased, for the payment-type order
    std::size_t row = 0;
  };
  std::vector<Keyed> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const REPORTENTRY& r = rows[i];
    Keyed& k = keys[i];
    k.row = i;
    if (sorttype == kSortDate) {
      k.first = r.thejday;
      k.second = r.theaccount;
    } else if (sorttype == kSortAccount) {
      k.first = r.theaccount;
      k.second = r.thejday;
    } else {
      k.text = lq::Lowercase(domydef(r.checknum));
      k.second = r.thejday;
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    if (a.text != b.text) return a.text < b.text;
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  });
  std::vector<REPORTENTRY> ordered;
  ordered.reserve(rows.size());
  for (const Keyed& k : keys) ordered.push_back(std::move(rows[k.row]));
  rows = std::move(ordered);
}

std::string accountcolumn(std::int32_t account) { return lq::Format(account, "000"); }

// The amount column: with both taxes when the document shows gross amounts.
std::int64_t shownamount(const REPORTENTRY& r) {
  return mydf.showgrossflag() == 1 ? r.theamount + r.thetax1 + r.thetax2 : r.theamount;
}

std::string joined(const std::vector<std::string>& fields, std::string_view sep) {
  std::string line;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) line += sep;
    line += fields[k];
  }
  return line;
}

}  // namespace

std::vector<std::string> searchrangeitems() {
  std::vector<std::string> items = {"Auto-Set From/To", "Full Fiscal Year", "1st Quarter",
                                    "2nd Quarter",      "3rd Quarter",      "4th Quarter"};
  for (std::int32_t p = 1; p <= kPeriods; ++p) items.push_back(getdstr(p));
  return items;
}

std::pair<std::int32_t, std::int32_t> searchrangepreset(std::int32_t item) {
  constexpr std::int32_t kFirstQuarter = 2, kFirstMonth = 6;
  if (item >= kFirstQuarter && item < kFirstMonth) {
    const std::int32_t first = 1 + 3 * (item - kFirstQuarter);
    return {first, first + 2};
  }
  if (item >= kFirstMonth && item < kFirstMonth + kPeriods) return {item - 5, item - 5};
  return {1, kPeriods};
}

std::int32_t searchaccountnumber(std::string_view accounttext) { return wholenumberfield(accounttext); }

SearchResult searchentries(const SearchCriteria& c) {
  if (c.endperiod < c.startperiod) return {SearchRefusal::DateRange, {}};
  SearchResult result;
  result.report.criteria = c;
  std::vector<REPORTENTRY>& rows = result.report.rows;

  const std::string text = domyencoding(c.searchtext);
  const std::int32_t account = searchaccountnumber(c.accounttext);
  const bool accounton = isaccount(account);
  Sums all, expenses, income;
  const std::int32_t first = std::max(c.startperiod, 1), last = std::min(c.endperiod, kPeriods);
  for (std::int32_t p = first; p <= last; ++p) {
    std::int32_t month = 0, year = 0;
    std::string monthtext;
    getfiscalmonthinfo(p, month, year, monthtext);
    const std::int32_t n = numentriesinperiod(p);
    for (std::int32_t i = 0; i < n; ++i) {
      const auto e = std::as_const(mydf).stuff(getstuffindex(p, i));
      if (!entrymatches(e, c, accounton, account, text)) continue;
      REPORTENTRY r;
      r.theday = e.theday();
      r.thetype = e.thetype();
      r.thecomment = e.thecomment().Get();
      r.checknum = e.checknum().Get();
      r.theaccount = e.theaccount();
      r.theamount = e.theamount();
      r.thetax1 = e.thetax1();
      r.thetax2 = e.thetax2();
      r.themonth = month;
      r.theyear = year;
      r.thejday = getjday(month, r.theday, year);
      all.add(r);
      if (isexpenseaccount(r.theaccount)) expenses.add(r);
      if (isincomeaccount(r.theaccount)) income.add(r);
      rows.push_back(std::move(r));
    }
  }
  orderrows(rows, c.sorttype);

  REPORTENTRY total;
  const Sums sums = c.reporttype == 0 ? Sums{income.amount - expenses.amount, income.tax1 - expenses.tax1,
                                             income.tax2 - expenses.tax2}
                                      : all;
  total.theamount = sums.amount;
  total.thetax1 = sums.tax1;
  total.thetax2 = sums.tax2;
  rows.push_back(std::move(total));
  return result;
}

std::string reportheading(bool shrink) { return embedtaxnames(shrink ? kReportShrunkHeading : kReportHeading); }

std::string getdatestr(std::int32_t month, std::int32_t day, std::int32_t year) {
  const std::string yeartext = std::to_string(year);
  const std::string yy = yeartext.size() > 2 ? yeartext.substr(yeartext.size() - 2) : yeartext;
  const std::string mm = lq::Format(month, "00"), dd = lq::Format(day, "00");
  return ps.DDMMDateFormat() == 0 ? mm + "/" + dd + "/" + yy : dd + "/" + mm + "/" + yy;
}

std::string getreportstring(const REPORTENTRY& r, bool tabs, bool shrink) {
  const std::int64_t amount = shownamount(r);
  if (tabs) {
    if (r.theday == 0)
      return joined(
          {" ", std::string(kReportTotalLabel), " ", " ", " ", getfps(amount), getfps(r.thetax1), getfps(r.thetax2)},
          "\t");
    return joined({getdatestr(r.themonth, r.theday, r.theyear), domydef(r.thecomment), domydef(r.checknum),
                   accountcolumn(r.theaccount), gettypedaccountname(r.theaccount), getfps(amount), getfps(r.thetax1),
                   getfps(r.thetax2)},
                  "\t");
  }
  const std::string money = getfpss(amount, 14) + "  " + getfpss(r.thetax1, 14) + "  " + getfpss(r.thetax2, 14);
  if (r.theday == 0) return padwithspacesafter(kReportTotalLabel, shrink ? 75 : 102) + "   " + money;
  std::string comment = padwithspacesafter(domydef(r.thecomment), 50);
  if (shrink) comment = shrinkcommentto(comment, 23);
  return joined({getdatestr(r.themonth, r.theday, r.theyear), comment, padwithspacesbefore(domydef(r.checknum), 10),
                 accountcolumn(r.theaccount), padwithspacesafter(gettypedaccountname(r.theaccount), 24), money},
                "  ");
}

std::string getreportstopline(const SearchReport& report, std::int32_t line, const std::string& today) {
  const SearchCriteria& c = report.criteria;
  auto pick = [](std::int32_t i, std::initializer_list<const char*> words) -> std::string {
    return i >= 0 && i < static_cast<std::int32_t>(words.size()) ? *(words.begin() + i) : "";
  };
  auto monthtext = [](std::int32_t p) {
    std::int32_t month = 0, year = 0;
    std::string text;
    getfiscalmonthinfo(p, month, year, text);
    return text;
  };
  switch (line) {
    case 1:
      return "Custom Search Report: " + domydef(mydf.compname().Get()) + " " + std::to_string(mydf.fiscalyear().get()) +
             ", Date: " + today;
    case 2:
      return "Search Type: " + pick(c.reporttype, {"All Transactions", "Expense Only", "Income Only"}) +
             ", Date Range: " + monthtext(c.startperiod) + " - " + monthtext(c.endperiod) +
             ", Sort Type: " + pick(c.sorttype, {"Date", "Account#", "PaymentType"});
    case 3: {
      const std::int32_t account = searchaccountnumber(c.accounttext);
      return "Match Acct#: " + (account != 0 ? accountcolumn(account) : std::string("(none)")) +
             ", Match Text: " + (c.searchtext.empty() ? std::string("(none)") : c.searchtext);
    }
    default:
      return "";
  }
}

std::vector<std::string> reportlistrows(const SearchReport& report, bool shrink) {
  std::vector<std::string> lines;
  lines.reserve(report.rows.size());
  for (const REPORTENTRY& r : report.rows) lines.push_back(getreportstring(r, false, shrink));
  return lines;
}

std::vector<std::string> reportfilelines(const SearchReport& report, bool tabs, const std::string& today) {
  std::vector<std::string> lines = {getreportstopline(report, 1, today), getreportstopline(report, 2, today),
                                    getreportstopline(report, 3, today), "", reportheading(false)};
  if (!tabs) lines.emplace_back(kReportDashLine);
  lines.reserve(lines.size() + report.rows.size());
  for (const REPORTENTRY& r : report.rows) lines.push_back(getreportstring(r, tabs, false));
  return lines;
}

std::vector<std::string> reportprintheader(const SearchReport& report, const std::string& today) {
  return {getreportstopline(report, 1, today),
          getreportstopline(report, 2, today),
          getreportstopline(report, 3, today),
          "",
          reportheading(false),
          std::string(kReportDashLine)};
}

std::vector<std::string> reportprintrows(const SearchReport& report) { return reportlistrows(report, false); }

}  // namespace LQM
