// The transaction search: collecting, ordering and totalling the rows, and the report's texts.
#include "core/ReportSearch.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "core/Calendar.h"
#include "core/EntryDialog.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/MacRoman.h"
#include "core/Money.h"
#include "core/ReportListColumns.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

constexpr std::int32_t kSortDate = 0, kSortAccount = 1, kSortPayment = 2;
constexpr std::int32_t kCommentWidth = 50, kShrunkCommentWidth = 23, kPaymentWidth = 10, kAccountNameWidth = 24,
                       kMoneyWidth = 14;
// Where the amount column ends in the text form: where "AMOUNT" ends in the full and the shrunk heading.
constexpr std::size_t kAmountEnd = kReportHeading.find("AMOUNT") + 6;
constexpr std::size_t kShrunkAmountEnd = kReportShrunkHeading.find("AMOUNT") + 6;

// Sums of amount, tax #1 and tax #2.
struct Sums {
  std::int64_t amount = 0, tax1 = 0, tax2 = 0;
  void add(const REPORTENTRY& r) {
    amount += r.theamount;
    tax1 += r.thetax1;
    tax2 += r.thetax2;
  }
};

// The lower-case character lq::Lowercase makes of each MacRoman byte read as UTF-8.
const std::array<std::uint32_t, 256>& loweredmacroman() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b)
      lq::decodeUtf8(lq::Lowercase(lq::fromMacRoman(std::string(1, static_cast<char>(b)))), 0, t[b]);
    return t;
  }();
  return table;
}

// Looks for a text in stored fields with letter case ignored, finding what lq::InStrNoCase finds in
// the fields read as UTF-8. The text is lower-cased once and the stored bytes are compared one
// character each, so no field is copied or lower-cased to be searched.
class NoCaseFinder {
 public:
  // text: valid UTF-8, as domyencoding gives it.
  explicit NoCaseFinder(std::string_view text) {
    const std::string lower = lq::Lowercase(text);
    for (std::size_t i = 0; i < lower.size();) {
      std::uint32_t cp = 0;
      const std::size_t len = lq::decodeUtf8(lower, i, cp);
      needle_.push_back(cp);
      i += len > 0 ? len : 1;
    }
  }
  bool empty() const { return needle_.empty(); }
  bool foundin(std::string_view macroman) const {
    const std::array<std::uint32_t, 256>& lower = loweredmacroman();
    for (std::size_t at = 0; at + needle_.size() <= macroman.size(); ++at) {
      std::size_t k = 0;
      while (k < needle_.size() && lower[static_cast<unsigned char>(macroman[at + k])] == needle_[k]) ++k;
      if (k == needle_.size()) return true;
    }
    return false;
  }

 private:
  std::vector<std::uint32_t> needle_;
};

bool entrymatches(const ONEENTRYConstRef& e, const SearchCriteria& c, bool accounton, std::int32_t account,
                  const NoCaseFinder& text) {
  if (c.reporttype != 0 && e.thetype() != c.reporttype) return false;
  if (accounton && e.theaccount() != account) return false;
  return text.empty() || text.foundin(e.thecomment().BytesView()) || text.foundin(e.checknum().BytesView());
}

// Each row's payment type as its place among the distinct payment types, letter case ignored,
// so that rows are ordered by numbers rather than texts. A year holds few distinct payment
// types: each is lower-cased once.
std::vector<std::int32_t> paymentranks(const std::vector<REPORTENTRY>& rows) {
  std::unordered_map<std::string_view, std::size_t> distinct;  // payment type -> its index in lowered
  std::vector<std::string> lowered;
  std::vector<std::size_t> rowtype(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto [at, added] = distinct.try_emplace(rows[i].checknum, lowered.size());
    if (added) lowered.push_back(lq::Lowercase(domydef(rows[i].checknum)));
    rowtype[i] = at->second;
  }
  std::vector<std::string_view> order(lowered.begin(), lowered.end());
  std::sort(order.begin(), order.end());
  order.erase(std::unique(order.begin(), order.end()), order.end());
  std::vector<std::int32_t> typerank(lowered.size());
  for (std::size_t k = 0; k < lowered.size(); ++k)
    typerank[k] = static_cast<std::int32_t>(std::lower_bound(order.begin(), order.end(), lowered[k]) - order.begin());
  std::vector<std::int32_t> ranks(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) ranks[i] = typerank[rowtype[i]];
  return ranks;
}

// The places of keys in ascending order, equal keys in the order given: a radix sort eight bits
// at a time from the lowest, passing over the bits in which no two keys differ.
std::vector<std::size_t> stableorder(const std::vector<std::uint64_t>& keys) {
  const std::size_t n = keys.size();
  std::vector<std::size_t> order(n), next(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  for (int shift = 0; shift < 64; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (std::uint64_t k : keys) ++start[((k >> shift) & 0xFF) + 1];
    if (std::find(start.begin(), start.end(), n) != start.end()) continue;
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (std::size_t i : order) next[start[(keys[i] >> shift) & 0xFF]++] = i;
    order.swap(next);
  }
  return order;
}

// Orders rows by the first key, equal first keys by the second key, equal pairs in collection
// order. The keys are worked out once per row, so a year of entries sorts at once.
void orderrows(std::vector<REPORTENTRY>& rows, std::int32_t sorttype) {
  if (sorttype < kSortDate || sorttype > kSortPayment || rows.size() < 2) return;
  const std::vector<std::int32_t> ranks = sorttype == kSortPayment ? paymentranks(rows) : std::vector<std::int32_t>();
  // Both keys in one number that orders as the pair does: the sign bit turned over puts negative
  // values first.
  auto key = [](std::int32_t first, std::int32_t second) {
    auto ordered = [](std::int32_t v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; };
    return std::uint64_t{ordered(first)} << 32 | ordered(second);
  };
  std::vector<std::uint64_t> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const REPORTENTRY& r = rows[i];
    keys[i] = sorttype == kSortDate      ? key(r.thejday, r.theaccount)
              : sorttype == kSortAccount ? key(r.theaccount, r.thejday)
                                         : key(ranks[i], r.thejday);
  }
  if (std::is_sorted(keys.begin(), keys.end())) return;
  std::vector<REPORTENTRY> ordered;
  ordered.reserve(rows.capacity());  // room kept for the total row
  for (std::size_t i : stableorder(keys)) ordered.push_back(std::move(rows[i]));
  rows = std::move(ordered);
}

std::string accountcolumn(std::int32_t account) { return lq::Format(account, "000"); }

// Two digits as the mask "00" gives them.
void appendtwodigits(std::string& out, std::int32_t n) {
  if (n < 0 || n > 99) {
    out += lq::Format(n, "00");
    return;
  }
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

// "MM/DD/YY", or "DD/MM/YY" day first; the year's last two digits.
void appenddate(std::string& out, std::int32_t month, std::int32_t day, std::int32_t year, bool dayfirst) {
  appendtwodigits(out, dayfirst ? day : month);
  out += '/';
  appendtwodigits(out, dayfirst ? month : day);
  out += '/';
  const std::string yeartext = std::to_string(year);
  out.append(yeartext.size() > 2 ? std::string_view(yeartext).substr(yeartext.size() - 2) : yeartext);
}

// Builds a report's lines. What every line of an account repeats, its number and typed name, is
// worked out once for each account of the chart.
class ReportLineWriter {
 public:
  ReportLineWriter() : gross_(mydf.showgrossflag() == 1), dayfirst_(ps.DDMMDateFormat() != 0) {}

  // The total row's line when total, else an entry's.
  std::string line(const REPORTENTRY& r, bool tabs, bool shrink, bool total) {
    // The amount column: with both taxes when the document shows gross amounts.
    const std::int64_t amount = gross_ ? r.theamount + r.thetax1 + r.thetax2 : r.theamount;
    std::string out;
    out.reserve(160);
    if (tabs) {
      if (total) {
        out += " \t";
        out += kReportTotalLabel;
        out += "\t \t \t \t";
      } else {
        appenddate(out, r.themonth, r.theday, r.theyear, dayfirst_);
        out += '\t';
        out += r.thecomment;
        out += '\t';
        out += r.checknum;
        out += '\t';
        out += account(r.theaccount).tabbed;
      }
      appendfpss(out, amount, 0);
      out += '\t';
      appendfpss(out, r.thetax1, 0);
      out += '\t';
      appendfpss(out, r.thetax2, 0);
      return out;
    }
    if (total) {
      out += kReportTotalLabel;
    } else {
      appenddate(out, r.themonth, r.theday, r.theyear, dayfirst_);
      out += "  ";
      if (shrink) {
        // The comment blank-padded to its full width, then cut to its first characters and "..".
        appendpaddedafter(out, firstchars(r.thecomment, kShrunkCommentWidth - 2), kShrunkCommentWidth - 2);
        out += "..";
      } else {
        appendpaddedafter(out, r.thecomment, kCommentWidth);
      }
      out += "  ";
      appendpaddedbefore(out, r.checknum, kPaymentWidth);
      out += "  ";
      out += account(r.theaccount).padded;
    }
    // The money columns end where the heading's do. Each figure takes the blanks in front of it but
    // one where it is wider than its column (the total row's amount all the blanks after its label),
    // and one wider still shows TOO LARGE, so that no row's figures stand out of line.
    const std::size_t amountend = shrink ? kShrunkAmountEnd : kAmountEnd, at = charcount(out);
    appendMoneyColumn(out, amount, static_cast<std::int32_t>(amountend > at ? amountend - at : 0));
    out += ' ';
    appendMoneyColumn(out, r.thetax1, 1 + kMoneyWidth);
    out += ' ';
    appendMoneyColumn(out, r.thetax2, 1 + kMoneyWidth);
    return out;
  }

 private:
  // The account's columns with what separates them from their neighbours: number and typed name
  // with the tabs around them, or lined up under the heading with the blanks after them.
  struct Account {
    bool ready = false;
    std::string tabbed, padded;
  };

  const Account& account(std::int32_t n) {
    const bool charted = n >= 0 && n < kChartRows;
    Account& a = charted ? accounts_[static_cast<std::size_t>(n)] : other_;
    if (!a.ready) {
      const std::string column = accountcolumn(n), name = gettypedaccountname(n);
      a.tabbed = column + '\t' + name + '\t';
      a.padded = column + "  ";
      appendpaddedafter(a.padded, name, kAccountNameWidth);
      a.padded += ' ';  // the amount column takes the other blank of the two before it
      a.ready = charted;
    }
    return a;
  }

  bool gross_, dayfirst_;
  std::array<Account, kChartRows> accounts_;
  Account other_;  // an account outside the chart, as a damaged entry may hold
};

std::vector<std::string> rowlines(const SearchReport& report, bool tabs, bool shrink,
                                  std::vector<std::string> lines = {}) {
  ReportLineWriter writer;
  lines.reserve(lines.size() + report.rows.size());
  // The total row is the last; a damaged entry may hold the day 0 that marks it elsewhere.
  for (const REPORTENTRY& r : report.rows) lines.push_back(writer.line(r, tabs, shrink, &r == &report.rows.back()));
  return lines;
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

std::int32_t searchaccountnumber(std::string_view accounttext) { return wholenumberfield(accounttext).value_or(0); }

SearchResult searchentries(const SearchCriteria& c) {
  if (c.endperiod < c.startperiod) return {SearchRefusal::DateRange, {}, {}};
  if (auto problem = wholefieldproblem(kAccountFieldName, c.accounttext))
    return {SearchRefusal::Account, {}, std::move(*problem)};
  SearchResult result;
  result.report.criteria = c;
  std::vector<REPORTENTRY>& rows = result.report.rows;

  const NoCaseFinder text(domyencoding(c.searchtext));
  const std::int32_t account = searchaccountnumber(c.accounttext);
  const bool accounton = isaccount(account);
  Sums all, expenses, income;
  const std::int32_t first = std::max(c.startperiod, 1), last = std::min(c.endperiod, kPeriods);
  std::size_t most = 1;  // the total row
  for (std::int32_t p = first; p <= last; ++p) most += static_cast<std::size_t>(std::max(numentriesinperiod(p), 0));
  rows.reserve(most);
  for (std::int32_t p = first; p <= last; ++p) {
    std::int32_t month = 0, year = 0;
    std::string monthtext;
    getfiscalmonthinfo(p, month, year, monthtext);
    const std::int32_t n = numentriesinperiod(p);
    for (std::int32_t i = 0; i < n; ++i) {
      const auto e = std::as_const(mydf).stuff(getstuffindex(p, i));
      if (!entrymatches(e, c, accounton, account, text)) continue;
      REPORTENTRY& r = rows.emplace_back();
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
  std::string out;
  appenddate(out, month, day, year, ps.DDMMDateFormat() != 0);
  return out;
}

std::string todaydatestr() {
  const lq::DateTime today = lq::host().now();
  return getdatestr(today.month, today.day, today.year);
}

std::string getreportstring(const REPORTENTRY& r, bool tabs, bool shrink) {
  return ReportLineWriter().line(r, tabs, shrink, r.theday == 0);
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
    default: return "";
  }
}

std::vector<ListRowColumn> reportlistcolumns(bool shrink) {
  // As ReportLineWriter lays a row out: the date, the comment, the payment type, the account's
  // number and its typed name, then the figures, each ending where its heading ends.
  const std::int32_t comment = shrink ? kShrunkCommentWidth : kCommentWidth;
  const std::int32_t account = 10 + comment + 2 + kPaymentWidth + 2;
  const std::int32_t name = account + 3 + 2, amount = name + kAccountNameWidth;
  const auto amountend = static_cast<std::int32_t>(shrink ? kShrunkAmountEnd : kAmountEnd);
  const auto trimmed = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
  };
  return {{"DATE", 0, 8},
          {shrink ? "COMMENT(SHRUNKEN)" : "COMMENT/DESCRIPTION", 10, comment},
          {"PAYMENTTYPE", 10 + comment + 2, kPaymentWidth},
          {"ACCOUNT#", account, 3},
          {"TYPE/NAME", name, kAccountNameWidth},
          {"AMOUNT", amount, amountend - amount},
          {trimmed(embedtaxnames("XXX:T1")), amountend, 1 + 1 + kMoneyWidth},
          {trimmed(embedtaxnames("YYY:T2")), amountend + 2 + kMoneyWidth, 0}};
}

std::vector<std::string> reportlistrows(const SearchReport& report, bool shrink) {
  return rowlines(report, false, shrink);
}

std::vector<std::string> reportfilelines(const SearchReport& report, bool tabs, const std::string& today) {
  std::vector<std::string> lines = {getreportstopline(report, 1, today), getreportstopline(report, 2, today),
                                    getreportstopline(report, 3, today), "", reportheading(false)};
  if (!tabs) lines.emplace_back(kReportDashLine);
  return rowlines(report, tabs, false, std::move(lines));
}

std::vector<std::string> reportprintheader(const SearchReport& report, const std::string& today) {
  return {getreportstopline(report, 1, today),
          getreportstopline(report, 2, today),
          getreportstopline(report, 3, today),
          "",
          reportheading(false),
          std::string(kReportDashLine)};
}

std::vector<std::string> reportPrintLaterHeader() { return {reportheading(false), std::string(kReportDashLine)}; }

std::vector<std::string> reportprintrows(const SearchReport& report) { return reportlistrows(report, false); }

}  // namespace LQM
