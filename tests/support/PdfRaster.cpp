/*
 * Renders pages of a PDF to grey pixels with pdftoppm and answers questions about where the ink
 * lies. Each rendering function runs the tool, which writes PGM files beside the PDF, and
 * readpgmfile loads them into Raster objects. The measuring methods add the margin to positions in
 * the printable area to reach pixels. A picture that is absent or not P5 gives an empty Raster.
 */
#include "support/PdfRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "support/PdfWords.h"

namespace pdftest {

// The bounds are tested before the pixel is read, so callers may scan past an edge. Grey 127
// counts as dark, 128 does not.
bool Raster::dark(int x, int y) const {
  return x >= 0 && y >= 0 && x < width && y < height && px[static_cast<std::size_t>(y * width + x)] < 128;
}

// Counts the steps from light to dark, both end rows included: light, dark, dark, light, dark
// gives 2, and a line already under the first row counts as one. A point is taken as one pixel, as
// at 72 dpi.
int Raster::runsdown(double x, double y0, double y1) const {
  int runs = 0;
  bool in = false;
  for (int y = static_cast<int>(y0 + margin); y <= static_cast<int>(y1 + margin); ++y) {
    const bool d = dark(static_cast<int>(x + margin), y);
    runs += d && !in;
    in = d;
  }
  return runs;
}

int Raster::runsacross(double y, double x0, double x1) const {
  int runs = 0;
  bool in = false;
  for (int x = static_cast<int>(x0 + margin); x <= static_cast<int>(x1 + margin); ++x) {
    const bool d = dark(x, static_cast<int>(y + margin));
    runs += d && !in;
    in = d;
  }
  return runs;
}

int Raster::inkedoutside() const {
  // The paper's size is a fraction of a point more than its pixels where it is not whole (A4):
  // the area's far edges are measured from the paper's own.
  const int left = static_cast<int>(std::floor(margin)), top = left;
  // With width 596 and margin 36.5, left is 36 and right is ceil(559.5) = 560, so columns 36 to
  // 559, which the area touches at least in part, are not counted.
  const int right = static_cast<int>(std::ceil(width - margin)), bottom = static_cast<int>(std::ceil(height - margin));
  int inked = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x < left || y < top || x >= right || y >= bottom) && px[static_cast<std::size_t>(y * width + x)] < 255)
        ++inked;
  return inked;
}

bool Raster::clearrowbetween(double y0, double y1, double x0, double x1) const {
  // Rows round inwards and columns outwards. With margin 36, scale 4 and top 100, y0 = 10.2 gives
  // ceil(184.8) - 100 = 85 and y1 = 12 gives 92, so rows 85 to 91 are tried.
  const int from = static_cast<int>(std::ceil((y0 + margin) * scale)) - top;
  const int to = static_cast<int>(std::floor((y1 + margin) * scale)) - top;
  const int first = static_cast<int>(std::floor((x0 + margin) * scale)) - left;
  const int last = static_cast<int>(std::ceil((x1 + margin) * scale)) - left;
  for (int y = from; y < to; ++y) {
    bool clear = true;
    for (int x = first; x <= last && clear; ++x) clear = !dark(x, y);
    if (clear) return true;
  }
  return false;
}

namespace {

// A grey picture pdftoppm wrote, read back.
Raster readpgmfile(const std::string& path, double margin) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Raster r;
  r.margin = margin;
  in >> magic >> r.width >> r.height >> maxval;
  // One whitespace byte parts the header from the pixels; skipping more could eat pixels whose
  // values look like whitespace.
  in.get();
  if (magic != "P5" || r.width <= 0 || r.height <= 0) return {};
  r.px.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
  in.read(reinterpret_cast<char*>(r.px.data()), static_cast<std::streamsize>(r.px.size()));
  return r;
}

// pdftoppm's grey picture of the page with the options given, read back.
Raster readpgm(const std::string& pdf, int page, double margin, const std::string& options) {
  const std::string out = pdf + "-" + std::to_string(page);
  commandOutput("pdftoppm " + options + " -gray -f " + std::to_string(page) + " -l " + std::to_string(page) +
                " -singlefile '" + pdf + "' '" + out + "' 2>/dev/null");
  return readpgmfile(out + ".pgm", margin);
}

}  // namespace

Raster rastered(const std::string& pdf, int page, double margin) { return readpgm(pdf, page, margin, "-r 72"); }

std::vector<Raster> rasteredPages(const std::string& pdf, double margin) {
  // pdftoppm numbers the files root-1.pgm, or root-01.pgm and so on, as wide as the last page's number.
  const std::string root = pdf + "-page";
  commandOutput("pdftoppm -r 72 -gray '" + pdf + "' '" + root + "' 2>/dev/null");
  const std::filesystem::path folder = std::filesystem::path(root).parent_path();
  const std::string prefix = std::filesystem::path(root).filename().string() + "-";
  std::vector<std::pair<int, std::string>> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".pgm")
      files.emplace_back(std::atoi(name.c_str() + prefix.size()), entry.path().string());
  }
  // A folder lists its entries in no set order; the number leads each pair, so page 2 comes before
  // page 10.
  std::sort(files.begin(), files.end());
  std::vector<Raster> pages;
  for (const auto& [number, path] : files) pages.push_back(readpgmfile(path, margin));
  return pages;
}

Raster rasteredArea(const std::string& pdf, int page, double margin, double x, double y, double w, double h,
                    double scale) {
  const int left = static_cast<int>(std::floor((x + margin) * scale));
  const int top = static_cast<int>(std::floor((y + margin) * scale));
  Raster r = readpgm(pdf, page, margin,
                     "-r " + std::to_string(72 * scale) + " -x " + std::to_string(left) + " -y " + std::to_string(top) +
                         " -W " + std::to_string(static_cast<int>(std::ceil(w * scale))) + " -H " +
                         std::to_string(static_cast<int>(std::ceil(h * scale))));
  // clearrowbetween needs the scale and corner to turn points of the page into pixels of this
  // part.
  r.scale = scale;
  r.left = left;
  r.top = top;
  return r;
}

}  // namespace pdftest
