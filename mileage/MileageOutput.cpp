/*
 * Turns the mileage listing of one period, or of the whole year, into a saved file or printed
 * pages. Both print routes hand printreport a callback that draws through printmileagepages, one
 * with a single-period range and the other with periods 1 to 12, so a change to the page layout
 * reaches both.
 */
#include "mileage/MileageOutput.h"

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/MileageListing.h"
#include "core/ReportFiles.h"
#include "core/ReportSearch.h"
#include "core/TextHelpers.h"
#include "platform/System.h"
#include "ui/ReportPrinting.h"

namespace LQM {

namespace {
const std::string kYearEndQuestion =
    "You are about to Print (or Preview as a PDF file) a 12-page (one per month) End-of-Year Mileage Report. Do you "
    "wish to continue?";
}  // namespace

void mileagesaveas(std::int32_t tabs, std::int32_t p) {
  const std::string title =
      tabs == 0 ? "Save the (text) Mileage Listing as..." : "Export the (tab-delimited) Mileage Listing as...";
  savereportfile(title, "(Note: See LeafQuill Pro Help for info on the Mileage Dialog.)", mileagefilename(p),
                 mileagelistinglines(tabs, p, LQM::todaydatestr()));
}

void printmileagepages(pf::Graphics& g, const std::function<void()>& nextpage, std::int32_t first, std::int32_t last) {
  // Read once before the loop, so a job that runs past midnight still builds all its periods with
  // one date.
  const std::string today = LQM::todaydatestr();
  for (std::int32_t p = first; p <= last; ++p) {
    // The first period draws on the page already open; a nextpage there too would leave an empty
    // page ahead of it.
    if (p != first) nextpage();
    const MileagePage page = mileagepage(p, today);
    PagedListing layout;
    layout.font = "Courier";
    layout.size = 11;
    layout.x = 50;
    layout.header = page.header;
    layout.firstrow = kMileageFirstRowLine;
    printpagedlines(g, nextpage, layout, page.rows);
  }
}

void mileageprint(std::int32_t p) {
  printreport("Mileage List " + getdstr(p), true,
              [p](pf::Graphics& g, const std::function<void()>& nextpage) { printmileagepages(g, nextpage, p, p); });
}

void domileageprintout() {
  if (!yesnocancel(kYearEndQuestion)) return;
  printreport("Mileage Printout (End-of-Year)", true, [](pf::Graphics& g, const std::function<void()>& nextpage) {
    printmileagepages(g, nextpage, 1, kPeriods);
  });
}

}  // namespace LQM
