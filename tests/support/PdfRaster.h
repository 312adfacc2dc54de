#pragma once
// A page of a printed PDF as grey pixels, rendered by poppler's pdftoppm at 72 dpi so that one
// pixel is one point of the paper (or a part of it, finer), for tests that look at the lines and
// pictures of a print-out.
// Positions given to it are points of the printable area, whose corner lies margin points into the
// paper on every side.
#include <string>
#include <vector>

namespace pdftest {

struct Raster {
  int width = 0, height = 0;  // of the paper, in pixels
  double margin = 0;
  std::vector<unsigned char> px;  // 0 black .. 255 white, row by row
  // Of a raster of part of the page (rasteredArea): pixels per point, and the paper's pixel at the
  // raster's top left corner.
  double scale = 1;
  int left = 0, top = 0;

  // Whether the paper's pixel (x, y) is dark; false off the paper.
  bool dark(int x, int y) const;
  // The dark runs met going down the column at x from y0 to y1, or across the row at y from x0 to
  // x1.
  int runsdown(double x, double y0, double y1) const;
  int runsacross(double y, double x0, double x1) const;
  // How many pixels lying wholly outside the printable area are not white.
  int inkedoutside() const;
  // Whether some row of pixels lying wholly between y0 and y1 has no dark pixel from x0 to x1: what
  // is printed above it and what below it do not touch.
  bool clearrowbetween(double y0, double y1, double x0, double x1) const;
};

// Page page (1 for the first) of the PDF; an empty raster when it cannot be rendered.
Raster rastered(const std::string& pdf, int page, double margin);
// Every page of the PDF in order, rendered by one run of pdftoppm: a test that looks at many pages
// starts one process rather than one a page. Empty when the PDF cannot be rendered.
std::vector<Raster> rasteredPages(const std::string& pdf, double margin);
// Only the area of w x h points at (x, y) of the printable area, at scale pixels per point, for a
// close look at a small part of the page.
Raster rasteredArea(const std::string& pdf, int page, double margin, double x, double y, double w, double h,
                    double scale);

}  // namespace pdftest
