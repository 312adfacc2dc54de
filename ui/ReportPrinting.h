#pragma once
// The print road every print-out shares: the page setup, which starts where the user's last
// confirmed one left off, the print dialog, and a paged listing of text lines under a header block.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Printing.h"

namespace pf {
class Graphics;
}  // namespace pf

namespace LQM {

// Shows the page-setup dialog on setup, which first becomes the last setup the user confirmed in
// this run (kept in pagesettingsstr) or, before any, the locale's paper in portrait; in the
// orientation given, where a print-out has one of its own. True when the user confirms: setup then
// holds the choice and pagesettingsstr keeps it for the next page setup.
bool askPageSetup(pf::PageSetup& setup, std::optional<bool> landscape = std::nullopt);

// The print job of a print-out called report ("Monthly List March 2009"): named after the open
// document (its file name without the document type's extension) and the report, and printed to a
// file in the document's folder; with no document open, named after the report alone.
pf::PrintJob printjob(const std::string& report);

// The page setup (askPageSetup; Cancel prints nothing), the orientation set, then the print
// dialog for printjob(report) (Cancel prints nothing) and draw(g, nextpage) on the job's surface.
// True when a job was printed. A print to a file reaches its file only whole: a name the writer
// refuses (a pipe, socket, device, folder, a link it does not follow) ends it before a page is
// drawn, and a drawing that throws, pages that cannot be finished or a write that fails leave the
// file at the name as it was; each beeps and says so ("The print-out ... was not written: why."),
// and gives false. A job none of whose pages was asked for is said the same way, and so is a
// printer that fails the job at its end ("The print-out "name" was not printed: why.").
// A job that takes a while shows its pages counted (pf::Progress); the user's Cancel there ends it
// between two pages with nothing written, and gives false.
bool printreport(const std::string& report, bool landscape,
                 const std::function<void(pf::Graphics& g, const std::function<void()>& nextpage)>& draw);

// Where a listing's lines go on its pages: every line starts at x; with h the line height of the
// size the rows print at, header line k is drawn at top + k*h and the rows from top + firstrow*h down.
struct PagedListing {
  std::string font;
  double size = 12;
  double x = 50;
  double top = 0;
  std::vector<std::pair<std::string, int>> header;  // text, line number
  int numberedline = -1;  // the line (index into the page's header) that ends with the page number; -1 for none
  int firstrow = 5;

  // The pages after the first, when they carry a header block of their own instead.
  struct Block {
    double top = 0;
    std::vector<std::pair<std::string, int>> header;
    int firstrow = 0;
  };
  std::optional<Block> later;
};

// Draws the rows in order: a row is drawn at y only when y + h is less than the page height,
// otherwise a new page begins with the header block again (the later pages' block when there is
// one). A font too large for one row below the header is brought down until one fits, so every
// page holds at least one row. Rows that would run past the page's right edge are all drawn in the
// one size the widest of them needs, so their columns stay aligned from row to row and page to
// page; the header's lines take that size too, or a smaller one where a line alone needs it
// (drawFittedText). Every line, the header's included, is spaced by the line height of the size the
// rows print at, so that a listing brought down to fit takes the pages it needs at that size.
// Within printreport, the listing tells the print's progress how many pages it takes.
void printpagedlines(pf::Graphics& g, const std::function<void()>& nextpage, const PagedListing& layout,
                     const std::vector<std::string>& rows);

}  // namespace LQM
