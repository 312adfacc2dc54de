/*
 * Draws the company box of an invoice, either as seven text lines on a filled, outlined background
 * or as a picture, and loads that picture from a file. The core decides whether a picture is cut
 * or centred; the code here carries that out.
 */
#include "invoices/InvoiceDrawing.h"

#include <vector>

#include "core/InvoiceCompany.h"
#include "core/InvoicePage.h"
#include "core/UserFolders.h"
#include "ui/LQMDrawing.h"

namespace LQM {

void drawcompanytextbox(pf::Graphics& g, double x, double y, std::uint32_t colour,
                        const std::array<std::string, 7>& lines) {
  g.setForeColor(colour);
  g.fillRect(x, y, kCompanyBoxWidth, kCompanyBoxHeight);
  // The fill used the box's colour, so black has to be set before the outline and the text.
  setblackcolor(g);
  g.drawRect(x, y, kCompanyBoxWidth, kCompanyBoxHeight);
  g.setTextFont(kCompanyLineFont);
  g.setTextSize(kCompanyLineSize);
  // Text positions are whole numbers: for a box at x = 10.7 the lines are centred from 10.
  const auto left = static_cast<std::int32_t>(x), top = static_cast<std::int32_t>(y);
  std::vector<BoxLine> box;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    BoxLine& line = box.emplace_back();
    line.text = lines[i];
    line.x = left;
    line.y = top + kCompanyLineBaselines[i];
    line.align = BoxLine::Align::Centred;
    line.width = kCompanyBoxWidth;
    line.boxed = true;
    line.box = 0;
  }
  drawBoxLines(g, box);
}

void drawcompanypicture(pf::Graphics& g, const pf::Picture& pic, double x, double y) {
  const PicturePlacement at = companypictureplacement(pic.width(), pic.height());
  if (at.cut)
    g.drawPicture(pic, x, y, kCompanyBoxWidth, kCompanyBoxHeight, 0, 0, kCompanyBoxWidth, kCompanyBoxHeight);
  else
    g.drawPicture(pic, x + at.x, y + at.y);
}

pf::Picture customlogopicture(const std::string& name) {
  const auto path = customlogopath(name, lq::applicationFolder());
  return path ? pf::Picture::fromFile(*path) : pf::Picture();
}

}  // namespace LQM
