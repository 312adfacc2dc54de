#pragma once
// The accounts listing's file and print-out, and the drawing of the accounts window's bar charts.
#include <cstdint>

namespace pf {
class Graphics;
}

namespace LQM {

struct AccountChart;

// Asks for a text file and writes the listing of LQM::adperiod: aligned (tabs 0) or
// tab-delimited. Cancel writes nothing; the open document's own file and a failed write beep.
void accountssaveas(std::int32_t tabs);
// Prints the aligned listing, portrait, in the preferences' fixed-width font at the accounts
// print size, the top line, heading and underline repeated on every page.
void accountsprint();

// Draws a chart worked out by accountchart on a white ground of its own, whatever the window's
// palette: the frame, title and ticks in black, the bars filled in their colour and outlined in
// black, budget marks in blue and the zero line in black. The pen is black afterwards.
void drawaccountchart(pf::Graphics& g, const AccountChart& c);

}  // namespace LQM
