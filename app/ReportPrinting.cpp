/*
 * Takes a report from the print dialogs to numbered pages. printreport shows page setup, then the
 * print dialog, and hands the caller's draw function the printer's graphics with a callback that
 * starts the next page. A draw function can pass both on to printpagedlines, which repeats the
 * header on each page.
 */
#include "app/ReportPrinting.h"

#include <algorithm>
#include <memory>

#include "core/LQM.h"
#include "platform/Graphics.h"
#include "platform/Printing.h"

namespace LQM {

bool printreport(bool landscape, const std::function<void(pf::Graphics& g, const std::function<void()>& nextpage)>& draw) {
  pf::PageSetup setup;
  if (!setup.showDialog()) return false;
  // Stored before the print dialog, so the chosen settings stay even when that dialog is
  // cancelled.
  pagesettingsstr = setup.settingsString();
  setup.setLandscape(landscape);
  std::unique_ptr<pf::PrinterGraphics> g = pf::showPrintDialog(setup);
  if (!g) return false;
  draw(*g, [&g] { g->nextPage(); });
  return true;
}

namespace {

std::string withPage(const std::string& text, int page) {
  static const std::string kMark = "{page}";
  // The last mark: a company name in the same line could hold the mark's letters too.
  const auto at = text.rfind(kMark);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + std::to_string(page) + text.substr(at + kMark.size());
}

}  // namespace

void printpagedlines(pf::Graphics& g, const std::function<void()>& nextpage, const PagedListing& layout,
                     const std::vector<std::string>& rows) {
  g.setTextFont(layout.font);
  double size = std::max(1.0, layout.size);
  g.setTextSize(size);
  while (size > 1 && layout.top + (layout.firstrow + 1) * g.textHeight() >= g.height()) g.setTextSize(--size);
  const double h = g.textHeight();

  int page = 1;
  auto pagetop = [&] {
    for (const auto& [text, line] : layout.header) g.drawString(withPage(text, page), layout.x, layout.top + line * h);
  };
  pagetop();
  double y = layout.top + layout.firstrow * h;
  for (const std::string& row : rows) {
    // With top 50, firstrow 2, h 10 and height 100, rows go at 70 and 80; one at 90 would reach
    // 100, so it opens the next page.
    if (y + h >= g.height()) {
      nextpage();
      ++page;
      pagetop();
      y = layout.top + layout.firstrow * h;
    }
    g.drawString(row, layout.x, y);
    y += h;
  }
}

}  // namespace LQM
