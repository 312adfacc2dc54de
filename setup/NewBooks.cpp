/*
 * Turns a typed ending year and a month pop-up index into the fiscal year of a new document. The
 * same month index, 0 for January, runs through the verification text, the start offset and
 * storefiscalyear, which checks the year before writing to LQM::mydf. newbooksquestion reads its
 * answer back from there, so it has to follow the storing.
 */
#include "setup/NewBooks.h"

#include <limits>

#include "core/Calendar.h"
#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Money.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "platform/Dialogs.h"
#include "ui/ResourceItems.h"

namespace LQM {

// The sum is kept in 64 bits and tested after each digit, so it cannot overflow: "2008x" gives
// 2008, and "9999999999" stops at the int32 maximum on its tenth digit.
std::int32_t leadingnumber(std::string_view text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

bool isfiscalyearinrange(std::int32_t year) { return year >= kFirstFiscalYear && year <= kLastFiscalYear; }

std::string fiscalyearverifytext(std::int32_t monthindex, std::string_view yeartext) {
  const std::int32_t ending = monthindex + 1;
  // Index 11 gives ending 12 and starting 1, so "2009" reads January 2009 - December 2009, with
  // the same year on both sides.
  const std::int32_t starting = ending <= 11 ? ending + 1 : 1;
  const std::string startyear =
      ending == 12 ? std::string(yeartext) : std::to_string(static_cast<std::int64_t>(leadingnumber(yeartext)) - 1);
  // An index outside the pop-up names no month rather than reading past the table.
  auto name = [](std::int32_t m) { return m >= 1 && m <= 12 ? themonths[static_cast<std::size_t>(m)] : std::string(); };
  return name(starting) + " " + startyear + " - " + name(ending) + " " + std::string(yeartext);
}

std::int32_t fiscalstartforendingmonth(std::int32_t monthindex) {
  // March, index 2, gives 3 - 12 = -9 and then 3, an April start; December, index 11, gives 0
  // directly.
  std::int32_t start = monthindex + 1 - 12;
  if (start < 0) start += 12;
  return start;
}

std::int32_t endingmonthforfiscalstart(std::int32_t fiscalstart) {
  if (fiscalstart < 0 || fiscalstart > 11) return 11;
  // Adding 11 steps back one month without going negative: 3 gives 14 % 12 = 2, and 0 gives 11.
  return (fiscalstart + 11) % 12;
}

std::string newbooksquestion() {
  const std::string eol(lq::EndOfLine());
  return "A Quick Double-Check!" + eol + eol + "Company name: " + domydef(mydf.compname().Get()) + eol + eol +
         "Fiscal Year: " + getdstr(1) + " to " + getdstr(12) + eol + eol + "Is this correct?";
}

void setupyearandmonth(pf::TextField& year, pf::PopupMenu& month) {
  year.setLimitText(4);
  // Kept as typed, so a letter among its digits ("2O26") is refused by name, never left out of a year.
  year.setFigure(lq::kWholeFigure);
  // The month names are counted from 1 but the rows from 0, so row 0 is January, as the month
  // index expects.
  for (int m = 1; m <= 12; ++m) month.addRow(themonths[static_cast<std::size_t>(m)]);
  month.setListIndex(0);
}

std::string yearoutofrangemessage(std::string_view yeartext) {
  return lq::rangeMessage("The year", yeartext, "years", kFirstFiscalYear, kLastFiscalYear, false);
}

bool storefiscalyear(std::string_view yeartext, std::int32_t monthindex) {
  // This comes before the number is read, because leadingnumber would take "2O26" as 2 and the
  // user would be told of a range instead of the letter.
  if (const std::optional<std::string> problem = wholefieldproblem("The year", yeartext)) {
    pf::msgBox(*problem);
    return false;
  }
  const std::int32_t year = leadingnumber(yeartext);
  if (!isfiscalyearinrange(year)) {
    pf::msgBox(yearoutofrangemessage(yeartext));
    return false;
  }
  mydf.fiscalyear() = year;
  mydf.fiscalstartoffset() = fiscalstartforendingmonth(monthindex);
  return true;
}

void drawnewbookspicture(pf::Graphics& g) {
  pf::Picture pic = bookdoc85x116();
  if (pic.isNull()) return;
  pic.setMask(bookdoc85x116mask());
  g.drawPicture(pic, 0, 0, static_cast<int>(g.width()), static_cast<int>(g.height()), 0, 0, pic.width(), pic.height());
}

}  // namespace LQM
