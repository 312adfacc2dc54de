#pragma once
// The printed invoice page as positions: the shaded areas, the company box, and every text with
// its place, computed from the form, the document's company box and shadings and the printable
// width and height. The printing code only draws what this lists, in its order.
//
// Page units are points from the top left of the printable area. With W and H the printable
// width and height: L = T = 2, R = W - 2, B = H - 2. Texts sit at fixed places except the
// right-aligned amounts, total and document type, which hang from R; the areas right of the
// company box and the description area follow W and H. Each text carries the far edge of its own
// area too, so that a long one is drawn smaller rather than run into a border, the column beside
// it or its amount, and the area it stands in, so that the lines of one area keep one size.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigDataFork.h"
#include "core/InvoiceCompany.h"
#include "core/InvoiceForm.h"

namespace LQM {

struct InvoiceRect {
  double left = 0, top = 0, width = 0, height = 0;
  std::uint32_t colour = 0;
};

struct InvoiceText {
  std::string text;
  double x = 0, y = 0;  // the baseline's left end, or its right end when right-aligned
  bool rightaligned = false;
  // The far edge of the text's area: the border of its box, or the start of the column beside it.
  // A left-aligned text ends before it, a right-aligned one starts after it, each a blank's width
  // away, or is drawn smaller so that it does.
  double areaedge = 0;
  // The index, in the same list, of the right-aligned text on this text's line that it must end
  // before too, a blank's width away: a description line's amount; -1 for none.
  int endsbefore = -1;
  // The texts of one font with the same number print at one size: the shaded area the text
  // stands in (an index of InvoicePage::areas), except that the salesperson, shipped-via and terms
  // captions, one row of headings across three areas, all take the salesperson caption's area;
  // -1 for a text outside them.
  int box = -1;
};

struct InvoicePage {
  InvoiceRect overall;                      // filled, not outlined
  std::array<InvoiceRect, 10> areas;        // each filled, then outlined in black
  InvoiceRect companybox;                   // outlined in black; in text mode filled first
  std::array<InvoiceText, 7> companylines;  // centred across the box's width, in "System" 15
  std::string logoname;                     // the picture's name when the picture is asked for
  std::vector<InvoiceText> data;            // in the data font, in drawing order
  std::vector<InvoiceText> captions;        // in the caption font, in drawing order
  InvoiceText doctype;                      // "Helvetica" 24, right-aligned
};
inline constexpr const char* kCompanyLineFont = "System";
inline constexpr double kCompanyLineSize = 15;
inline constexpr const char* kDocTypeFont = "Helvetica";
inline constexpr double kDocTypeSize = 24;

InvoicePage invoicepage(const InvoiceForm& f, const BigDataFork& df, double W, double H);

}  // namespace LQM
