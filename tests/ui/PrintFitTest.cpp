// Every print-out keeps its lines on the paper. With the widest texts the document holds (the
// company name, account names, comments, payment types, destinations, the invoice's and the
// check's lines), each print road prints on Letter and on A4: no word lies past the printable
// area, and the words that end the longest lines are all there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DocumentCommands.h"
#include "checks/CheckWindow.h"
#include "core/InvoiceCompany.h"
#include "core/InvoiceForm.h"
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
#include "support/PdfWords.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/ReportPrinting.h"

namespace {

// Page setups confirmed on each paper; the printable area starts this far in on every side.
const std::string kLetter = "v=1;w=612;h=792;l=0;m=18,18,18,18;printer=";
const std::string kA4 = "v=1;w=595.276;h=841.89;l=0;m=18,18,18,18;printer=";
constexpr double kMargin = 18;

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

class PrintFitTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    LQM::ps.setFixedWidthFontName("Courier");
    // Print sizes at which the listings' rows are wider than the page too.
    for (auto set : {&ThePrefsStruct::setMonthlyListPrintFontSize, &ThePrefsStruct::setAccountsListPrintFontSize,
                     &ThePrefsStruct::setBottomLinePrintFontSize, &ThePrefsStruct::setReportsListPrintFontSize})
      (LQM::ps.*set)(12);
    const std::string mono = widest("Courier", 12, 1);
    LQM::mydf.compname().Set(widest("Courier", 12, LQM::mydf.compname().width()));
    for (int a = 0; a < lq::record::bdf::kRows; ++a) LQM::mydf.acctnames(a).Set(widest("Courier", 12, 21));
    for (int i = 0; i < LQM::numentries; ++i) {
      auto e = LQM::mydf.stuff(LQM::getstuffindex(kMarch, i));
      e.thecomment().Set(widest("Courier", 12, 50));
      e.checknum().Set(widest("Courier", 12, 10));
      e.theamount() = -99999999;
    }
    for (int d = 1; d <= 31; ++d) {
      auto m = LQM::mydf.mileage((kMarch - 1) * 31 + d - 1);
      m.destination().Set(widest("Courier", 11, 50));
      m.miles_business() = 99999;
    }
    LQM::regeneratethemonthlylist();
  }

  // Prints through road on the paper and reads the PDF back, kept in LQ_SCREENSHOT_DIR when set.
  std::vector<pdftest::Page> print(const std::string& name, const std::string& paper,
                                   const std::function<void()>& road) {
    const std::string pdf = lq::childPath(folder.path(), name + ".pdf");
    pf::printtest::answerPageSetup(true, std::nullopt, paper);
    pf::printtest::answerPrint(pdf);
    road();
    lqtest::keepToLookAt(pdf, "fit-" + name + ".pdf");
    return pdftest::pagesOf(pdf);
  }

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
};

TEST_F(PrintFitTest, ReportsAndListingsKeepTheWidestNamesOnThePaper) {
  const std::string comment = widest("Courier", 12, 50);
  const std::string company = LQM::mydf.compname().Get();
  const struct Road {
    const char* name;
    std::function<void()> print;
    std::vector<std::string> ends;  // words at the far end of the longest lines
  } roads[] = {
      {"bottomline",
       [] {
         LQM::figuretotalstodate(LQM::kPeriods);
         LQM::bottomlineprint(0);
       },
       {"Date:"}},
      {"accounts", [] { LQM::accountsprint(); }, {"Date:"}},
      {"monthly", [] { LQM::printmonthlylist(); }, {"Page#:1", "-999,999.99"}},
      {"mileage", [] { LQM::mileageprint(kMarch); }, {"Printed:"}},
      {"search",
       [&comment] {
         LQM::showreportswindow();
         ReportsWindow* w = ReportsWindow::Instance();
         w->SearchText->setText(widest("Courier", 12, ReportsWindow::kSearchTextLimit));
         w->GenerateButton->push();
         w->PrintButton->push();
         w->close();
       },
       {"Date:", comment, "-999,999.99"}},
      {"accountlist", [] { LQM::printtheaccountlistform(false); }, {company}},
      {"yearbook", [] { LQM::printthefullyearforms(false, true); }, {company, "Fiscal"}},
  };
  for (const Road& road : roads)
    for (const std::string& paper : {kLetter, kA4}) {
      const std::string name = std::string(road.name) + (paper == kLetter ? "-letter" : "-a4");
      SCOPED_TRACE(name);
      expectonpaper(print(name, paper, road.print), road.ends);
    }
}

TEST_F(PrintFitTest, TheInvoiceKeepsItsWidestLinesOnThePaper) {
  LQM::ps.setInvoiceDataPrintFontSize(15);
  LQM::ShadingColours white{};
  white.fill(0xFFFFFF);
  LQM::storeshadingcolours(LQM::mydf, white);
  const std::string box = widest("System", 15, 47);
  for (auto line :
       {LQM::mydf.compnameoninvoice(), LQM::mydf.addressline1(), LQM::mydf.addressline2(), LQM::mydf.addressline3(),
        LQM::mydf.telephoneline(), LQM::mydf.emailline(), LQM::mydf.websiteline()})
    line.Set(box);
  LQM::InvoiceForm f = LQM::emptyinvoiceform();
  for (std::size_t i = 0; i < 4; ++i) f.billto[i] = f.shipto[i] = widest("Courier", 15, 38) + "|";
  for (std::size_t i = 0; i < LQM::kInvoiceLines; ++i) {
    f.lines[i] = widest("Courier", 15, 78) + "|";
    f.amounts[i] = "-999999.99";
  }
  f.terms = widest("Courier", 15, 31);
  for (const std::string& paper : {kLetter, kA4}) {
    const std::string name = std::string("invoice") + (paper == kLetter ? "-letter" : "-a4");
    SCOPED_TRACE(name);
    const auto pages = print(name, paper, [&f] {
      LQM::printreport(false, [&f](pf::Graphics& g, const std::function<void()>&) { LQM::drawinvoicepage(g, f); });
    });
    expectonpaper(pages, {box, "-999999.99"});
    // Each description line ends in its last character, in full.
    int ends = 0;
    for (const pdftest::Word& w : pages[0].words) ends += w.text.size() > 1 && w.text.back() == '|';
    EXPECT_EQ(ends, 8 + static_cast<int>(LQM::kInvoiceLines));
  }
}

TEST_F(PrintFitTest, TheCheckKeepsItsWidestLinesOnThePaper) {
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
  for (const std::string& paper : {kLetter, kA4}) {
    SCOPED_TRACE(paper == kLetter ? "letter" : "a4");
    const auto pages = print(std::string("check") + (paper == kLetter ? "-letter" : "-a4"), paper,
                             [w] { pf::test::click(*w->PrintButton); });
    expectonpaper(pages, {payee, "777777.77", "77/100"});
  }
}

}  // namespace
