// The text of an entry row and of an exchange line, and the document side of the main list.
#include <algorithm>
#include <utility>

#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/Money.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

// An exchange line is cut at tabs and read line by line, so a tab or line break inside a text
// field would split the entry: each becomes a blank.
std::string withoutbreaks(std::string s) {
  std::replace_if(
      s.begin(), s.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return s;
}
// A comment or payment type: an empty one is written as one blank, as the exchange file has always
// had it; the import takes a field of one blank back as empty.
std::string exchangefieldtext(const std::string& s) { return s.empty() ? std::string(" ") : withoutbreaks(s); }

// Slots of the current period that hold used rows, whatever numentries claims.
std::int32_t usedrows() { return std::clamp(numentries, 0, lq::record::bdf::kSlotsPerPeriod); }

}  // namespace

std::string getstufftextline(const BigDataFork& df, std::int32_t p, std::int32_t i, bool tabs, bool withtype,
                             bool shrink) {
  const auto e = df.stuff(getstuffindex(p, i));
  const std::int32_t account = e.theaccount();
  std::string day = lq::Format(e.theday(), "00");
  std::string acct = lq::Format(account, "000");
  if (withtype) acct += isexpenseaccount(account) ? "-E" : "-I";
  // An account number outside the chart (a damaged entry) has no name rather than no row.
  std::string name = account >= 0 && account < kChartRows ? df.acctnames(account).Get() : std::string();
  std::string comment = domydef(e.thecomment().Get());
  std::string payment = domydef(e.checknum().Get());
  const std::int32_t tax1 = e.thetax1(), tax2 = e.thetax2();

  if (tabs) {
    // The exchange line always carries the net amount, so an imported line counts its taxes once.
    const std::string fields[] = {day,
                                  exchangefieldtext(comment),
                                  exchangefieldtext(payment),
                                  acct,
                                  withoutbreaks(name),
                                  getfps(e.theamount()),
                                  getfps(tax1),
                                  getfps(tax2)};
    std::string line = fields[0];
    for (std::size_t k = 1; k < std::size(fields); ++k) line += "\t" + fields[k];
    return line;
  }
  // The list row: built in place, a month's rows being built at once.
  // The gross amount of a damaged entry may lie beyond the int32 range; it shows whole.
  std::int64_t amount = e.theamount();
  if (df.showgrossflag() == 1) amount += std::int64_t{tax1} + tax2;
  std::string line;
  line.reserve(160);
  line += day;
  line += "  ";
  if (shrink)
    line += shrinkcommentto(padwithspacesafter(comment, 50), 23);
  else
    appendpaddedafter(line, comment, 50);
  line += "  ";
  appendpaddedbefore(line, payment, 10);
  line += "  ";
  line += acct;
  line += "  ";
  appendpaddedafter(line, name, 21);
  for (const std::int64_t money : {amount, std::int64_t{tax1}, std::int64_t{tax2}}) {
    line += "  ";
    appendfpss(line, money, 14);
  }
  return line;
}

std::string embedtaxnames(std::string_view s) {
  std::string out(s);
  const std::pair<const char*, std::string> marks[] = {
      {"XXX", padwithspacesbefore(domydef(mydf.thetax1name().Get()), 3)},
      {"YYY", padwithspacesbefore(domydef(mydf.thetax2name().Get()), 3)},
  };
  for (const auto& [mark, name] : marks) {
    std::size_t at = out.find(mark);
    if (at != std::string::npos) out.replace(at, 3, name);
  }
  return out;
}

std::string monthlylistheading() {
  return embedtaxnames(ps.ShrinkMonthlyComments() == 1 ? kShrunkHeading : kLongHeading);
}

std::vector<ListRowColumn> monthlylistcolumns() {
  // As getstufftextline lays a row out: two blanks between columns.
  const bool shrink = ps.ShrinkMonthlyComments() == 1;
  const auto trimmed = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
  };
  const std::pair<std::string, std::int32_t> widths[] = {
      {"DAY", 2},
      {shrink ? "COMMENT(SHRUNKEN)" : "COMMENT/DESCRIPTION", shrink ? 23 : 50},
      {"PAYMENTTYPE", 10},
      {"ACCOUNT#/TYPE", 5},
      {"NAME", 21},
      {"AMOUNT", 14},
      {trimmed(embedtaxnames("XXX:T1")), 14},
      {trimmed(embedtaxnames("YYY:T2")), 0}};
  std::vector<ListRowColumn> columns;
  std::int32_t at = 0;
  for (const auto& [name, width] : widths) {
    columns.push_back({name, at, width});
    at += width + 2;
  }
  return columns;
}

std::vector<MonthlyListRow> monthlylistrows() {
  std::vector<MonthlyListRow> rows;
  const std::int32_t n = usedrows();
  rows.reserve(static_cast<std::size_t>(n));
  const bool shrink = ps.ShrinkMonthlyComments() == 1;
  for (std::int32_t r = 0; r < n; ++r)
    rows.push_back({getstufftextline(mydf, period, r, false, true, shrink),
                    std::as_const(mydf).stuff(getstuffindex(period, r)).checkmarkflag() == 1});
  return rows;
}

bool isusedrow(std::int32_t row) { return period >= 1 && period <= kPeriods && row >= 0 && row < usedrows(); }

std::int32_t getnumcheckedinperiod(std::int32_t p) {
  std::int32_t n = 0;
  for (std::int32_t r = 0; r < usedrows(); ++r)
    if (std::as_const(mydf).stuff(getstuffindex(p, r)).checkmarkflag() == 1) ++n;
  return n;
}

ItemButtonStates itembuttonstates(bool rowselected) {
  const bool room = numentries < lq::record::bdf::kSlotsPerPeriod;
  ItemButtonStates s;
  s.newitem = room;
  s.deleteitem = rowselected;
  s.modifyitem = rowselected;
  s.duplicateitem = rowselected && room;
  s.recur = rowselected && period != kPeriods;
  return s;
}

bool clearcheckmarksenabled() { return getnumcheckedinperiod(period) != 0; }

bool setrowcheckmark(std::int32_t r, bool checked) {
  if (r < 0 || r >= usedrows()) return false;
  if (refusereadonly()) return false;
  const std::int32_t element = getstuffindex(period, r);
  const std::uint8_t flag = checked ? 1 : 0;
  mydf.stuff(element).checkmarkflag() = flag;
  pendingcheckmarks.emplace_back(element, flag);
  theboxmodflag = true;
  return true;
}

}  // namespace LQM
