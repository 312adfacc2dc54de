/*
 * Builds each blank form as a list of drawing steps and puts nothing on a page itself. A builder
 * sets or is handed a font, places its texts from that font's ascent and line height, and rules
 * its grid at fixed point positions through the same few append methods, so the order of calls is
 * the drawing order. Account names, company name and fiscal year come from the shared document
 * object mydf, while the grids come from constants. The menu table at the end says which choices
 * need an open document.
 */
#include "core/FormSheets.h"

#include <algorithm>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"

namespace LQM {

// The values are positional and must follow FormOp's field order: kind, x, y, x2, y2, text, size,
// box. Several neighbours are doubles, so reordering the fields there would still compile but put
// values in the wrong place. Here box is left at its default of -1.
void FormSheet::font(const std::string& name, double size) {
  ops.push_back({FormOp::Kind::Font, 0, 0, 0, 0, name, size});
}
void FormSheet::text(const std::string& s, double x, double y, int box) {
  ops.push_back({FormOp::Kind::Text, x, y, 0, 0, s, 0, box});
}
// The band's width w travels in x2, the slot a line uses for its second end.
void FormSheet::centered(const std::string& s, double x, double y, double w, int box) {
  ops.push_back({FormOp::Kind::Centered, x, y, w, 0, s, 0, box});
}
void FormSheet::line(double x1, double y1, double x2, double y2) {
  ops.push_back({FormOp::Kind::Line, x1, y1, x2, y2, {}, 0});
}

// Starts from zero and grows with each line, looking at both ends because lines also run right to
// left and upwards. The portrait transactions form, whose frame ends at 550 by 685, gives 551 by
// 686.
FormExtent FormSheet::extent() const {
  FormExtent e;
  for (const FormOp& op : ops) {
    if (op.kind != FormOp::Kind::Line) continue;
    // A line covers the unit below and right of each point it passes.
    e.width = std::max({e.width, op.x + 1, op.x2 + 1});
    e.height = std::max({e.height, op.y + 1, op.y2 + 1});
  }
  return e;
}

namespace {

// The four edges of a box in the order the forms draw them: top left to right, right edge down,
// bottom right to left, left edge up.
void frame(FormSheet& s, double left, double top, double right, double bottom) {
  s.line(left, top, right, top);
  s.line(right, top, right, bottom);
  s.line(right, bottom, left, bottom);
  s.line(left, bottom, left, top);
}

// Records the font step and asks for the measures of that same font and size, so the positions
// worked out from them match what is drawn. Call it before adding texts, since steps play in
// order.
FormFont setfont(FormSheet& s, const FormMetrics& metrics, double size) {
  s.font(kFormFont, size);
  return metrics(kFormFont, size);
}

// The month part of a title: ": March 2009" for a period, " (mo/yr): " and the blank line for 0,
// and nothing for any other value.
std::string titlemonth(std::int32_t p) {
  if (p == 0) return std::string(" (mo/yr): ") + kBlankMonth;
  if (p >= 1 && p <= kPeriods) return ": " + getdstr(p);
  return "";
}

// The column widths add up to width, so the last column ends on the frame's right edge.
struct TransactionLayout {
  double left, top, width, height;
  std::vector<double> columns;
  const char* heading;
};

// The widths 40 + 295 + 75 + 40 + 60 make 510, and 625 / 25 gives 25 whole rows.
const TransactionLayout kTransactionPortrait = {
    40,
    60,
    510,
    625,
    {40, 295, 75, 40, 60},
    "Day   Comment                                     PaymentType Acct# Amount"};
const TransactionLayout kTransactionLandscape = {
    40,
    45,
    680,
    500,
    {40, 385, 75, 40, 60, 40, 40},
    "Day   Comment                                                   PaymentType Acct# Amount   TAX#1 TAX#2"};
// Both layout heights are multiples of this pitch, so the last row is as high as the others.
constexpr double kTransactionRowPitch = 25;

// destination is the width of the first column; baselinelift is how far a row's text stands above
// the ruled line at its foot.
struct MileageLayout {
  double rowpitch, destination, baselinelift;
  const char* heading;
};

const MileageLayout kMileagePortrait = {20, 220, 6, "Destination, Comments, etc.    Business  Charitable  Medical"};
const MileageLayout kMileageLandscape = {
    15, 420, 2, "Destination, Comments, etc.                               Business   Charitable Medical"};
constexpr double kMileageLeft = 60, kMileageTop = 60, kMileageDistance = 79;
constexpr int kMileageRows = 31;

// The line pitch of an account list whose last line stands `lines` pitches below the baseline
// `top`: the font's own line height, closed up just enough that the last line still ends on a
// page pageheight high. Courier's line height on this platform is a quarter more than its size,
// which carries the longest lists past the foot of a Letter or A4 page.
double listpitch(const FormFont& f, double top, double lines, double pageheight) {
  // The part of a line below its baseline is kept free under the last one. With ascent 9, height
  // 15, top 10 and a page 730 high, room is 730 - 6 - 10 = 714; 52 lines at 15 need 780, so the
  // pitch becomes 714 / 52, about 13.7.
  const double room = pageheight - (f.height - f.ascent) - top;
  if (room > 0 && lines * f.height > room) return room / lines;
  return f.height;
}

}  // namespace

std::string formacctline(std::int32_t a) { return lq::Format(a, "000") + " - " + domydef(mydf.acctnames(a).Get()); }

void doformacctrange(FormSheet& s, std::int32_t first, std::int32_t last, double& y, double x, const std::string& title,
                     double h) {
  const int box = s.newbox();
  s.text(title, x, y, box);
  for (std::int32_t a = first; a <= last; ++a) {
    // y moves before each row is drawn, so after the loop it stands on the last row, or still on
    // the title when the range is empty. With y 40 and h 15, ten rows run from 55 to 190 and y
    // ends at 220, leaving one empty line before the next title.
    y += h;
    s.text(formacctline(a), x, y, box);
  }
  y += 2 * h;
}

FormSheet transactionformsheet(std::int32_t p, bool landscape, const FormMetrics& metrics) {
  const TransactionLayout& t = landscape ? kTransactionLandscape : kTransactionPortrait;
  FormSheet s;
  const FormFont f = setfont(s, metrics, 11);
  s.text("LeafQuill Pro\u2122 Interim Transactions Entry Form for" + titlemonth(p), 35, f.ascent + 1);
  const double right = t.left + t.width, bottom = t.top + t.height;
  frame(s, t.left, t.top, right, bottom);
  double x = t.left;
  // Stops before the last column, whose right edge the frame has drawn. Portrait gets inner lines
  // at 80, 375, 450 and 490.
  for (std::size_t c = 0; c + 1 < t.columns.size(); ++c) {
    x += t.columns[c];
    s.line(x, t.top, x, bottom);
  }
  // The first line falls on the frame's top edge; the bottom edge is left to the frame.
  for (double y = t.top; y < bottom; y += kTransactionRowPitch) s.line(t.left, y, right, y);
  s.text(t.heading, t.left + 5, t.top - 4);
  return s;
}

FormSheet accountlistsheet(bool landscape, const FormMetrics& metrics, double pageheight) {
  FormSheet s;
  const FormFont f = setfont(s, metrics, landscape ? 11 : 12);
  double y = (landscape ? 3 * f.ascent : f.ascent) + 1;
  s.text("LeafQuill Pro\u2122 Account List Cheat Sheet: " + std::to_string(mydf.fiscalyear().get()) + ": " +
             domydef(mydf.compname().Get()),
         35, y);
  // The lowest line: row 50 of the portrait sheet, row 90 of the landscape one.
  const double h = listpitch(f, y, landscape ? 2 + 34 : 2 + 50, pageheight);
  y += 2 * h;
  // Each block moves y down, so the common top is kept here and y is set back to it before a new
  // column starts.
  const double ys = y;
  const double right = landscape ? 450 : 300;
  if (landscape) {
    doformacctrange(s, 1, 25, y, 35, "DEDUCTIBLE EXPENSE ACCOUNTS", h);
    y = ys;
    doformacctrange(s, 26, 50, y, 250, "DEDUCTIBLE EXPENSE ACCOUNTS", h);
  } else {
    doformacctrange(s, 1, 50, y, 35, "DEDUCTIBLE EXPENSE ACCOUNTS", h);
  }
  y = ys;
  // No reset between these three calls: each block starts where the one before left y.
  doformacctrange(s, 54, 63, y, right, "NON-DEDUCTIBLE EXPENSE ACCOUNTS", h);
  doformacctrange(s, 68, 77, y, right, "TAXABLE INCOME ACCOUNTS", h);
  doformacctrange(s, 81, 90, y, right, "NON-TAXABLE INCOME ACCOUNTS", h);
  return s;
}

FormSheet mileageformsheet(std::int32_t p, bool landscape, const FormMetrics& metrics) {
  const MileageLayout& m = landscape ? kMileageLandscape : kMileagePortrait;
  // Only the day labels depend on the month. The grid keeps 31 rows, so a 30-day month leaves the
  // last row unlabelled.
  const std::int32_t days = p != 0 ? getnumdaysinperiod(p) : kMileageRows;
  const double l = kMileageLeft, t = kMileageTop, r = m.rowpitch, k = m.baselinelift;
  const double b = t + kMileageRows * r;
  // In portrait the columns end at 280, 359, 438 and 517, and the grid's foot b is 60 + 31 * 20 =
  // 680.
  const double x1 = l + m.destination, x2 = x1 + kMileageDistance, x3 = x2 + kMileageDistance;
  const double e = x3 + kMileageDistance;

  FormSheet s;
  const FormFont f = setfont(s, metrics, 12);
  s.text("LeafQuill Pro\u2122 Interim Mileage Entry Form for" + titlemonth(p), l, f.ascent + 20);
  s.text(m.heading, l + 5, t - 3);
  frame(s, l, t, e, b);
  for (double x : {x1, x2, x3}) s.line(x, t, x, b);
  for (int row = 1; row <= kMileageRows; ++row) s.line(l, t + row * r, e, t + row * r);
  // The subtotal boxes hang one row below the grid, under the three distance columns only.
  for (double x : {x1, x2, x3, e}) s.line(x, b, x, b + r);
  s.line(x1, b + r, e, b + r);
  s.text("Subtotals:", x1 - 80, b + r - k);
  // Each label stands k above the line closing its row: in portrait, day 1 is at 60 + 20 - 6 = 74.
  for (std::int32_t d = 1; d <= days; ++d) s.text(lq::Format(d, "00"), l - 17, t + d * r - k);
  return s;
}

FormSheet coverpagesheet(double pagewidth, const FormMetrics& metrics) {
  FormSheet s;
  const FormFont f = setfont(s, metrics, 16);
  const std::string lines[] = {
      "An Interim LeafQuill Pro\u2122 YearBook for:",
      domydef(mydf.compname().Get()),
      "Fiscal Year: " + std::to_string(mydf.fiscalyear().get()),
      getdstr(1) + " to " + getdstr(kPeriods),
  };
  // With ascent 12 and height 20 the four baselines are 121, 161, 201 and 241.
  double y = 10 * f.ascent + 1;
  const int box = s.newbox();
  for (const std::string& line : lines) {
    s.centered(line, 0, y, pagewidth, box);
    y += 2 * f.height;
  }
  return s;
}

FormSheet interimformsheet(std::int32_t kind, std::int32_t month, const FormFont& f, double pageheight) {
  FormSheet s;
  // An unknown kind returns before any step is added, so the sheet has no lines and its extent is
  // zero.
  if (kind != 1 && kind != 2) return s;
  const bool expense = kind == 1;
  std::string monthtext;
  if (month == 0)
    monthtext = kBlankMonth;
  else if (month >= 1 && month <= kPeriods)
    monthtext = getdstr(month);

  // No font step is recorded here; f must describe the font already set on the surface, or the
  // spacing will not match the text.
  double y = f.ascent + 1;
  s.text(std::string("LeafQuill Pro\u2122 Interim ") + (expense ? "Expense" : "Income") +
             " Entry Form for (mo/yr): " + monthtext,
         35, y);
  // The last row stands below the title by an empty line, both block titles, the empty line
  // between the blocks and the rows: 64 lines on the expense form, 24 on the income form.
  const double h = listpitch(f, y, expense ? 64 : 24, pageheight);
  y += 2 * h;
  if (expense) {
    doformacctrange(s, 1, 50, y, 35, "DEDUCTIBLE EXPENSE ACCOUNTS", h);
    doformacctrange(s, 54, 63, y, 35, "NON-DEDUCTIBLE EXPENSE ACCOUNTS", h);
  } else {
    doformacctrange(s, 68, 77, y, 35, "TAXABLE INCOME ACCOUNTS", h);
    doformacctrange(s, 81, 90, y, 35, "NON-TAXABLE INCOME ACCOUNTS", h);
  }

  // The grid starts at 240, to the right of the account lists at 35, and its position does not
  // depend on their pitch.
  constexpr double kLeft = 240, kTop = 60, kRight = 550, kBottom = 685, kPitch = 25;
  frame(s, kLeft, kTop, kRight, kBottom);
  for (double x : {280.0, 400.0, 450.0, 490.0}) s.line(x, kTop, x, kBottom);
  for (double row = kTop; row < kBottom; row += kPitch) s.line(kLeft, row, kRight, row);
  s.text("Day   Comment           PymtTyp Acct# Amount", 245, 56);
  return s;
}

FormSheet oldmileageformsheet(const FormFont& f) {
  constexpr double kLeft = 60, kTop = 60, kRight = 564, kBottom = 680, kPitch = 20, kStrip = 700;
  FormSheet s;
  s.text("LeafQuill Pro\u2122 Interim Mileage Entry Form for Month/Year:______", kLeft, 20 + f.ascent);
  s.text("Date   Destination         Dist.   Date   Destination         Dist.", kLeft + 5, kTop - 3);
  frame(s, kLeft, kTop, kRight, kBottom);
  // The lines at 312 and 315 form a double rule between the two halves; kRight goes over the
  // frame's right edge again.
  for (double x : {114.0, 258.0, 312.0, 366.0, 510.0, kRight, 315.0}) s.line(x, kTop, x, kBottom);
  for (int k = 1; k <= 31; ++k) s.line(kLeft, kTop + kPitch * k, kRight, kTop + kPitch * k);
  // Each box is 54 wide, the width of the distance column above it (258 to 312 and 510 to 564).
  for (double boxleft : {258.0, 510.0}) {
    const double boxright = boxleft + 54;
    s.line(boxleft, kBottom, boxleft, kStrip);
    s.line(boxleft, kStrip, boxright, kStrip);
    s.line(boxright, kStrip, boxright, kBottom);
    s.text("Subtotal:", boxleft - 70, kStrip - 6);
  }
  for (int d = 1; d <= 31; ++d) s.text(lq::Format(d, "00"), kLeft - 17, kTop + kPitch * d - 6);
  return s;
}

// The position in this table is the menu row that formchoiceprintable takes, so entries must stay
// in menu order. needsdocument is true for the account list and yearbook choices, whose sheets
// read mydf.
const FormChoice kFormChoice[kFormChoices] = {
    {"Transactions Entry Form (Portrait)", false, FormChoice::Run::Transaction, false, false},
    {"Transactions Entry Form (Landscape)", false, FormChoice::Run::Transaction, true, false},
    {"Custom Account List Cheat Sheet (Portrait)", true, FormChoice::Run::AccountList, false, false},
    {"Custom Account List Cheat Sheet (Landscape)", true, FormChoice::Run::AccountList, true, false},
    {"Interim Mileage Entry Form (Portrait)", false, FormChoice::Run::Mileage, false, false},
    {"Interim Mileage Entry Form (Landscape)", false, FormChoice::Run::Mileage, true, false},
    {"YearBook - Accounts Sheet and Transaction Forms (14 Portrait)", true, FormChoice::Run::YearBook, false, false},
    {"YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Portrait)", true, FormChoice::Run::YearBook, false,
     true},
    {"YearBook - Accounts Sheet and Transaction Forms (14 Landscape)", true, FormChoice::Run::YearBook, true, false},
    {"YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)", true, FormChoice::Run::YearBook, true,
     true},
};

bool formchoiceprintable(int row) {
  // The range test has to come first, because the next line indexes the table with row; valid rows
  // are 0 to 9.
  if (row < 0 || row >= kFormChoices) return false;
  return docflag != 0 || !kFormChoice[row].needsdocument;
}

}  // namespace LQM
