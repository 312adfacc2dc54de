#pragma once
// The blank paper forms as drawing steps: the transactions entry form, the account list sheet,
// the mileage entry form, the yearbook's cover, the old interim expense and income forms and the
// old mileage form. Each builder returns one page's steps (set a font, draw a text at its
// baseline, draw a text centred in a band, draw a line) in the order they are drawn, with every
// position in points from the top left of the page's printable area. Nothing here draws: the
// printed-forms folder plays the steps onto a page surface, and the tests read them as they are.
//
// The forms are fixed geometry, which a builder never fits to the paper: a sheet whose lines reach
// past the printable area is scaled down whole where it is drawn (extent). The only measures a
// builder needs from the surface are the ascent and line height of a font, asked through
// FormMetrics for the font the form sets (or, for the old forms, given for the font their caller
// set).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace LQM {

struct FormOp {
  enum class Kind { Font, Text, Centered, Line };
  Kind kind = Kind::Text;
  double x = 0, y = 0;    // Text: baseline start; Centered: band start and baseline; Line: first end
  double x2 = 0, y2 = 0;  // Line: second end; Centered: x2 is the band's width
  std::string text;       // Text and Centered: the text; Font: the font's name
  double size = 0;        // Font: the size in points
  // Text and Centered: texts with the same box number (a block of accounts, the cover's lines)
  // print at one size; -1 for a text of its own.
  int box = -1;
};

// How far a sheet's lines reach right and down from the top left of the printable area.
struct FormExtent {
  double width = 0, height = 0;
};

struct FormSheet {
  std::vector<FormOp> ops;

  // The room the sheet's lines need, the unit the pen covers past their ends included; a sheet of
  // texts alone needs none, its texts keeping to the paper by themselves.
  FormExtent extent() const;

  void font(const std::string& name, double size);
  void text(const std::string& s, double x, double y, int box = -1);
  // s on baseline y, centred in the band of width w that starts at x.
  void centered(const std::string& s, double x, double y, double w, int box = -1);
  void line(double x1, double y1, double x2, double y2);
  // A box number no text of the sheet has yet.
  int newbox() { return boxes++; }

  int boxes = 0;  // box numbers given so far
};

// A font's ascent and line height as the page surface reports them.
struct FormFont {
  double ascent = 0;
  double height = 0;
};
using FormMetrics = std::function<FormFont(const std::string& font, double size)>;

inline constexpr const char* kFormFont = "Courier";
inline constexpr const char* kBlankMonth = "______________";  // the month written in by hand

// The text of account row a on the forms: "001 - " and the row's name as the open document holds
// it, not trimmed; an unnamed row keeps its "001 - ".
std::string formacctline(std::int32_t a);

// One titled block of account rows first to last at x: the title at y, then each row one line
// height h further down; y ends two line heights below the last row, where whatever follows in
// the same column goes. A block with first above last is its title alone. The block is one box:
// its lines print at one size.
void doformacctrange(FormSheet& s, std::int32_t first, std::int32_t last, double& y, double x, const std::string& title,
                     double h);

// The transactions entry form of fiscal period p (1 to 12), or with the month left blank (0).
// Courier 11; portrait has 25 writing rows in five columns, landscape 20 rows in seven.
FormSheet transactionformsheet(std::int32_t p, bool landscape, const FormMetrics& metrics);
// The account list sheet of the open document: its postable rows in two columns (portrait,
// Courier 12) or three (landscape, Courier 11), whatever the rows are named. The rows follow
// each other at the font's line height unless that would carry them past pageheight; then they
// close up just enough to end on the page.
FormSheet accountlistsheet(bool landscape, const FormMetrics& metrics, double pageheight);
// The mileage entry form of fiscal period p, or with the month left blank (0): 31 ruled rows,
// labelled with the days of the period's month (all 31 for a blank month). Courier 12.
FormSheet mileageformsheet(std::int32_t p, bool landscape, const FormMetrics& metrics);
// The yearbook's cover: four lines in Courier 16 centred across a page pagewidth wide.
FormSheet coverpagesheet(double pagewidth, const FormMetrics& metrics);

// The old interim form, kind 1 expense or 2 income, for fiscal period month (0 leaves it blank),
// in the font the caller set, whose measures are f. Any other kind is an empty page. The account
// lists run down the left side as the account list sheet's do, closed up to end on the page.
FormSheet interimformsheet(std::int32_t kind, std::int32_t month, const FormFont& f, double pageheight);
// The old mileage form: two halves of date, destination and distance columns, 31 rows, in the
// font the caller set, whose measures are f.
FormSheet oldmileageformsheet(const FormFont& f);

// The ten choices of the print interim forms dialog, in the order of its menu.
struct FormChoice {
  enum class Run { Transaction, AccountList, Mileage, YearBook };
  const char* caption;
  bool needsdocument;  // it lists the open document's accounts
  Run run;
  bool landscape;
  bool mileage;  // a yearbook with a mileage form after each transactions form
};
inline constexpr int kFormChoices = 10;
extern const FormChoice kFormChoice[kFormChoices];
// Whether choice row can be printed now: a row outside the menu never, one that needs a document
// only while one is open.
bool formchoiceprintable(int row);

}  // namespace LQM
