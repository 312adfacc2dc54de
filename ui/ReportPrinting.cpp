#include "ui/ReportPrinting.h"

#include <algorithm>
#include <memory>

#include "core/FileUtil.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "platform/Graphics.h"
#include "platform/Printing.h"
#include "ui/LQMDrawing.h"

namespace LQM {

bool askPageSetup(pf::PageSetup& setup) {
  // A settings text that does not parse (none confirmed yet) leaves the locale's paper.
  setup = pf::PageSetup();
  setup.setSettingsString(pagesettingsstr);
  if (!setup.showDialog()) return false;
  pagesettingsstr = setup.settingsString();
  return true;
}

pf::PrintJob printjob(const std::string& report) {
  if (docflag == 0 || thedocfolderitem.empty()) return {report, ""};
  return {documentStem() + " " + report, lq::parentFolder(thedocfolderitem)};
}

bool printreport(const std::string& report, bool landscape,
                 const std::function<void(pf::Graphics& g, const std::function<void()>& nextpage)>& draw) {
  pf::PageSetup setup;
  if (!askPageSetup(setup)) return false;
  setup.setLandscape(landscape);
  std::unique_ptr<pf::PrinterGraphics> g = pf::showPrintDialog(setup, printjob(report));
  if (!g) return false;
  draw(*g, [&g] { g->nextPage(); });
  if (const std::optional<lq::WriteFailure> failure = g->finish()) {
    lq::host().beep();
    lq::host().messageBox("The print-out \"" + g->outputFile() +
                          "\" cannot be written: " + writeFailureReason(*failure) + ".");
    return false;
  }
  return true;
}

void printpagedlines(pf::Graphics& g, const std::function<void()>& nextpage, const PagedListing& layout,
                     const std::vector<std::string>& rows) {
  const PagedListing::Block first{layout.top, layout.header, layout.firstrow};
  const PagedListing::Block& later = layout.later ? *layout.later : first;
  g.setTextFont(layout.font);
  double size = std::max(1.0, layout.size);
  g.setTextSize(size);
  auto toolarge = [&](const PagedListing::Block& b) { return b.top + (b.firstrow + 1) * g.textHeight() >= g.height(); };
  while (size > 1 && (toolarge(first) || toolarge(later))) g.setTextSize(--size);
  // Every row in the one size its widest row needs, so that the columns stay aligned from row to
  // row; the header's lines take it too, or a smaller one where a line needs it alone.
  const double asked = g.textSize();
  g.setTextSize(fittingTextSize(g, rows, g.width() - layout.x));
  // Where that is the size asked for, every row was measured whole in it and fits: each is drawn
  // as it is, without measuring it again (a year's search report has thousands).
  const bool allfit = g.textSize() == asked;
  // The lines are spaced for the size they print at: a listing brought down to fit the width takes
  // the pages it needs at that size, not the paper of the size asked for with small text on it.
  const double h = g.textHeight();

  int page = 1;
  auto pagetop = [&](const PagedListing::Block& b) {
    for (std::size_t k = 0; k < b.header.size(); ++k) {
      const auto& [text, line] = b.header[k];
      const bool numbered = static_cast<int>(k) == layout.numberedline;
      drawFittedText(g, numbered ? text + std::to_string(page) : text, layout.x, b.top + line * h);
    }
    return b.top + b.firstrow * h;
  };
  double y = pagetop(first);
  for (const std::string& row : rows) {
    if (y + h >= g.height()) {
      nextpage();
      ++page;
      y = pagetop(later);
    }
    if (allfit) {
      g.drawString(row, layout.x, y);
    } else {
      drawFittedText(g, row, layout.x, y);
    }
    y += h;
  }
}

}  // namespace LQM
