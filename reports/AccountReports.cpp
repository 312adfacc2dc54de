/*
 * Sends the accounts list to a file or the printer, and draws an account chart whose geometry has
 * been worked out beforehand. The list's text and the chart's coordinates come from helpers, so
 * the code here only chooses titles, page layout, colours and drawing order.
 */
#include "reports/AccountReports.h"

#include "core/LQM.h"
#include "core/ReportAccountCharts.h"
#include "core/ReportAccounts.h"
#include "core/ReportFiles.h"
#include "core/ReportSearch.h"
#include "core/TextHelpers.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "ui/LQMDrawing.h"
#include "ui/ReportPrinting.h"
#include "ui/WindowControls.h"

namespace LQM {

// A tabs value of 0 selects the save title and any other value the export title; the same value
// also shapes the lines.
void accountssaveas(std::int32_t tabs) {
  savereportfile(tabs == 0 ? kAccountsSaveTitle : kAccountsExportTitle, kAccountsPrompt, accountsfilename(),
                 accountslistinglines(tabs, LQM::todaydatestr()));
}

void accountsprint() {
  printreport("Accounts List", false, [](pf::Graphics& g, const std::function<void()>& nextpage) {
    PagedListing layout;
    layout.font = listingFont();
    layout.size = ps.AccountsListPrintFontSize();
    layout.x = 50;
    // The headings take rows 1, 3 and 4, which leaves row 2 blank, and the accounts start on row
    // 5.
    layout.header = {{getaccountstopline(LQM::todaydatestr()), 1}, {kAccountsHeading, 3}, {kAccountsUnderline, 4}};
    layout.firstrow = 5;
    printpagedlines(g, nextpage, layout, accountslistingrows(0));
  });
}

void drawaccountchart(pf::Graphics& g, const AccountChart& c) {
  const int w = c.width, h = c.height;
  // The chart's fixed colours (black, the bars' green and red, the budgets' blue) are chosen for
  // paper: it lays its own white under them, whatever the desktop's palette gives the window.
  setwhitecolor(g);
  myfillrect(g, 0, 0, w, h);
  setblackcolor(g);
  mydrawrect(g, 0, 0, w, h);
  mydrawrect(g, 2, 2, w - 2, h - 2);
  g.drawLine(2, 20, w - 4, 20);
  // Without chart data only the white ground, the double frame and the rule at 20 appear.
  if (!c.charted) return;

  g.setTextFont("Courier");
  g.setTextSize(12);
  g.setBold(false);
  g.drawString(c.title, 10, 15);
  for (int x : c.columns) g.drawLine(x - 1, h - 4, x + 1, h - 4);

  // Returns to black after each line, so the blue does not carry over into what is drawn next.
  auto blueline = [&g](const ChartLine& l) {
    setbluecolor(g);
    g.drawLine(l.x1, l.y1, l.x2, l.y2);
    setblackcolor(g);
  };
  for (const ChartBar& b : c.bars) {
    g.setForeColor(b.fill);
    myfillrect(g, b.left, b.top, b.right, b.bottom);
    setblackcolor(g);
    mydrawrect(g, b.left, b.top, b.right, b.bottom);
    if (b.budget) blueline(*b.budget);
  }
  // Drawn after the bars, so that no bar covers the zero line; the budget marks go on top of both.
  setblackcolor(g);
  g.drawLine(c.zeroline.x1, c.zeroline.y1, c.zeroline.x2, c.zeroline.y2);
  for (const ChartLine& l : c.budgetmarks) blueline(l);
}

}  // namespace LQM
