#pragma once
// The running-totals panel under the main list and the month banner above it. Both hold no data:
// each paint reads the open document and the module state as they are at that moment.
//
// The panel shows three lines of fixed-width text in a framed box: in mode 0 (LQM::ontheflytype)
// this month's and the year-to-date subtotals and distances, in mode 1 how many expense and
// income entries carry a check mark and their amounts, this month and over all months. Sums are
// whole, beyond the int32 range too; one too wide for its column even with one blank more shows
// kTooLargeMark (core/Money.h) instead, so the columns stay under their headings.
#include <array>
#include <cstdint>
#include <string>

namespace pf {
class Graphics;
}

namespace LQM {

// The panel's heading and its two value lines for the current mode; all empty with no document
// open or a mode other than 0 and 1.
std::array<std::string, 3> ontheflylines();

// The width the panel needs to show its lines and rules whole, in screen pixels.
int ontheflywidth();

// The whole panel, or nothing with no document open.
void drawonthefly(pf::Graphics& g);
// "March 2009 - Monthly Transactions" in bold black on the current period's colour, or nothing
// with no document open.
void drawbigmonth(pf::Graphics& g);

}  // namespace LQM
