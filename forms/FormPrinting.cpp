/*
 * Hands each blank form to the shared report printer as a callback that draws its pages. Single
 * forms draw one page and ignore the page-break function; the full-year runs call it between pages
 * but not after the last, which would add an empty sheet. The old forms go through a helper that
 * fixes portrait and sets the font first, because their layouts are measured from the surface's
 * current font.
 */
#include "forms/FormPrinting.h"

#include <functional>

#include "core/FormSheets.h"
#include "core/LQM.h"
#include "forms/FormDrawing.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "ui/ReportPrinting.h"

namespace LQM {

namespace {

using NextPage = std::function<void()>;

// The old forms print portrait in the one font their drawers measure themselves by.
void printoldforms(const std::string& report, double size,
                   const std::function<void(pf::Graphics&, const NextPage&)>& draw) {
  printreport(report, false, [&](pf::Graphics& g, const NextPage& nextpage) {
    g.setTextFont(kFormFont);
    g.setTextSize(size);
    draw(g, nextpage);
  });
}

}  // namespace

bool printthetransactionform(bool landscape) {
  printreport("Transactions Entry Form", landscape,
              [&](pf::Graphics& g, const NextPage&) { drawinnertransactionform(g, 0, landscape); });
  return true;
}

bool printtheaccountlistform(bool landscape) {
  printreport("Account List", landscape, [&](pf::Graphics& g, const NextPage&) { drawinneraccountlist(g, landscape); });
  return true;
}

bool printthemileageentryform(bool landscape) {
  printreport("Mileage Entry Form", landscape,
              [&](pf::Graphics& g, const NextPage&) { drawinnermileageform(g, 0, landscape); });
  return true;
}

bool printthefullyearforms(bool landscape, bool mileage) {
  printreport("Full Year Forms", landscape, [&](pf::Graphics& g, const NextPage& nextpage) {
    drawinnercoverpage(g, landscape);
    nextpage();
    drawinneraccountlist(g, landscape);
    nextpage();
    for (std::int32_t p = 1; p <= kPeriods; ++p) {
      drawinnertransactionform(g, p, landscape);
      if (mileage) {
        nextpage();
        drawinnermileageform(g, p, landscape);
      }
      // With mileage each period makes two pages, and the break between them is unconditional;
      // only the one after period 12 is dropped. That gives 2 + 12 x 2 = 26 pages from 25 breaks.
      if (p != kPeriods) nextpage();
      pf::Application::yieldToBackground();
    }
  });
  return true;
}

void printoldinterimform(std::int32_t kind) {
  // Only the title falls back to expense for a kind other than 2; the drawer receives the kind as
  // given.
  printoldforms(kind == 2 ? "Interim Income Entry Form" : "Interim Expense Entry Form", 11,
                [&](pf::Graphics& g, const NextPage&) { drawinterimexpenseincomeform(g, kind, 0); });
}

void printoldfullyearforms() {
  printoldforms("Full Year Interim Expense and Income Entry Forms", 11, [](pf::Graphics& g, const NextPage& nextpage) {
    for (std::int32_t p = 1; p <= kPeriods; ++p) {
      drawinterimexpenseincomeform(g, 1, p);
      nextpage();
      drawinterimexpenseincomeform(g, 2, p);
      if (p != kPeriods) nextpage();
      pf::Application::yieldToBackground();
    }
  });
}

void printoldmileageform() {
  printoldforms("Interim Mileage Form", 12, [](pf::Graphics& g, const NextPage&) { drawOldMileageForm(g); });
}

}  // namespace LQM
