#include "support/PdfRaster.h"

#include <cmath>
#include <fstream>

#include "support/PdfWords.h"

namespace pdftest {

bool Raster::dark(int x, int y) const {
  return x >= 0 && y >= 0 && x < width && y < height && px[static_cast<std::size_t>(y * width + x)] < 128;
}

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
  const int right = static_cast<int>(std::ceil(width - margin)), bottom = static_cast<int>(std::ceil(height - margin));
  int inked = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x < left || y < top || x >= right || y >= bottom) && px[static_cast<std::size_t>(y * width + x)] < 255)
        ++inked;
  return inked;
}

Raster rastered(const std::string& pdf, int page, double margin) {
  const std::string out = pdf + "-" + std::to_string(page);
  commandOutput("pdftoppm -r 72 -gray -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
                pdf + "' '" + out + "' 2>/dev/null");
  std::ifstream in(out + ".pgm", std::ios::binary);
  std::string magic;
  int maxval = 0;
  Raster r;
  r.margin = margin;
  in >> magic >> r.width >> r.height >> maxval;
  in.get();
  if (magic != "P5" || r.width <= 0 || r.height <= 0) return {};
  r.px.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
  in.read(reinterpret_cast<char*>(r.px.data()), static_cast<std::streamsize>(r.px.size()));
  return r;
}

}  // namespace pdftest
