// Every print-out keeps each text inside its own area and its forms on the paper. With the widest
// texts the document holds (the company name, account names, comments, payment types,
// destinations, the invoice's and the check's lines), each print road prints on Letter and on A4:
// no word lies past the printable area, the words that end the longest lines are all there, a
// columned listing shrunk to fit keeps its figures in their columns, every text of the invoice and
// the check stays inside the box it is printed in, and every fixed form's lines and pictures stay
// inside the printable area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/DocumentCommands.h"
#include "checks/CheckWindow.h"
#include "core/CheckLayout.h"
#include "core/InvoiceCompany.h"
#include "core/InvoiceForm.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/MacRoman.h"
#include "core/Totals.h"
#include "forms/FormPrinting.h"
#include "invoices/InvoiceWindow.h"
#include "mileage/MileageOutput.h"
#include "platform/Graphics.h"
#include "platform/PrintTest.h"
#include "platform/TextField.h"
#include "reports/AccountReports.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"
#include "support/KeptToLookAt.h"
#include "support/PdfRaster.h"
#include "support/PdfWords.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/ReportPrinting.h"

namespace {

// Page setups confirmed on each paper; the printable area starts this far in on every side.
const std::string kLetter = "v=1;w=612;h=792;l=0;m=18,18,18,18;printer=";
const std::string kA4 = "v=1;w=595.276;h=841.89;l=0;m=18,18,18,18;printer=";
constexpr double kMargin = 18;

struct Paper {
  const char* name;
  const std::string& settings;
  double width;  // of the printable area, portrait
};
const Paper kPapers[] = {{"letter", kLetter, 612 - 2 * kMargin}, {"a4", kA4, 595.276 - 2 * kMargin}};

// The widest text a field of n characters can hold in a font: n times the widest character a
// record can store, as that font measures it.
std::string widest(const std::string& font, double size, std::size_t n) {
  std::string best = "W";
  double bestwidth = pf::measureText(font, size, false, best);
  for (int c = 0x21; c < 0x100; ++c) {
    if (c == 0x7F) continue;
    const std::string ch = lq::fromMacRoman(std::string(1, static_cast<char>(c)));
    const double w = pf::measureText(font, size, false, ch);
    if (w > bestwidth) bestwidth = w, best = ch;
  }
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += best;
  return out;
}

// Positions in points of the printable area.
double leftof(const pdftest::Word& w) { return w.xMin - kMargin; }
double rightof(const pdftest::Word& w) { return w.xMax - kMargin; }

// The words printed on baseline y (their boxes reach over it), left to right.
std::vector<const pdftest::Word*> line(const pdftest::Page& page, double y) {
  std::vector<const pdftest::Word*> out;
  for (const pdftest::Word& w : page.words)
    if (w.yMin - kMargin <= y && w.yMax - kMargin >= y) out.push_back(&w);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
  return out;
}
// The word on baseline y that starts at x, or (right) ends at x; nullptr when none does.
const pdftest::Word* wordat(const pdftest::Page& page, double x, double y, bool right = false) {
  for (const pdftest::Word* w : line(page, y))
    if (std::abs((right ? rightof(*w) : leftof(*w)) - x) < 1.5) return w;
  return nullptr;
}

// The rows of a page as pdftotext reads them: words that share a baseline, left to right.
std::vector<std::vector<const pdftest::Word*>> rowsof(const pdftest::Page& page) {
  std::vector<std::vector<const pdftest::Word*>> rows;
  for (const pdftest::Word& w : page.words) {
    auto row =
        std::find_if(rows.begin(), rows.end(), [&w](const auto& r) { return std::abs(r[0]->yMax - w.yMax) < 0.3; });
    if (row == rows.end())
      rows.push_back({&w});
    else
      row->push_back(&w);
  }
  for (auto& r : rows) std::sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
  return rows;
}

class PrintFitTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    LQM::ps.setFixedWidthFontName("Courier");
    // Print sizes at which the listings' rows are wider than the page too.
    for (auto set : {&ThePrefsStruct::setMonthlyListPrintFontSize, &ThePrefsStruct::setAccountsListPrintFontSize,
                     &ThePrefsStruct::setBottomLinePrintFontSize, &ThePrefsStruct::setReportsListPrintFontSize})
      (LQM::ps.*set)(12);
    LQM::mydf.compname().Set(widest("Courier", 12, LQM::mydf.compname().width()));
    for (int a = 0; a < lq::record::bdf::kRows; ++a) LQM::mydf.acctnames(a).Set(widest("Courier", 12, 21));
    for (int i = 0; i < LQM::numentries; ++i) {
      auto e = LQM::mydf.stuff(LQM::getstuffindex(kMarch, i));
      e.thecomment().Set(widest("Courier", 12, 50));
      e.checknum().Set(widest("Courier", 12, 10));
      e.theamount() = i % 2 ? 5 : -99999999;
    }
    for (int d = 1; d <= 31; ++d) {
      auto m = LQM::mydf.mileage((kMarch - 1) * 31 + d - 1);
      m.destination().Set(widest("Courier", 11, 50));
      m.miles_business() = d % 2 ? 99999 : 7;
    }
    // Two accounts of January whose sum is a cent: their shares of it run past the percentage
    // column, so those rows are wider than the rest.
    LQM::mydf.currtotals(LQM::getctindex(1, 1)) = 2000000000;
    LQM::mydf.currtotals(LQM::getctindex(1, 2)) = -1999999999;
    LQM::adperiod = kMarch;
    LQM::figuretotalstodate(kMarch);
    LQM::regeneratethemonthlylist();
  }

  // Prints through road on the paper to the PDF of that name, kept in LQ_SCREENSHOT_DIR when set.
  void printToPdf(const std::string& name, const std::string& paper, const std::function<void()>& road) {
    const std::string pdf = pdfpath(name);
    pf::printtest::answerPageSetup(true, std::nullopt, paper);
    pf::printtest::answerPrint(pdf);
    road();
    lqtest::keepToLookAt(pdf, "fit-" + name + ".pdf");
  }
  // The same, with the printed words read back.
  std::vector<pdftest::Page> print(const std::string& name, const std::string& paper,
                                   const std::function<void()>& road) {
    printToPdf(name, paper, road);
    return pdftest::pagesOf(pdfpath(name));
  }
  std::string pdfpath(const std::string& name) const { return lq::childPath(folder.path(), name + ".pdf"); }

  // Every word inside the printable area, and each of `ends` printed somewhere.
  static void expectonpaper(const std::vector<pdftest::Page>& pages, const std::vector<std::string>& ends) {
    ASSERT_FALSE(pages.empty());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      for (const pdftest::Word& w : pages[p].words) {
        EXPECT_LE(w.xMax, pages[p].width - kMargin + 0.5) << w.text;
        EXPECT_GE(w.xMin, kMargin - 0.5) << w.text;
      }
    }
    for (const std::string& end : ends) {
      bool found = false;
      for (const pdftest::Page& page : pages) found |= pdftest::findWord(page, end) != nullptr;
      EXPECT_TRUE(found) << end;
    }
  }

  // The right-aligned figures of a listing's rows (all but a row's last word, which may run past
  // its column) end at the same x as the others of their column, on every row of every page: two
  // figures end within half a point of each other or a column apart. Title lines, which hold
  // "Label:" words, are no rows.
  static void expectalignedcolumns(const std::vector<pdftest::Page>& pages) {
    static const std::regex figure(R"(-?[0-9][0-9,]*(\.[0-9]+)?%?|-+%)");
    std::vector<std::pair<double, std::string>> ends;
    for (const pdftest::Page& page : pages)
      for (const auto& row : rowsof(page)) {
        if (std::any_of(row.begin(), row.end(), [](auto* w) { return w->text.find(':') != std::string::npos; }))
          continue;
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
          if (std::regex_match(row[i]->text, figure)) ends.emplace_back(row[i]->xMax, row[i]->text);
      }
    ASSERT_FALSE(ends.empty());
    std::sort(ends.begin(), ends.end());
    double column = ends[0].first;
    for (const auto& [x, text] : ends) {
      if (x - column < 0.5) continue;
      EXPECT_GT(x - column, 10) << text << " ends " << x - column << " right of the column ending at " << column;
      column = x;
    }
  }
};

TEST_F(PrintFitTest, ReportsAndListingsKeepTheWidestNamesOnThePaperAndTheirColumnsAligned) {
  const std::string comment = widest("Courier", 12, 50);
  const std::string company = LQM::mydf.compname().Get();
  const struct Road {
    const char* name;
    std::function<void()> print;
    std::vector<std::string> ends;  // words at the far end of the longest lines
    bool columns;                   // rows of figures in columns
  } roads[] = {
      {"bottomline",
       [] {
         LQM::figuretotalstodate(LQM::kPeriods);
         LQM::bottomlineprint(0);
       },
       {"Date:"},
       true},
      {"accounts", [] { LQM::accountsprint(); }, {"Date:"}, true},
      {"monthly", [] { LQM::printmonthlylist(); }, {"Page#:1", "-999,999.99"}, true},
      {"mileage", [] { LQM::mileageprint(kMarch); }, {"Printed:"}, true},
      {"search",
       [&comment] {
         LQM::showreportswindow();
         ReportsWindow* w = ReportsWindow::Instance();
         w->SearchText->setText(widest("Courier", 12, ReportsWindow::kSearchTextLimit));
         w->GenerateButton->push();
         w->PrintButton->push();
         w->close();
       },
       {"Date:", comment, "-999,999.99"},
       true},
      {"accountlist", [] { LQM::printtheaccountlistform(false); }, {company}, false},
      {"yearbook", [] { LQM::printthefullyearforms(false, true); }, {company, "Fiscal"}, false},
  };
  for (const Road& road : roads)
    for (const Paper& paper : kPapers) {
      const std::string name = std::string(road.name) + "-" + paper.name;
      SCOPED_TRACE(name);
      const auto pages = print(name, paper.settings, road.print);
      expectonpaper(pages, road.ends);
      if (road.columns) expectalignedcolumns(pages);
    }
}

// A proportional font stored by an earlier choice prints the listings in the default fixed-width
// font instead, so their columns stay aligned.
TEST_F(PrintFitTest, AStoredProportionalFontPrintsTheListingsInCourier) {
  LQM::ps.setFixedWidthFontName("DejaVu Sans");
  const struct {
    const char* name;
    std::function<void()> print;
  } roads[] = {
      {"accounts", [] { LQM::accountsprint(); }},
      {"monthly", [] { LQM::printmonthlylist(); }},
      {"search",
       [] {
         LQM::showreportswindow();
         ReportsWindow* w = ReportsWindow::Instance();
         w->GenerateButton->push();
         w->PrintButton->push();
         w->close();
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string name = std::string("proportional-") + road.name;
    const auto pages = print(name, kLetter, road.print);
    expectalignedcolumns(pages);
    const std::string fonts = pdftest::commandOutput("pdffonts '" + pdfpath(name) + "' 2>/dev/null");
    EXPECT_NE(fonts.find("NimbusMonoPS"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  }
}

// The invoice's boxes, in points of the printable area (L = T = 2, R = W - 2): each text ends
// inside the border of its box, and where a column or an amount stands beside it on its line,
// before that starts.
TEST_F(PrintFitTest, EveryTextOfTheInvoiceStaysInsideItsBox) {
  LQM::ps.setInvoiceDataPrintFontSize(15);
  LQM::ps.setInvoiceFieldNamePrintFont("Helvetica");
  LQM::ps.setInvoiceFieldNamePrintFontSize(12);
  LQM::ShadingColours white{};
  white.fill(0xFFFFFF);
  LQM::storeshadingcolours(LQM::mydf, white);
  const std::string box = widest("System", 15, 47);
  for (auto line :
       {LQM::mydf.compnameoninvoice(), LQM::mydf.addressline1(), LQM::mydf.addressline2(), LQM::mydf.addressline3(),
        LQM::mydf.telephoneline(), LQM::mydf.emailline(), LQM::mydf.websiteline()})
    line.Set(box);
  // Every field as full as it goes, each a word that ends in "|".
  auto data = [](std::size_t n) { return widest("Courier", 15, n - 1) + "|"; };
  auto caption = [] { return widest("Helvetica", 12, 30) + "|"; };
  LQM::InvoiceForm f;
  f.date = data(23);
  f.invoicenumber = f.customernumber = data(15);
  f.salesperson = f.shippedvia = f.terms = data(31);
  for (std::size_t i = 0; i < 4; ++i) f.billto[i] = f.shipto[i] = data(39);
  for (std::size_t i = 0; i < LQM::kInvoiceLines; ++i) {
    f.lines[i] = data(79);
    f.amounts[i] = "-999999.99";
  }
  f.totalline = data(79);
  f.totalamount = "-9999999.99";
  f.doctype = widest("Helvetica", 24, 30) + "|";
  for (std::string* c : {&f.datetitle, &f.invoicenumbertitle, &f.customernumbertitle, &f.billtotitle, &f.shiptotitle,
                         &f.salespersontitle, &f.shippedviatitle, &f.termstitle, &f.descriptiontitle})
    *c = caption();

  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const auto pages = print(std::string("invoice-") + paper.name, paper.settings, [&f] {
      LQM::printreport("Invoice", false,
                       [&f](pf::Graphics& g, const std::function<void()>&) { LQM::drawinvoicepage(g, f); });
    });
    ASSERT_EQ(pages.size(), 1u);
    const pdftest::Page& page = pages[0];
    expectonpaper(pages, {"-999999.99"});
    const double L = 2, R = paper.width - 2;
    struct Spot {
      double x, y;
      bool right = false;
    };
    struct Placed {
      std::string what;
      Spot at;
      double left, right;           // the box's borders
      std::optional<Spot> besides;  // the text it must end before
    };
    std::vector<Placed> texts = {
        {"date", {395, 70}, L + 285, R, {}},
        {"invoice number", {395, 90}, L + 285, R, {}},
        {"customer number", {395, 110}, L + 285, R, {}},
        {"salesperson", {10, 317}, L, L + 130, {}},
        {"shipped via", {140, 317}, L + 130, L + 280, {}},
        {"terms", {290, 317}, L + 280, R, {}},
        {"total line", {10, 630}, L, R, Spot{R - 5, 630, true}},
        {"total amount", {R - 5, 630, true}, L, R, {}},
        {"date caption", {294, 71}, L + 285, R, Spot{395, 70}},
        {"invoice number caption", {294, 91}, L + 285, R, Spot{395, 90}},
        {"customer number caption", {294, 111}, L + 285, R, Spot{395, 110}},
        {"bill-to caption", {10, 162}, L, R, Spot{295, 162}},
        {"ship-to caption", {295, 162}, L, R, {}},
        {"salesperson caption", {10, 286}, L, L + 130, {}},
        {"shipped-via caption", {137, 286}, L + 130, L + 280, {}},
        {"terms caption", {290, 286}, L + 280, R, {}},
        {"description caption", {10, 360}, L, R, {}},
        {"document type", {R - 10, 37, true}, L + 270, R, {}},
    };
    for (int i = 0; i < 4; ++i) {
      const double y = 195 + 15 * i;
      texts.push_back({"bill-to " + std::to_string(i + 1), {10, y}, L, R, Spot{295, y}});
      texts.push_back({"ship-to " + std::to_string(i + 1), {295, y}, L, R, {}});
    }
    for (int i = 0; i < static_cast<int>(LQM::kInvoiceLines); ++i) {
      const double y = 410 + 15 * i;
      texts.push_back({"line " + std::to_string(i + 1), {10, y}, L, R, Spot{R - 5, y, true}});
      texts.push_back({"amount " + std::to_string(i + 1), {R - 5, y, true}, L, R, {}});
    }
    for (const Placed& t : texts) {
      SCOPED_TRACE(t.what);
      const pdftest::Word* w = wordat(page, t.at.x, t.at.y, t.at.right);
      ASSERT_NE(w, nullptr);
      EXPECT_GE(leftof(*w), t.left + 1);
      EXPECT_LE(rightof(*w), t.right - 1);
      if (!t.besides) continue;
      const pdftest::Word* next = wordat(page, t.besides->x, t.besides->y, t.besides->right);
      ASSERT_NE(next, nullptr);
      EXPECT_LT(w->xMax + 1, next->xMin);
    }
    // The company's seven lines, centred in the company box (L, T, 270, 125).
    for (double baseline : {20, 35, 50, 65, 85, 100, 115}) {
      std::vector<const pdftest::Word*> words = line(page, 2 + baseline);
      std::erase_if(words, [L](auto* w) { return leftof(*w) > L + 270; });  // the document type
      ASSERT_FALSE(words.empty()) << baseline;
      EXPECT_GE(leftof(*words.front()), L + 1) << baseline;
      EXPECT_LE(rightof(*words.back()), L + 270 - 1) << baseline;
    }
  }
}

// At the default data size, the words of a long description end before the amount beside them
// starts, and those of a long bill-to line before the ship-to line beside them.
TEST_F(PrintFitTest, AnInvoicesDescriptionsEndBeforeTheirAmountsAndBillToLinesBeforeShipTo) {
  LQM::clearinvoiceblock(LQM::mydf);  // a new document's company box and shadings
  ASSERT_TRUE(app->chooseMenuItem("InvoiceItem"));
  InvoiceWindow* w = pf::existing<InvoiceWindow>();
  ASSERT_NE(w, nullptr);
  LQM::ps.setInvoiceDataPrintFontSize(15);
  w->BillTo1Text->setText("Wolverhampton Mowing & Wagon Works");
  w->ShipTo1Text->setText("Unit 7, Canal Side Industrial Estate");
  w->BillTo2Text->setText("Wolverhampton Mowing & Wagon Works Ltd.");
  w->ShipTo2Text->setText("Bilston Road");
  w->DescriptionText[0]->setText("Overhaul of two ride-on mowers, with new blades, belts and a deck repaint.");
  w->AmountText[0]->setText("617.50");
  w->DescriptionText[1]->setText("Sharpening and balancing of twelve cylinder mower blades");
  w->AmountText[1]->setText("1250.00");
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const auto pages =
        print(std::string("invoice-lines-") + paper.name, paper.settings, [w] { pf::test::click(*w->PrintButton); });
    ASSERT_EQ(pages.size(), 1u);
    const pdftest::Page& page = pages[0];
    for (const auto& [y, amount] : {std::pair{410.0, "617.50"}, std::pair{425.0, "1250.00"}}) {
      const auto words = line(page, y);
      ASSERT_GE(words.size(), 2u);
      ASSERT_EQ(words.back()->text, amount);
      for (std::size_t i = 0; i + 1 < words.size(); ++i)
        EXPECT_LT(words[i]->xMax, words.back()->xMin) << words[i]->text;
    }
    for (double y : {195.0, 210.0}) {
      const pdftest::Word* shipto = wordat(page, 295, y);
      ASSERT_NE(shipto, nullptr);
      int billto = 0;
      for (const pdftest::Word* word : line(page, y))
        if (word->xMin < shipto->xMin) {
          ++billto;
          EXPECT_LT(word->xMax, shipto->xMin) << word->text;
        }
      EXPECT_GE(billto, 5) << "the bill-to line, whole";
    }
    EXPECT_NE(pdftest::findWord(page, "repaint."), nullptr);
    EXPECT_NE(pdftest::findWord(page, "Ltd."), nullptr);
  }
}

// At every data size the preferences accept, on Letter and A4, the lines of each area of an
// ordinary invoice print at one size, no larger than the one asked for, and never touch the lines
// above or below them: a row of white runs between every two lines across the area. The size
// asked for prints where nothing needs it smaller, the default among them.
TEST_F(PrintFitTest, EachAreaOfTheInvoicePrintsItsLinesAtOneSizeAndTheyNeverTouch) {
  LQM::clearinvoiceblock(LQM::mydf);  // a new document's company box and light shadings
  LQM::mydf.compnameoninvoice().Set("Greenleaf Landscaping");
  LQM::mydf.addressline1().Set("12 Garden Way");
  LQM::mydf.telephoneline().Set("(217) 555-0142");
  // Each line's words are found by their texts, so no word stands on two lines.
  LQM::InvoiceForm f = LQM::emptyinvoiceform();
  f.date = "March 5, 2009";
  f.invoicenumber = "1041";
  f.customernumber = "C-77";
  f.billto = {"Jane Roe", "Acme Yard Supply", "220 Maple Court", "Springfield, IL 62704"};
  f.shipto = {"Maple", "Gate 3, Loading Bay", "48 Quarry Road", "Peoria, IL 61602"};
  f.salesperson = "Sam";
  f.shippedvia = "UPS";
  f.terms = "Net";
  f.lines[0] = "Spring clean-up, 16 hours";
  f.amounts[0] = "1,280.00";
  f.lines[1] = "Hedges trimmed and shaped";
  f.amounts[1] = "1,575.00";
  f.lines[2] = "Mulch, 8 yards spread";
  f.amounts[2] = "640.00";
  f.totalline = "Total";
  f.totalamount = "3,495.00";
  struct Area {
    const char* name;
    double left, right;  // inside its borders, where its data stand (the date area right of its captions)
    std::vector<std::pair<double, std::vector<std::string>>> lines;  // baseline, words
  };
  for (const Paper& paper : kPapers) {
    const double R = paper.width - 2;
    const std::vector<Area> areas = {
        {"date", 394, R - 2, {{70, {"March", "5,", "2009"}}, {90, {"1041"}}, {110, {"C-77"}}}},
        {"bill to",
         4,
         R - 2,
         {{195, {"Jane", "Roe", "Maple"}},
          {210, {"Acme", "Yard", "Supply", "Gate", "3,", "Loading", "Bay"}},
          {225, {"220", "Court", "48", "Quarry", "Road"}},
          {240, {"Springfield,", "62704", "Peoria,", "61602"}}}},
        {"description",
         4,
         R - 2,
         {{410, {"Spring", "clean-up,", "16", "hours", "1,280.00"}},
          {425, {"Hedges", "trimmed", "and", "shaped", "1,575.00"}},
          {440, {"Mulch,", "8", "yards", "spread", "640.00"}},
          {630, {"Total", "3,495.00"}}}},
    };
    for (int size : {5, 15, 20, 24}) {
      const std::string name = "invoice-" + std::to_string(size) + "-" + paper.name;
      SCOPED_TRACE(name);
      LQM::ps.setInvoiceDataPrintFontSize(size);
      const auto pages = print(name, paper.settings, [&f] {
        LQM::printreport("Invoice", false,
                         [&f](pf::Graphics& g, const std::function<void()>&) { LQM::drawinvoicepage(g, f); });
      });
      ASSERT_EQ(pages.size(), 1u);
      const pdftest::Page& page = pages[0];
      // A word's box is as high as the font's size makes it: the terms, short and alone in their
      // area, show the size asked for.
      const pdftest::Word* terms = pdftest::findWord(page, "Net");
      ASSERT_NE(terms, nullptr);
      const double asked = terms->yMax - terms->yMin;
      for (const Area& area : areas) {
        SCOPED_TRACE(area.name);
        std::optional<double> height;
        for (const auto& [baseline, words] : area.lines) {
          for (const std::string& text : words) {
            const pdftest::Word* w = pdftest::findWord(page, text);
            ASSERT_NE(w, nullptr) << text;
            if (!height) height = w->yMax - w->yMin;
            EXPECT_NEAR(w->yMax - w->yMin, *height, 0.01) << text << ": one area, one size";
          }
        }
        EXPECT_LE(*height, asked + 0.01);
        if (size <= 15) {
          EXPECT_NEAR(*height, asked, 0.01) << "room enough for the size asked";
        }
        const pdftest::Raster r =
            pdftest::rasteredArea(pdfpath(name), 1, kMargin, area.left, area.lines.front().first - 30,
                                  area.right - area.left, area.lines.back().first - area.lines.front().first + 40, 4);
        for (std::size_t i = 0; i + 1 < area.lines.size(); ++i)
          EXPECT_TRUE(r.clearrowbetween(area.lines[i].first, area.lines[i + 1].first, area.left, area.right))
              << "the lines at " << area.lines[i].first << " and " << area.lines[i + 1].first << " touch";
      }
      // Side by side, the words of a line keep apart: the descriptions end before their amounts.
      for (const auto& [baseline, words] : areas[2].lines)
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
          EXPECT_LT(pdftest::findWord(page, words[i])->xMax, pdftest::findWord(page, words[i + 1])->xMin) << words[i];
    }
  }
}

// At every caption size, on Letter and A4, the invoice's default captions print at one size in
// each box: the date area's three, the bill-to and ship-to pair, and the salesperson, shipped-via
// and terms row, which reads as one row of headings across its three columns. At 24
// "Salesperson:" needs a smaller size to stay in its column, and the row takes that size whole.
TEST_F(PrintFitTest, EachBoxOfTheInvoicesCaptionsPrintsAtOneSizeTheCaptionRowIncluded) {
  LQM::clearinvoiceblock(LQM::mydf);
  const LQM::InvoiceForm f = LQM::emptyinvoiceform();
  ASSERT_EQ(f.salespersontitle, "Salesperson:");
  const struct {
    const char* name;
    std::vector<std::string> words;
  } boxes[] = {
      {"date", {"Date:", "Invoice#:", "Customer#:"}},
      {"bill to", {"Bill", "To:", "Ship"}},
      {"caption row", {"Salesperson:", "Shipped", "Via:", "Terms:"}},
  };
  for (const Paper& paper : kPapers)
    for (int size : {5, 15, 24}) {
      const std::string name = "invoice-captions-" + std::to_string(size) + "-" + paper.name;
      SCOPED_TRACE(name);
      LQM::ps.setInvoiceFieldNamePrintFontSize(size);
      const auto pages = print(name, paper.settings, [&f] {
        LQM::printreport("Invoice", false,
                         [&f](pf::Graphics& g, const std::function<void()>&) { LQM::drawinvoicepage(g, f); });
      });
      ASSERT_EQ(pages.size(), 1u);
      expectonpaper(pages, {"Terms:"});
      // "Description:", alone in its wide area, shows the size asked for.
      const pdftest::Word* description = pdftest::findWord(pages[0], "Description:");
      ASSERT_NE(description, nullptr);
      const double asked = description->yMax - description->yMin;
      for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        std::optional<double> height;
        for (const std::string& text : box.words) {
          const pdftest::Word* w = pdftest::findWord(pages[0], text);
          ASSERT_NE(w, nullptr) << text;
          if (!height) height = w->yMax - w->yMin;
          EXPECT_NEAR(w->yMax - w->yMin, *height, 0.01) << text << ": one box, one size";
        }
        EXPECT_LE(*height, asked + 0.01);
        if (size <= 15) {
          EXPECT_NEAR(*height, asked, 0.01) << "room enough for the size asked";
        }
      }
      if (size == 24) {
        const pdftest::Word* salesperson = pdftest::findWord(pages[0], "Salesperson:");
        EXPECT_LT(salesperson->yMax - salesperson->yMin, asked - 0.5) << "the row, brought down";
      }
    }
}

// The check and its stubs keep their texts inside the lines and boxes of the form: the date on its
// line, the payee before the end of its line, the figures after the "$", the words on their line
// and the address inside its window; on A4 the whole form is drawn smaller, and its boxes with it.
TEST_F(PrintFitTest, EveryTextOfTheCheckStaysInsideItsBox) {
  LQM::ps.setCheckPrintFontName("Courier");
  LQM::ps.setCheckPrintFontSize(14);
  ASSERT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
  CheckWindow* w = pf::existing<CheckWindow>();
  ASSERT_NE(w, nullptr);
  const std::string payee = widest("Courier", 14, 39);
  w->DateText->setText(widest("Courier", 14, 22) + "|");
  w->PayeeText->setText(payee);
  w->PrintAddressCheckBox->setValue(true);
  for (pf::TextField* line : {w->AddressLine1Text, w->AddressLine2Text, w->AddressLine3Text, w->AddressLine4Text})
    line->setText(payee);
  w->AmountText->setText("777777.77");
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const auto pages =
        print(std::string("check-") + paper.name, paper.settings, [w] { pf::test::click(*w->PrintButton); });
    expectonpaper(pages, {payee, "777777.77", "77/100"});
    const pdftest::Page& page = pages[0];
    const double k = std::min(1.0, paper.width / LQM::kCheckFormWidth);
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      const LQM::CheckFace& face = slot == 0 ? LQM::kPrintedCheckFace : LQM::kPrintedStubFace;
      const double dy = LQM::kCheckSlotPitch * slot;
      // The stub picture's lines: the date's from 430 to 565, the payee's to 440, the "$" of the
      // figures' box up to 457, the words' to 565, the address window's foot to 360.
      const pdftest::Word* date = wordat(page, face.right * k, (face.datey + dy) * k, true);
      ASSERT_NE(date, nullptr);
      EXPECT_GE(leftof(*date), 430 * k);
      const pdftest::Word* figures = wordat(page, face.right * k, (face.payeey + dy) * k, true);
      ASSERT_NE(figures, nullptr);
      EXPECT_GE(leftof(*figures), 457 * k);
      const pdftest::Word* name = wordat(page, face.payeex * k, (face.payeey + dy) * k);
      ASSERT_NE(name, nullptr);
      EXPECT_LE(rightof(*name), 440 * k);
      const auto words = line(page, (face.wordsy + dy) * k);
      ASSERT_FALSE(words.empty());
      EXPECT_LE(rightof(*words.back()), 565 * k);
      for (int a = 0; a < 4; ++a) {
        const pdftest::Word* address = wordat(page, face.addressx * k, (face.addressy[a] + dy) * k);
        ASSERT_NE(address, nullptr) << a;
        EXPECT_LE(rightof(*address), 360 * k) << a;
      }
    }
  }
}

// The forms' account lists keep every account inside its column: before the next column, or the
// ruled grid beside it.
TEST_F(PrintFitTest, TheFormsAccountsStayInsideTheirColumns) {
  const struct Form {
    const char* name;
    std::function<void()> print;
    std::vector<double> columns;  // where each column starts; the last ends at the page's edge
    double top;                   // where the columns begin
  } forms[] = {
      {"accountlist-portrait", [] { LQM::printtheaccountlistform(false); }, {35, 300}, 20},
      {"accountlist-landscape", [] { LQM::printtheaccountlistform(true); }, {35, 250, 450}, 35},
      {"old-expense", [] { LQM::printoldinterimform(1); }, {35, 240}, 20},
      {"old-income", [] { LQM::printoldinterimform(2); }, {35, 240}, 20},
  };
  for (const Form& form : forms)
    for (const Paper& paper : kPapers) {
      const std::string name = std::string(form.name) + "-" + paper.name;
      SCOPED_TRACE(name);
      const auto pages = print(name, paper.settings, form.print);
      ASSERT_EQ(pages.size(), 1u);
      for (const pdftest::Word& w : pages[0].words) {
        if (w.yMin - kMargin < form.top) continue;
        const auto next = std::upper_bound(form.columns.begin(), form.columns.end(), leftof(w));
        if (next != form.columns.end()) {
          EXPECT_LT(rightof(w), *next) << w.text;
        }
      }
    }
}

// Every fixed form, on Letter and on A4, leaves nothing outside the printable area: a form wider
// than the area is drawn smaller, whole.
TEST_F(PrintFitTest, EveryFixedFormStaysInsideThePrintableArea) {
  ASSERT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
  CheckWindow* check = pf::existing<CheckWindow>();
  ASSERT_NE(check, nullptr);
  check->AmountText->setText("12.50");
  const struct Form {
    const char* name;
    std::function<void()> print;
    int pages;
  } forms[] = {
      {"check", [check] { pf::test::click(*check->PrintButton); }, 1},
      {"transaction-portrait", [] { LQM::printthetransactionform(false); }, 1},
      {"transaction-landscape", [] { LQM::printthetransactionform(true); }, 1},
      {"mileage-portrait", [] { LQM::printthemileageentryform(false); }, 1},
      {"mileage-landscape", [] { LQM::printthemileageentryform(true); }, 1},
      {"old-expense", [] { LQM::printoldinterimform(1); }, 1},
      {"old-mileage", [] { LQM::printoldmileageform(); }, 1},
      {"yearbook", [] { LQM::printthefullyearforms(false, true); }, 26},
  };
  for (const Form& form : forms)
    for (const Paper& paper : kPapers) {
      const std::string name = std::string("form-") + form.name + "-" + paper.name;
      SCOPED_TRACE(name);
      printToPdf(name, paper.settings, form.print);
      const std::vector<pdftest::Raster> pages = pdftest::rasteredPages(pdfpath(name), kMargin);
      ASSERT_EQ(pages.size(), static_cast<std::size_t>(form.pages));
      for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_GT(pages[p].width, 0) << "page " << p + 1;
        EXPECT_EQ(pages[p].inkedoutside(), 0) << "page " << p + 1;
      }
    }
}

}  // namespace
