#pragma once
// What the two new-document dialogs share: the fiscal year they describe (its verification text,
// its year range and its start) and the document picture in their corner.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Graphics.h"
#include "platform/PopupMenu.h"
#include "platform/TextField.h"

namespace LQM {

inline constexpr std::int32_t kFirstFiscalYear = 1961;
inline constexpr std::int32_t kLastFiscalYear = 2099;
// The message of a year out of that range, naming the field, the year as typed and the years taken:
// 'Error: The year "2100" is out of range: years run from 1961 to 2099. Please fix.'
std::string yearoutofrangemessage(std::string_view yeartext);

// The number the leading decimal digits of a text stand for; 0 when it starts with none. Digits
// beyond what a year can hold do not overflow: the value stops growing at the int32 maximum.
std::int32_t leadingnumber(std::string_view text);
bool isfiscalyearinrange(std::int32_t year);

// "July 2008 - June 2009": the first and last month of the fiscal year that ends in the month of
// pop-up index monthindex (0 January to 11 December) of the year typed as yeartext. The ending
// year is always the text as typed; the starting year is that text read as a number, less one,
// unless the year ends in December.
std::string fiscalyearverifytext(std::int32_t monthindex, std::string_view yeartext);

// Months after January at which a fiscal year ending in month index monthindex starts: 0 for
// December, monthindex + 1 otherwise.
std::int32_t fiscalstartforendingmonth(std::int32_t monthindex);
// The other way round: the pop-up index of the month a fiscal year starting fiscalstart months after
// January ends in (0 gives 11, December; 3, an April start, gives 2, March). A start outside 0 to 11,
// which only a damaged record holds, gives December.
std::int32_t endingmonthforfiscalstart(std::int32_t fiscalstart);

// The double-check both dialogs ask before they write the new document, from what LQM::mydf holds
// now: its company name and the first and last month of its fiscal year.
std::string newbooksquestion();

// The year field and the ending-month pop-up as both dialogs have them: at most four digits; the
// twelve months with January selected until the pop-up's Open chooses December.
void setupyearandmonth(pf::TextField& year, pf::PopupMenu& month);

// The Save step both dialogs begin with: the typed year (its leading digits) must lie in the
// range, else the out-of-range message is shown and false returned with nothing stored;
// otherwise the year and the fiscal start of the ending month go into LQM::mydf.
bool storefiscalyear(std::string_view yeartext, std::int32_t monthindex);

// The document picture with its mask, scaled to fill the drawing surface.
void drawnewbookspicture(pf::Graphics& g);

}  // namespace LQM
