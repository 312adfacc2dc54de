#include "ui/ReportPrinting.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>

#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "platform/Graphics.h"
#include "platform/Printing.h"
#include "platform/Progress.h"
#include "ui/LQMDrawing.h"

namespace LQM {

namespace {

// The user cancelled the print under way: thrown from between its pages, caught by printreport.
struct PrintCancelled {};

// The progress of the print under way, which a paged listing tells how many pages it takes and
// keeps going while it measures its rows; nullptr when nothing prints.
pf::Progress* printing = nullptr;

void keepPrinting(std::size_t done, std::size_t of) {
  if (printing && !printing->keepUp(static_cast<int>(done), static_cast<int>(of))) throw PrintCancelled{};
}

// The print under way while it lives.
struct Printing {
  explicit Printing(pf::Progress& progress) { printing = &progress; }
  ~Printing() { printing = nullptr; }
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;
};

}  // namespace

bool askPageSetup(pf::PageSetup& setup, std::optional<bool> landscape) {
  // A settings text that does not parse (none confirmed yet) leaves the locale's paper.
  setup = pf::PageSetup();
  setup.setSettingsString(pagesettingsstr);
  if (landscape) setup.setLandscape(*landscape);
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
  // The page setup shows the orientation the print-out has, which is the print-out's own.
  if (!askPageSetup(setup, landscape)) return false;
  setup.setLandscape(landscape);
  const pf::PrintJob job = printjob(report);
  std::unique_ptr<pf::PrinterGraphics> g = pf::showPrintDialog(setup, job);
  if (!g) return false;
  const auto notwritten = [&g, &job](const std::string& why) {
    lq::host().beep();
    if (g->outputFile().empty()) {
      lq::host().messageBox("The print-out \"" + job.name + "\" was not printed: " + why + ".");
    } else {
      lq::host().messageBox("The print-out \"" + g->outputFile() + "\" was not written: " + why + ".");
    }
    return false;
  };
  // The name is looked at as the writer will look at it before a page is drawn: a pipe, a device or
  // a link that is not followed there ends the print at once, with nothing opened at the name.
  if (lq::WriteFailure refused; !g->outputFile().empty() && !lq::lookUpWriteTarget(g->outputFile(), &refused)) {
    g->abort(refused.what);
    return notwritten(writeFailureReason(refused));
  }
  pf::Progress progress(job.name);
  try {
    const Printing under(progress);
    draw(*g, [&g, &progress] {
      g->nextPage();
      if (!progress.step(g->pageNumber())) throw PrintCancelled{};
    });
  } catch (const PrintCancelled&) {
    g->abort();
    return false;
  } catch (const std::bad_alloc&) {
    g->abort("out of memory");
    return notwritten("there was not enough memory to draw its pages, and the pages drawn were let go");
  } catch (const std::exception& e) {
    g->abort(e.what());
    return notwritten(std::string("drawing its pages failed (") + e.what() + ")");
  }
  if (const std::optional<pf::PrintFailure> failure = g->finish())
    return notwritten(failure->write ? writeFailureReason(*failure->write) : failure->drawing);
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
  g.setTextSize(
      fittingTextSize(g, rows, g.width() - layout.x, [&rows](std::size_t done) { keepPrinting(done, rows.size()); }));
  // Where that is the size asked for, every row was measured whole in it and fits: each is drawn
  // as it is, without measuring it again (a year's search report has thousands).
  const bool allfit = g.textSize() == asked;
  // The lines are spaced for the size they print at: a listing brought down to fit the width takes
  // the pages it needs at that size, not the paper of the size asked for with small text on it.
  const double h = g.textHeight();
  if (printing) {
    // The pages the rows take, counted as the loop below breaks them.
    int pages = 1;
    double y = first.top + first.firstrow * h;
    for (std::size_t i = 0; i < rows.size(); ++i, y += h)
      if (y + h >= g.height()) ++pages, y = later.top + later.firstrow * h;
    printing->setTotal(pages);
  }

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
