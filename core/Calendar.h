#pragma once
// The fiscal calendar: fiscal periods to calendar months, day numbers for comparing dates, the
// period a document opens at, and the refresh after the current period changed.
//
// A document holds one fiscal year of twelve periods. With s months of offset from January
// and fiscal year Y (the calendar year of period 12), period p lies in calendar month p + s
// (less 12 above 12), in year Y - 1 when s > 0 and p <= 12 - s, else in Y.
#include <cstdint>
#include <string>

class BigDataFork;

namespace LQM {

// 1 for a leap year, else 0 (the first index of LQM::daytable).
std::int32_t isleap(std::int32_t year);
// Day within the year: day plus the days of the months before month.
std::int32_t dayofyear(std::int32_t year, std::int32_t month, std::int32_t day);
// Day number: 1 January 1960 = 1 up to 31 December 2100 = 51500; 0 for a year outside those, or
// for a day outside 1 to 31 (a damaged entry's).
std::int32_t getjday(std::int32_t month, std::int32_t day, std::int32_t year);
// Days of a calendar month in a year; 0 for a month outside 1-12.
std::int32_t daysinmonth(std::int32_t month, std::int32_t year);

// Today's local date from the host's clock, as numbers and as decimal texts.
void getnow(std::int32_t& month, std::int32_t& day, std::int32_t& year, std::string& monthtext, std::string& daytext,
            std::string& yeartext);

// Calendar month and year of period p for a fiscal year, and the same for the open document.
void fiscalmonthof(std::int32_t p, std::int32_t startoffset, std::int32_t fiscalyear, std::int32_t& month,
                   std::int32_t& year);
void getfiscalmonthinfo(std::int32_t p, std::int32_t& month, std::int32_t& year, std::string& text);
// "March 2010": the month name of p and its year, in the open document or in df.
std::string getdstr(std::int32_t p);
std::string getdstr(const BigDataFork& df, std::int32_t p);
// Whether day exists in p's calendar month, and how many days that month has.
bool isdayvalid(std::int32_t p, std::int32_t day);
std::int32_t getnumdaysinperiod(std::int32_t p);

// Sets the first and last day of the open document's fiscal year (LQM::gfystart*, gfyend*).
void figurefiscaldates();
// Chooses the period a just-opened document shows: today's period, clamped to the fiscal year,
// or the last saved period when the preferences ask for it. Then checks it in the Month menu.
void settheperiod();
// The main window's title for the open document (or the bare product name) and its banner.
void setwindowtitle();
std::string windowtitle();
// Everything that depends on the current period, after LQM::period changed: entry count,
// year-to-date totals, list, title, Month menu, click sound (when sound) and month arrows.
void doperiodchange(bool sound);
// Only the entry count, totals and list of the current period.
void getnewmonth();

}  // namespace LQM
