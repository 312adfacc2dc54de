// The search window as the user meets it: criteria set through its controls, Generate, the list,
// Show/Hide, the report files and the print-out.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DocumentCommands.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQMDocument.h"
#include "core/ReportSearch.h"
#include "entry/ChooseAccount.h"
#include "platform/Grab.h"
#include "platform/PrintTest.h"
#include "platform/System.h"
#include "platform/TestProbe.h"
#include "prefs/HelpLaunchers.h"
#include "reports/ReportsWindow.h"
#include "support/PdfWords.h"
#include "tests/ui/AccountNumberTyping.h"
#include "tests/ui/LedgerWindowFixture.h"
#include "tests/ui/ShellFixture.h"

namespace {

// The preferences file's bytes, nothing when there is none.
std::optional<std::string> prefsfile() { return lq::readWholeFile(LQM::prefsfilepath(), 100000); }

class ReportsWindowTest : public LedgerWindowTest {
 protected:
  void SetUp() override {
    LedgerWindowTest::SetUp();
    LQM::mydf.acctnames(12).Set("Phone");
    add({20, "Phone bill", "VISA", 12, 4500, 200, 100}, 3);
    add({5, "Office rent", "Check 101", 42, 100000}, 3);
    add({5, "Consulting fee", "amex", 70, 250000, 12500}, 4);
    add({9, "Office rent", "Check 102", 42, 100000}, 5);
    open();
  }

  static ReportsWindow* showwindow() {
    LQM::showreportswindow();
    ReportsWindow* w = ReportsWindow::Instance();
    pf::test::activate(*w);
    return w;
  }
  static std::vector<std::string> rows(const ReportsWindow& w) {
    std::vector<std::string> out;
    for (int r = 0; r < w.ReportList->listCount(); ++r) out.push_back(w.ReportList->cell(r, 0));
    return out;
  }
  static bool outputenabled(const ReportsWindow& w) {
    EXPECT_EQ(w.SaveButton->enabled(), w.PrintButton->enabled());
    EXPECT_EQ(w.ExportButton->enabled(), w.PrintButton->enabled());
    return w.PrintButton->enabled();
  }
  static std::string readtext(const std::string& p) { return lq::readWholeFile(p, 10000000).value_or("<none>"); }
  static std::string joinedlines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

TEST_F(ReportsWindowTest, OpensEmptyWithTheWholeYearAndNoOutput) {
  LQM::ps.setShrinkReportComments(1);
  ReportsWindow* w = showwindow();
  EXPECT_EQ(w->title(), "Reports and Transaction Search Window");
  EXPECT_EQ(w->width(), ReportsWindow::kWidth);
  EXPECT_EQ(w->height(), ReportsWindow::kHeight);
  EXPECT_EQ(w->FromPopupMenu->text(), "January 2009");
  EXPECT_EQ(w->ToPopupMenu->text(), "December 2009");
  EXPECT_EQ(w->DateRangePopupMenu->listCount(), 18);
  EXPECT_EQ(w->DateRangePopupMenu->text(), "Auto-Set From/To");
  EXPECT_EQ(w->ReportTypePopupMenu->text(), "All Transactions");
  EXPECT_EQ(w->SortTypePopupMenu->text(), "Date");
  EXPECT_EQ(w->startperiod, 1);
  EXPECT_EQ(w->endperiod, 12);
  EXPECT_EQ(w->ReportList->listCount(), 0);
  EXPECT_EQ(w->ReportList->heading(0), LQM::reportheading(true));
  EXPECT_NE(w->ReportList->heading(0).find("GST:T1"), std::string::npos);
  EXPECT_FALSE(outputenabled(*w));
  EXPECT_EQ(w->defaultButton(), w->GenerateButton);
  EXPECT_EQ(w->cancelButton(), nullptr) << "Escape does not close the window";

  // The same window comes to the front again.
  LQM::showreportswindow();
  EXPECT_EQ(ReportsWindow::Instance(), w);
}

TEST_F(ReportsWindowTest, RangePresetsSetFromAndToAndReturnToAutoSet) {
  ReportsWindow* w = showwindow();
  w->DateRangePopupMenu->setListIndex(3);  // 2nd Quarter
  EXPECT_EQ(w->FromPopupMenu->text(), "April 2009");
  EXPECT_EQ(w->ToPopupMenu->text(), "June 2009");
  EXPECT_EQ(w->startperiod, 4);
  EXPECT_EQ(w->endperiod, 6);
  EXPECT_EQ(w->DateRangePopupMenu->listIndex(), 0) << "and the range it set stays";

  w->FromPopupMenu->setListIndex(1);
  EXPECT_EQ(w->startperiod, 2);
  w->DateRangePopupMenu->setListIndex(3);
  EXPECT_EQ(w->startperiod, 4) << "the same preset can be chosen again";

  w->DateRangePopupMenu->setListIndex(12);  // the month item of period 7
  EXPECT_EQ(w->FromPopupMenu->text(), "July 2009");
  EXPECT_EQ(w->ToPopupMenu->text(), "July 2009");

  w->ReportTypePopupMenu->setListIndex(2);
  EXPECT_EQ(w->reporttype, 2);
  w->ReportTypePopupMenu->setListIndex(0);
  EXPECT_EQ(w->reporttype, 0);
}

TEST_F(ReportsWindowTest, AccountFieldEchoesNamesAndOpensTheChooserForALetter) {
  LQM::mydf.acctnames(7).Set("Electricity");
  ReportsWindow* w = showwindow();
  w->AccountNumberText->setFocus();
  const struct {
    const char* keys;
    const char* field;
    const char* name;
  } typed[] = {{"7", "7", "Electricity"}, {"0", "70", "Consulting"}, {"5", "705", ""}, {"1", "705", ""}};
  for (const auto& t : typed) {
    pf::test::typeText(*w, t.keys);
    EXPECT_EQ(w->AccountNumberText->text(), t.field) << "at most three characters";
    EXPECT_EQ(w->AccountNameText->text(), t.name);
  }
  // A selection typed over counts what remains, so the field takes the key.
  w->AccountNumberText->selectAll();
  pf::test::typeText(*w, "4");
  pf::test::typeText(*w, "2");
  EXPECT_EQ(w->AccountNumberText->text(), "42");
  EXPECT_EQ(w->AccountNameText->text(), "Rent");

  // A letter: the chooser opens at it and its choice fills the field; the focus moves on.
  pf::test::onModal([](pf::Window& m) {
    auto& c = dynamic_cast<ChooseAccount&>(m);
    EXPECT_EQ(LQM::thestartingaccountletter, "p");
    c.AccountList->setListIndex(12);
    c.OKButton->push();
  });
  pf::test::typeText(*w, "P");
  EXPECT_EQ(w->AccountNumberText->text(), "12");
  EXPECT_EQ(w->AccountNameText->text(), "Phone");
  EXPECT_TRUE(w->SearchText->hasFocus());

  // Cancelled: the field and the name stay as they were, and the letter never goes in.
  w->AccountNumberText->setFocus();
  pf::test::onModal([](pf::Window& m) { dynamic_cast<ChooseAccount&>(m).CancelButton->push(); });
  pf::test::typeText(*w, "c");
  EXPECT_EQ(w->AccountNumberText->text(), "12");
  EXPECT_EQ(w->AccountNameText->text(), "Phone");
}

// An account number typed as the program writes it ("068") searches that account: a leading zero
// never takes a digit's place, so no row searches an account other than the one typed, and a
// number that is no account searches every account.
TEST_F(ReportsWindowTest, AccountNumberTypedWithLeadingZerosSearchesThatAccount) {
  LQM::mydf.acctnames(lqtest::kTypedIncomeAccount).Set(lqtest::kTypedIncomeName);
  // Beside the accounts typed, those a zero taking a digit's place would give ("06", "09", "10").
  for (std::int32_t account : {68, 7, lqtest::kTypedIncomeAccount, 6, 9, 10}) add({2, "", "", account, 100}, 6);
  std::int32_t entries = 0;
  for (std::int32_t p = 1; p <= 12; ++p) entries += LQM::numentriesinperiod(p);
  ReportsWindow* w = showwindow();
  for (const lqtest::TypedAccountNumber& row : lqtest::kTypedAccountNumbers) {
    SCOPED_TRACE(std::string("typed \"") + row.keys + "\"");
    w->AccountNumberText->setText("");
    w->AccountNumberText->setFocus();
    const int beeps = pf::test::beeps();
    lqtest::typeAccountKeys(*w->AccountNumberText, *w->AccountNameText, row);
    EXPECT_EQ(pf::test::beeps() - beeps, row.beeps);
    pf::test::click(*w->GenerateButton);
    const std::vector<LQM::REPORTENTRY> found(w->report.rows.begin(), w->report.rows.end() - 1);
    if (row.account == 0) {
      EXPECT_EQ(w->numfound(), entries) << "no account searched: every entry found";
      continue;
    }
    EXPECT_EQ(w->numfound(), 1) << "each account typed has one entry";
    for (const LQM::REPORTENTRY& r : found) EXPECT_EQ(r.theaccount, row.account);
  }
}

TEST_F(ReportsWindowTest, GenerateListsTheEntriesFoundWithTheirTotal) {
  ReportsWindow* w = showwindow();
  w->ReportTypePopupMenu->setListIndex(1);  // expenses only
  w->SortTypePopupMenu->setListIndex(1);    // by account
  w->AccountNumberText->setFocus();
  pf::test::typeText(*w, "42");
  pf::test::click(*w->GenerateButton);

  LQM::SearchCriteria expected{1, 12, 1, 1, "42", ""};
  const LQM::SearchReport report = LQM::searchentries(expected).report;
  ASSERT_EQ(report.numfound(), 2);
  EXPECT_EQ(rows(*w), LQM::reportlistrows(report, false));
  EXPECT_EQ(w->numfound(), 2);
  EXPECT_NE(rows(*w).back().find(" 2,000.00"), std::string::npos) << "expenses only: their plain sum";
  EXPECT_TRUE(outputenabled(*w));

  // Return presses Generate: nothing found leaves the total row alone, output still offered.
  w->SearchText->setFocus();
  pf::test::typeText(*w, "zebra");
  pf::test::pressKey(*w, "Return");
  ASSERT_EQ(w->ReportList->listCount(), 1);
  EXPECT_EQ(w->ReportList->cell(0, 0).rfind(std::string(LQM::kReportTotalLabel), 0), 0u);
  EXPECT_TRUE(outputenabled(*w));

  // From after To: the message, and the last report stays.
  w->FromPopupMenu->setListIndex(5);
  w->ToPopupMenu->setListIndex(2);
  pf::test::answerMessageBox();
  w->GenerateButton->push();
  EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + std::string(LQM::kSearchDateRangeError));
  EXPECT_EQ(w->ReportList->listCount(), 1);
}

// A screen reader moves through the results by column, the total row's label in the columns of
// the texts, its sum under AMOUNT; the account's name shown beside its number is heard by the
// number's caption, and passed by while there is none.
TEST_F(ReportsWindowTest, TheReaderMovesThroughTheResultsByColumn) {
  ReportsWindow* w = showwindow();
  EXPECT_TRUE(pf::test::hiddenFromReader(*w->AccountNameText));
  w->AccountNumberText->setFocus();
  pf::test::typeText(*w, "42");
  EXPECT_FALSE(pf::test::hiddenFromReader(*w->AccountNameText));
  EXPECT_EQ(pf::test::accessibleDescription(*w->AccountNameText), w->AccountNameText->text());
  pf::test::click(*w->GenerateButton);

  for (const bool shrink : {false, true}) {
    SCOPED_TRACE(shrink ? "shrunk" : "whole");
    LQM::ps.setShrinkReportComments(shrink ? 1 : 0);
    w->GenerateButton->push();
    const pf::test::ReaderTable table = pf::test::readerTable(*w->ReportList);
    EXPECT_EQ(table.name, "Search results");
    ASSERT_EQ(table.columns.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(table.columns.begin(), table.columns.begin() + 6),
              (std::vector<std::string>{"DATE", shrink ? "COMMENT(SHRUNKEN)" : "COMMENT/DESCRIPTION", "PAYMENTTYPE",
                                        "ACCOUNT#", "TYPE/NAME", "AMOUNT"}));
    ASSERT_EQ(table.rows, 3);
    EXPECT_TRUE(table.consistent);
    const std::vector<std::string> rent = pf::test::readerRow(*w->ReportList, 0);
    ASSERT_EQ(rent.size(), 8u);
    EXPECT_EQ(rent[0], "03/05/09");
    EXPECT_EQ(rent[1], shrink ? "Office rent          .." : "Office rent");
    EXPECT_EQ(rent[2], "Check 101");
    EXPECT_EQ(rent[3], "042");
    EXPECT_EQ(rent[5], "1,000.00");
    EXPECT_EQ(rent[6], "0.00");
    const std::vector<std::string> total = pf::test::readerRow(*w->ReportList, 2);
    EXPECT_EQ(total[0], "Unofficial");
    if (!shrink) {
      EXPECT_EQ(total[1], "Report Total (see Cautionary Note) =");
    }
    EXPECT_EQ(total[5], "-2,000.00");
  }
}

TEST_F(ReportsWindowTest, ShowHideWithTheSearchWindowInFrontSwitchesTheListOnly) {
  const auto prefsbefore = prefsfile();
  ReportsWindow* w = showwindow();
  ASSERT_EQ(pf::Window::frontMost(), w);
  // Before any search only the heading changes: no total row of nothing.
  ASSERT_TRUE(LQM::showhidereportcomments());
  EXPECT_EQ(LQM::ps.ShrinkReportComments(), 1);
  EXPECT_EQ(w->ReportList->heading(0), LQM::reportheading(true));
  EXPECT_EQ(w->ReportList->listCount(), 0);

  w->GenerateButton->push();
  const std::vector<std::string> shrunk = rows(*w);
  ASSERT_EQ(shrunk.size(), 5u);
  EXPECT_EQ(shrunk[0].size(), 124u);
  // Entries changed after the search are not searched again by Show/Hide.
  LQM::mydf.stuff(LQM::getstuffindex(3, 0)).thecomment().Set("changed");
  ASSERT_TRUE(LQM::showhidereportcomments());
  EXPECT_EQ(LQM::ps.ShrinkReportComments(), 0);
  EXPECT_EQ(w->ReportList->heading(0), LQM::reportheading(false));
  ASSERT_EQ(w->ReportList->listCount(), 5);
  EXPECT_EQ(w->ReportList->cell(0, 0).size(), 151u);
  EXPECT_EQ(w->ReportList->cell(1, 0).find("changed"), std::string::npos);
  EXPECT_EQ(prefsfile(), prefsbefore) << "the preferences file is not written";

  // With another window in front it does nothing.
  MonthlyWindow::Instance()->show();
  pf::test::activate(*MonthlyWindow::Instance());
  EXPECT_FALSE(LQM::showhidereportcomments());
  EXPECT_EQ(LQM::ps.ShrinkReportComments(), 0);
}

// With the date preference at DD/MM/YY, the saved report's header dates it 15/03/09 (the clock
// says 15 March 2009), as its rows are dated; at MM/DD/YY 03/15/09.
TEST_F(ReportsWindowTest, TheHeaderDatesTheReportByTheDatePreference) {
  for (const auto& [dayfirst, date] : {std::pair{1, "15/03/09"}, {0, "03/15/09"}}) {
    SCOPED_TRACE(date);
    LQM::ps.setDDMMDateFormat(static_cast<std::uint8_t>(dayfirst));
    ReportsWindow* w = showwindow();
    w->GenerateButton->push();
    const std::string text = lq::childPath(dir, std::string("search-") + std::to_string(dayfirst) + ".txt");
    pf::test::answerSaveChooser(text);
    pf::test::click(*w->SaveButton);
    const std::string saved = readtext(text);
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "Custom Search Report: Acme Tools 2009, Date: " + std::string(date));
    w->close();
  }
}

TEST_F(ReportsWindowTest, SavesBothFilesDescribingTheSearchThatRan) {
  ReportsWindow* w = showwindow();
  w->SearchText->setFocus();
  pf::test::typeText(*w, "rent");
  w->GenerateButton->push();
  const LQM::SearchReport report = w->report;
  // Criteria changed after the search do not change what the report says about it.
  pf::test::typeText(*w, "xyz");
  w->ReportTypePopupMenu->setListIndex(2);

  const std::string text = lq::childPath(dir, "search.txt"), tabs = lq::childPath(dir, "search-tabs.txt");
  pf::test::answerSaveChooser(text);
  pf::test::click(*w->SaveButton);
  pf::test::answerSaveChooser(tabs);
  pf::test::click(*w->ExportButton);
  EXPECT_EQ(readtext(text), joinedlines(LQM::reportfilelines(report, false, LQM::todaydatestr())));
  EXPECT_EQ(readtext(tabs), joinedlines(LQM::reportfilelines(report, true, LQM::todaydatestr())));
  EXPECT_NE(readtext(text).find("Search Type: All Transactions"), std::string::npos);
  EXPECT_NE(readtext(text).find("Match Text: rent\n"), std::string::npos);

  // The open document's own file is refused with a beep and a message; a cancel writes nothing,
  // silently.
  if (!lq::fileExists(LQM::thedocfolderitem)) {
    ASSERT_TRUE(lq::writeFileWhole(LQM::thedocfolderitem, "the books"));
  }
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  const std::string before = written();
  const int beeps = pf::test::beeps();
  pf::test::answerSaveChooser(LQM::thedocfolderitem);
  pf::test::answerMessageBox();
  w->SaveButton->push();
  EXPECT_EQ(pf::test::beeps(), beeps + 1);
  EXPECT_EQ(written(), before);
  LQM::unlockdocument();
  pf::test::answerSaveChooser(std::nullopt);
  w->ExportButton->push();
  EXPECT_EQ(pf::test::beeps(), beeps + 1);
}

// The top lines and the empty line under them open the first page only; every later page starts
// at the top with the heading and the dash line, so it holds the rows those lines took.
TEST_F(ReportsWindowTest, PrintsLandscapeAsItsPageSetupShowsWithTheTopLinesOnTheFirstPageAndTheHeadingOnEvery) {
  for (int i = 0; i < 120; ++i) add({1 + i % 28, "Row" + std::to_string(1000 + i), "", 42, 100 * i}, 1 + i / 28 % 2);
  ReportsWindow* w = showwindow();
  w->SearchText->setFocus();
  pf::test::typeText(*w, "Row");
  w->GenerateButton->push();
  ASSERT_EQ(w->numfound(), 120);

  const std::string pdf = lq::childPath(dir, "search.pdf");
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(pdf);
  pf::test::click(*w->PrintButton);
  EXPECT_EQ(pf::printtest::lastPageSetupLandscape(), true) << "the page setup shows the orientation it prints in";

  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_GE(pages.size(), 3u);
  std::vector<std::string> printed;
  std::vector<int> rows(pages.size());
  bool total = false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& page = pages[p];
    EXPECT_GT(page.width, page.height) << "landscape";
    const pdftest::Word* heading = pdftest::findWord(page, "COMMENT/DESCRIPTION");
    ASSERT_NE(heading, nullptr);
    EXPECT_NE(pdftest::findWord(page, "GST:T1"), nullptr);
    EXPECT_NE(pdftest::findWord(page, "-------------------"), nullptr) << "the dash line";
    for (const char* top : {"Custom", "Search", "Match"})
      EXPECT_EQ(pdftest::findWord(page, top) != nullptr, p == 0) << top;
    const pdftest::Word* first = &page.words.front();
    if (p == 0) {
      EXPECT_EQ(first->text, "Custom");
    } else {
      // The heading is the page's first line, one line below the top margin.
      EXPECT_EQ(first->text, "DATE");
      EXPECT_LT(heading->yMin, 18 + (heading->yMax - heading->yMin));
    }
    for (const auto& word : page.words) {
      EXPECT_LE(word.yMax, page.height) << word.text;
      if (word.text.rfind("Row1", 0) == 0) {
        printed.push_back(word.text);
        ++rows[p];
      }
      total |= word.text == "Unofficial";
    }
  }
  // The first page gives the three top lines, the empty line and the top margin of 50 to its header.
  EXPECT_GT(rows[1], rows[0] + 4);
  for (std::size_t p = 2; p + 1 < pages.size(); ++p) EXPECT_EQ(rows[p], rows[1]) << "page " << p + 1;
  EXPECT_NE(pdftest::findWord(pages[0], "Custom"), nullptr);
  // Every row once, in report order, whatever page it fell on.
  std::vector<std::string> expected;
  for (int i = 0; i < w->numfound(); ++i) expected.push_back(w->report.rows[i].thecomment);
  EXPECT_EQ(printed, expected);
  EXPECT_TRUE(total);
  if (const char* keep = std::getenv("LQ_SCREENSHOT_DIR")) {
    std::error_code ec;
    std::filesystem::copy_file(pdf, std::string(keep) + "/search-report.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

// A total past a thousand million takes the blanks in front of it, so the total row's figures end
// where every other row's do: in the list, in the saved text and on paper.
TEST_F(ReportsWindowTest, ATotalPastAThousandMillionEndsItsColumnsWhereEveryRowDoes) {
  for (int i = 0; i < 50; ++i) add({1 + i % 28, "Big contract", "", 70, INT32_MAX, 25, 0}, 6);
  ReportsWindow* w = showwindow();
  w->SearchText->setFocus();
  pf::test::typeText(*w, "Big");
  w->GenerateButton->push();
  ASSERT_EQ(w->numfound(), 50);
  const std::string total = "1,073,741,823.50";
  // Where the amount, tax #1 and tax #2 end, as the heading puts them.
  const std::string heading = LQM::reportheading(false);
  const std::size_t ends[] = {heading.find("AMOUNT") + 6, heading.find("GST:T1") + 6, heading.find("VA:T2") + 5};
  auto expectcolumns = [&](const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.back().find(total) + total.size(), ends[0]) << lines.back();
    for (const std::string& l : lines) {
      EXPECT_EQ(l.size(), heading.size()) << l;
      for (std::size_t end : ends) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(l[end - 1]))) << l;
    }
  };
  {
    SCOPED_TRACE("on screen");
    expectcolumns(rows(*w));
  }
  {
    SCOPED_TRACE("saved");
    const std::string text = lq::childPath(dir, "search.txt");
    pf::test::answerSaveChooser(text);
    pf::test::click(*w->SaveButton);
    std::vector<std::string> lines;
    std::istringstream in(readtext(text));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_GT(lines.size(), 50u);
    expectcolumns(std::vector<std::string>(lines.end() - 51, lines.end()));
  }
  {
    SCOPED_TRACE("printed");
    const std::string pdf = lq::childPath(dir, "search.pdf");
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(pdf);
    pf::test::click(*w->PrintButton);
    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_FALSE(pages.empty());
    const pdftest::Word* sum = nullptr;
    for (const auto& page : pages) sum = sum ? sum : pdftest::findWord(page, total);
    const pdftest::Word* amount = pdftest::findWord(pages[0], "21,474,836.47");
    const pdftest::Word* tax = pdftest::findWord(pages[0], "0.25");
    ASSERT_TRUE(sum && amount && tax);
    EXPECT_NEAR(sum->xMax, amount->xMax, 0.5);
    // The total's tax, 12.50, ends where the rows' 0.25 do.
    const pdftest::Word* taxsum = nullptr;
    for (const auto& page : pages) taxsum = taxsum ? taxsum : pdftest::findWord(page, "12.50");
    ASSERT_NE(taxsum, nullptr);
    EXPECT_NEAR(taxsum->xMax, tax->xMax, 0.5);
  }
}

TEST_F(ReportsWindowTest, ClosingStoresThePlacementAndTheNextWindowStartsAfresh) {
  ReportsWindow* w = showwindow();
  w->setBounds(60, 70, 1100, 640);
  w->GenerateButton->push();
  pf::test::click(*w->CancelButton);
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<ReportsWindow>(), nullptr);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::ReportsWindow), (lq::Placement{60, 70, 1100, 640}));

  w = showwindow();
  EXPECT_EQ(LQM::placementof(*w), (lq::Placement{60, 70, 1100, 640}));
  EXPECT_EQ(w->ReportList->listCount(), 0) << "the last report went with the window";
  EXPECT_FALSE(outputenabled(*w));

  // File > Close with the search window in front closes it alone.
  ASSERT_TRUE(LQM::closefrontwindow());
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<ReportsWindow>(), nullptr);
  EXPECT_EQ(LQM::docflag, 1);

  // Closing the main window closes the document, and the search window with it.
  showwindow();
  pf::test::clickCloseBox(*MonthlyWindow::Instance());
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<ReportsWindow>(), nullptr);
  EXPECT_EQ(LQM::docflag, 0);
}

TEST_F(ReportsWindowTest, CautionaryNoteChangesNothing) {
  ReportsWindow* w = showwindow();
  pf::test::answerMessageBox();
  w->NotePushbutton->push();
  const std::string shown = pf::test::logLines().back();
  EXPECT_EQ(shown.rfind("MsgBox: At the end of every report", 0), 0u);
  EXPECT_EQ(shown.size(), std::string("MsgBox: ").size() + 1101);
  EXPECT_FALSE(w->isClosed());
}

TEST_F(ReportsWindowTest, KeepsAPictureOfTheWindowWithAReport) {
  LQM::ps.setReportsListFontSize(11);
  ReportsWindow* w = showwindow();
  w->GenerateButton->push();
  pf::test::processEvents();
  const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string path = (keep ? std::string(keep) : dir) + "/reportswindow.png";
  ASSERT_TRUE(pf::grabToPng(*w->frameWidget(), path));
  const pf::test::Picture pic = pf::test::grab(*w);
  EXPECT_GT(pic.colours(20, 14, 52, 40), 2) << "the picture is drawn";
}

// The menu commands as the user reaches them from the running program.
class ReportsMenuTest : public ShellTest {};

TEST_F(ReportsMenuTest, CommandROpensTheWindowAndShowHideSwitchesItsListWithoutWritingPreferences) {
  openDocument(1, 2009, 3, 4);
  MonthlyWindow* main = showMainWindow();
  pf::test::activate(*main);
  pf::test::pressKey(*main, "Cmd+R");
  ReportsWindow* w = pf::existing<ReportsWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->visible());
  pf::test::activate(*w);
  w->GenerateButton->push();
  ASSERT_EQ(w->ReportList->listCount(), 5);

  const auto prefsbefore = prefsfile();
  const int shrink = LQM::ps.ShrinkReportComments();
  const int monthly = LQM::ps.ShrinkMonthlyComments();
  bool offered = false;
  for (const auto& item : pf::test::openMenu("UtilityMenu")) offered |= item.name == "ShowHideItem" && item.enabled;
  ASSERT_TRUE(offered);
  ASSERT_TRUE(pf::test::clickMenuItem("ShowHideItem"));
  EXPECT_NE(LQM::ps.ShrinkReportComments(), shrink);
  EXPECT_EQ(LQM::ps.ShrinkMonthlyComments(), monthly) << "the main list's form is its own";
  EXPECT_EQ(w->ReportList->heading(0), LQM::reportheading(LQM::ps.ShrinkReportComments() == 1));
  EXPECT_EQ(w->ReportList->listCount(), 5);
  EXPECT_EQ(prefsfile(), prefsbefore) << "the preferences file is not written";
}

}  // namespace
