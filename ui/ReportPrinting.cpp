#include "ui/ReportPrinting.h"

#include <algorithm>
#include <memory>

#include "core/LQM.h"
#include "platform/Graphics.h"
#include "platform/Printing.h"

namespace LQM {

bool askpagesetup(pf::PageSetup& setup) {
  // A settings text that does not parse (none confirmed yet) leaves the locale's paper.
  setup = pf::PageSetup();
  setup.setSettingsString(pagesettingsstr);
  if (!setup.showDialog()) return false;
  pagesettingsstr = setup.settingsString();
  return true;
}

bool printreport(bool landscape,
                 const std::function<void(pf::Graphics& g, const std::function<void()>& nextpage)>& draw) {
  pf::PageSetup setup;
  if (!askpagesetup(setup)) return false;
  setup.setLandscape(landscape);
  std::unique_ptr<pf::PrinterGraphics> g = pf::showPrintDialog(setup);
  if (!g) return false;
  draw(*g, [&g] { g->nextPage(); });
  return true;
}

void printpagedlines(pf::Graphics& g, const std::function<void()>& nextpage, const PagedListing& layout,
                     const std::vector<std::string>& rows) {
  g.setTextFont(layout.font);
  double size = std::max(1.0, layout.size);
  g.setTextSize(size);
  while (size > 1 && layout.top + (layout.firstrow + 1) * g.textHeight() >= g.height()) g.setTextSize(--size);
  const double h = g.textHeight();

  int page = 1;
  auto pagetop = [&] {
    for (std::size_t k = 0; k < layout.header.size(); ++k) {
      const auto& [text, line] = layout.header[k];
      const bool numbered = static_cast<int>(k) == layout.numberedline;
      g.drawString(numbered ? text + std::to_string(page) : text, layout.x, layout.top + line * h);
    }
  };
  pagetop();
  double y = layout.top + layout.firstrow * h;
  for (const std::string& row : rows) {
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
