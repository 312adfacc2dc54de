// The mileage entry dialog as the user drives it: typing into the day list, the key filter and
// Tab walk, validation, the question before unsaved edits are left, saving and the listing
// buttons.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/FileReading.h"
#include "core/MileageEntry.h"
#include "platform/ListBox.h"
#include "platform/PrintTest.h"
#include "platform/TestProbe.h"
#include "support/FailingFileSteps.h"
#include "support/PdfWords.h"
#include "tests/ui/MileageFixture.h"

namespace {

using Cell = std::pair<int, int>;

class MileageDialogTest : public MileageTest {};

TEST_F(MileageDialogTest, TypedDaysAreSavedIntoTheDocumentAndTheRunningTotals) {
  open();
  LQM::mydf.mileagebusinessrate(2) = 0.5;
  withentrydialog([](MileageDialog& d) {
    EXPECT_EQ(d.mper, 3);
    EXPECT_EQ(d.MileageList->listCount(), 31);
    EXPECT_FALSE(d.SaveButton->enabled());  // filling the rows is no edit
    d.MileageList->editCell(4, 1);
    pf::test::typeText(*d.MileageList, "Client visit");
    EXPECT_TRUE(d.SaveButton->enabled());
    pf::test::pressKey(*d.MileageList, "Tab");
    EXPECT_EQ(d.MileageList->editingCell(), Cell(4, 2));
    pf::test::typeText(*d.MileageList, "12");
    pf::test::pressKey(*d.MileageList, "Tab");
    pf::test::pressKey(*d.MileageList, "Tab");
    pf::test::typeText(*d.MileageList, "3");
    pf::test::pressKey(*d.MileageList, "Return");
    // The totals list shows the stored totals until the period is saved.
    EXPECT_EQ(d.MileageTotalsListbox->cell(0, 2), "0");
    d.SaveButton->push();
  });
  EXPECT_EQ(day(3, 5).destination().Get(), "Client visit");
  EXPECT_EQ(day(3, 5).miles_business().get(), 12);
  EXPECT_EQ(day(3, 5).miles_charitable().get(), 0);
  EXPECT_EQ(day(3, 5).miles_medical().get(), 3);
  EXPECT_EQ(LQM::mydf.totmiles_business(2), 12);
  EXPECT_EQ(LQM::mydf.currtotals(LQM::getctindex(3, 102)), 600);
  EXPECT_EQ(LQM::totals[105], 600);  // the year to date of the main window's period
  EXPECT_NE(panel().find("This Month:"), std::string::npos);
  EXPECT_NE(panel().find("              12               0                3\nYr-To-Date:"), std::string::npos)
      << panel();
  // The document file holds the saved day; the placement is stored.
  const std::string file = written();
  ASSERT_FALSE(file.empty());
  BigDataFork saved;
  saved.StringValue(true, file);
  EXPECT_EQ(saved.mileage(2 * 31 + 4).miles_business().get(), 12);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::MileageDialog).width, MileageDialog::kWidth);
  EXPECT_FALSE(pf::existing<MileageDialog>());
  EXPECT_EQ(LQM::period, 3);
}

TEST_F(MileageDialogTest, ADistanceTypedWithAFractionIsRoundedAtOnceInEveryLocale) {
  open();
  LQM::mydf.mileagebusinessrate(2) = 0.5;
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(locale);
    pf::test::setNumberLocale(locale);
    withentrydialog([](MileageDialog& d) {
      constexpr int kRow = 8;  // away from the list's top, where a note placed by the whole list lies
      type(d, kRow, 1, "Depot");
      d.MileageList->editCell(kRow, 2);
      pf::test::typeText(*d.MileageList, "12.5");
      EXPECT_EQ(d.MileageList->cell(kRow, 2), "12.5");
      pf::test::pressKey(*d.MileageList, "Tab");  // leaving the cell shows what it counts as, and says so
      EXPECT_EQ(d.MileageList->cell(kRow, 2), "13");
      EXPECT_EQ(pf::test::shownNotice(d), "Distances are whole numbers: \"12.5\" is taken as 13.");
      // The note lies beside that cell, leaving it in view.
      const auto note = pf::test::shownNoticeLayout(d);
      ASSERT_TRUE(note);
      pf::test::Rect cell = pf::test::cellRect(*d.MileageList, kRow, 2);
      cell.left += d.MileageList->left();
      cell.top += d.MileageList->top();
      const pf::test::Rect& n = note->area;
      const auto near = [&n, &cell](int gap) {
        return n.left <= cell.right() + gap && cell.left <= n.right() + gap && n.top <= cell.bottom() + gap &&
               cell.top <= n.bottom() + gap;
      };
      EXPECT_TRUE(near(8) && !near(0)) << "note at " << n.left << "," << n.top << " " << n.width << "x" << n.height
                                       << ", cell at " << cell.left << "," << cell.top;
      d.SaveButton->push();
    });
    EXPECT_EQ(day(3, 9).miles_business().get(), 13);  // never 125
    EXPECT_EQ(LQM::mydf.totmiles_business(2), 13);
    EXPECT_EQ(LQM::mydf.currtotals(LQM::getctindex(3, 102)), 650);
  }
}

TEST_F(MileageDialogTest, KeysAreKeptAsTypedForTheCellToRefuseByNameAndTheDayColumnIsNeverEdited) {
  open();
  withentrydialog([](MileageDialog& d) {
    d.MileageList->editCell(0, 2);
    // A letter among the digits is kept as typed, never left out to join them into 12, and is refused,
    // naming the distance, as the cell is left: the cell opens again as typed.
    pf::test::typeText(*d.MileageList, "1a2");
    EXPECT_EQ(d.MileageList->cell(0, 2), "1a2");
    EXPECT_EQ(pf::test::beeps(), 0);
    pf::test::answerMessageBox();
    pf::test::pressKey(*d.MileageList, "Return");
    EXPECT_EQ(d.MileageList->editingCell(), Cell(0, 2));
    pf::test::pressKey(*d.MileageList, "End");
    for (int i = 0; i < 3; ++i) pf::test::pressKey(*d.MileageList, "Backspace");
    // So is a second point, so the digits after it are never read without it.
    pf::test::typeText(*d.MileageList, "12.34.5");
    EXPECT_EQ(d.MileageList->cell(0, 2), "12.34.5");
    pf::test::answerMessageBox();
    pf::test::pressKey(*d.MileageList, "Return");
    EXPECT_EQ(d.MileageList->editingCell(), Cell(0, 2));
    pf::test::pressKey(*d.MileageList, "End");
    for (int i = 0; i < 3; ++i) pf::test::pressKey(*d.MileageList, "Backspace");
    EXPECT_EQ(d.MileageList->cell(0, 2), "12.3");
    pf::test::pressKey(*d.MileageList, "Return");
    EXPECT_EQ(d.MileageList->cell(0, 2), "12");  // shown as the whole number it counts as
    d.MileageList->editCell(2, 3);
    pf::test::typeText(*d.MileageList, "1234");
    pf::test::pressKey(*d.MileageList, "Return");
    EXPECT_EQ(d.MileageList->cell(2, 3), "1234");
    EXPECT_EQ(pf::test::beeps(), 0);
    // A key past what a cell holds is refused, the note naming the cell's column as a screen reader
    // hears the cell being edited.
    d.MileageList->editCell(2, 4);
    pf::test::typeText(*d.MileageList, "123456789");
    EXPECT_EQ(pf::test::shownNotice(d), "The Medical field holds at most 7 characters.");
    for (int i = 0; i < 3; ++i) pf::test::pressKey(*d.MileageList, "Backspace");
    pf::test::pressKey(*d.MileageList, "Return");
    EXPECT_EQ(d.MileageList->cell(2, 4), "1234");

    d.MileageList->editCell(1, 1);
    pf::test::typeText(*d.MileageList, std::string(52, 'x'));
    EXPECT_EQ(d.MileageList->cell(1, 1), std::string(50, 'x'));
    EXPECT_EQ(pf::test::shownNotice(d), "The Destinations, Comments, etc. field holds at most 50 characters.");
    pf::test::pressKey(*d.MileageList, "Return");

    // Shift-Tab from day 1's destination wraps to the last day's medical cell.
    d.MileageList->editCell(0, 1);
    pf::test::pressKey(*d.MileageList, "Shift+Tab");
    EXPECT_EQ(d.MileageList->editingCell(), Cell(30, 4));
    pf::test::pressKey(*d.MileageList, "Tab");
    EXPECT_EQ(d.MileageList->editingCell(), Cell(0, 1));
    pf::test::pressKey(*d.MileageList, "Return");

    const int before = pf::test::beeps();
    const pf::test::Rect r = pf::test::cellRect(*d.MileageList, 3, 0);
    pf::test::clickAt(*d.MileageList, r.left + 5, r.centerY());
    EXPECT_EQ(d.MileageList->editingCell(), Cell(-1, -1));
    EXPECT_EQ(pf::test::beeps(), before + 1);
    EXPECT_EQ(d.MileageList->cell(3, 0), "4");
    d.close();
  });
}

TEST_F(MileageDialogTest, ValidationSelectsTheFirstFaultyRowAndKeepsTheDialogOpen) {
  open();
  const std::string before = written();
  withentrydialog([this, &before](MileageDialog& d) {
    type(d, 6, 4, "5");  // day 7: mileage without a destination
    type(d, 9, 1, "Bank");
    type(d, 11, 2, "8");  // day 12: also faulty, but later
    pf::test::answerMessageBox();
    d.SaveButton->push();
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.MileageList->listIndex(), 6);
    EXPECT_EQ(d.MileageList->selCount(), 1);
    EXPECT_EQ(logcount("MsgBox: " + LQM::kDestinationBlankStr), 1);
    EXPECT_EQ(written(), before);                  // nothing written
    EXPECT_EQ(d.MileageList->cell(9, 1), "Bank");  // the edits stay
    d.close();
  });
  EXPECT_EQ(day(3, 10).destination().Get(), "");
}

TEST_F(MileageDialogTest, TheThreeAnswersBeforeUnsavedEditsAreLeft) {
  const struct {
    lq::Host::Answer answer;
    int periodafter;
    bool stored;
    bool editskept;
  } cases[] = {
      {lq::Host::Answer::Yes, 4, true, false},
      {lq::Host::Answer::No, 4, false, false},
      {lq::Host::Answer::Cancel, 3, false, true},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    setday(3, 2, "", 0, 0, 0);
    LQM::refigureallmileage();
    withentrydialog([&c](MileageDialog& d) {
      type(d, 1, 1, "Depot");
      type(d, 1, 2, "40");
      pf::test::answerQuestion(c.answer);
      d.RightButton->push();
      EXPECT_EQ(d.mper, c.periodafter);
      EXPECT_EQ(d.MileageList->listCount(), c.periodafter == 3 ? 31 : 30);
      EXPECT_EQ(d.MileageList->cell(1, 1) == "Depot", c.editskept);
      if (c.stored) {
        EXPECT_EQ(d.MileageTotalsListbox->cell(1, 2), "40");  // to date, shown for April
      }
      d.close();
    });
    EXPECT_EQ(logcount("Question: " + LQM::kMileageChangedWarning), 1);
    EXPECT_EQ(day(3, 2).miles_business().get(), c.stored ? 40 : 0);
    EXPECT_EQ(LQM::period, 3);  // the dialog never moves the main window's period
    pf::test::clearLog();
  }
}

TEST_F(MileageDialogTest, CancelAsksOnlyWithUnsavedEditsAndStepsStopAtTheYearsEnds) {
  LQM::mydf.fiscalstartoffset() = 0;
  pf::test::setClock(lq::DateTime{2009, 1, 15, 10, 0, 0});
  open();
  ASSERT_EQ(LQM::period, 1);
  withentrydialog([](MileageDialog& d) {
    EXPECT_FALSE(d.LeftButton->enabled());
    EXPECT_TRUE(d.RightButton->enabled());
    d.LeftButton_Action();  // past period 1: a beep and nothing else
    EXPECT_EQ(d.mper, 1);
    EXPECT_EQ(pf::test::beeps(), 1);
    for (int i = 0; i < 11; ++i) d.RightButton->push();
    EXPECT_EQ(d.mper, 12);
    EXPECT_FALSE(d.RightButton->enabled());
    // The arrow keys push the same buttons, whatever has the focus.
    pf::test::pressKey(d, "Left");
    EXPECT_EQ(d.mper, 11);
    pf::test::pressKey(*d.MileageList, "Left");
    EXPECT_EQ(d.mper, 10);
    pf::test::pressKey(d, "Right");
    EXPECT_EQ(d.mper, 11);
    d.CancelButton->push();  // no edits: closes without a question
  });
  EXPECT_EQ(logcount("Question: " + LQM::kMileageChangedWarning), 0);
  EXPECT_TRUE(written().empty());
}

// A save that finds the disk full shows the document as its file holds it and keeps the dialog open
// with the rows typed; Save, once there is room, writes them.
TEST_F(MileageDialogTest, AFailedWriteKeepsTheDialogOpenWithItsEdits) {
  open();
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = written();
  withentrydialog([&](MileageDialog& d) {
    type(d, 0, 1, "Depot");
    type(d, 0, 3, "7");
    {
      lqtest::FailingFileSteps diskFull(lqtest::FailingFileSteps::Step::Write, ENOSPC);
      pf::test::answerMessageBox();
      d.SaveButton->push();
    }
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.MileageList->cell(0, 1), "Depot");
    EXPECT_EQ(pf::test::beeps(), 1);
    EXPECT_EQ(day(3, 1).miles_charitable().get(), 0) << "the document is as its file holds it";
    EXPECT_TRUE(written() == before);
    d.SaveButton->push();
    EXPECT_TRUE(d.isClosed());
  });
  EXPECT_EQ(day(3, 1).miles_charitable().get(), 7);
  BigDataFork saved;
  saved.StringValue(true, written());
  EXPECT_TRUE(saved.StringValue(true) == LQM::mydf.StringValue(true));
}

TEST_F(MileageDialogTest, ListingButtonsRefuseUnsavedEditsAndListThePeriodShown) {
  setday(4, 5, "Client visit", 12, 0, 3);
  LQM::refigureallmileage();
  open();
  const std::string text = lq::childPath(dir, "april.txt"), pdf = lq::childPath(dir, "april.pdf");
  withentrydialog([&](MileageDialog& d) {
    type(d, 0, 1, "Unsaved");
    pf::test::answerMessageBox(3);
    d.SaveAsTextButton->push();
    d.ExportButton->push();
    d.PrintButton->push();
    EXPECT_EQ(logcount("MsgBox: " + LQM::kSaveExportPrintWarningStr), 3);
    pf::test::answerQuestion(lq::Host::Answer::No);
    d.RightButton->push();  // April, as stored
    pf::test::answerSaveChooser(text);
    d.ExportButton->push();
    pf::printtest::answerPageSetup(true, false);  // portrait chosen: printed landscape all the same
    pf::printtest::answerPrint(pdf);
    d.PrintButton->push();
    d.close();
  });
  const std::string file = lq::readWholeFile(text, 100000).value_or("");
  EXPECT_NE(file.find("\n5\tClient visit\t12\t0\t3\t\n"), std::string::npos) << file;
  EXPECT_EQ(file.rfind("Mileage for: April 2009, Acme Tools, Printed: ", 0), 0u);
  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].width, pages[0].height);
  EXPECT_TRUE(pdftest::findWord(pages[0], "April"));
  EXPECT_TRUE(pdftest::findWord(pages[0], "Client"));
  EXPECT_TRUE(pdftest::findWord(pages[0], "To-Date"));
  if (const char* keep = std::getenv("LQ_SCREENSHOT_DIR")) {
    std::error_code ec;
    std::filesystem::copy_file(pdf, std::string(keep) + "/mileage-listing.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

TEST_F(MileageDialogTest, OpensAtItsStoredPlacementAndGrowsOnlyInHeight) {
  open();
  LQM::ps.setPlacement(lq::PrefWindow::MileageDialog, {40, 60, MileageDialog::kWidth, 800});
  withentrydialog([](MileageDialog& d) {
    EXPECT_EQ(d.height(), 800);
    EXPECT_EQ(d.MileageList->height(), 414 + 110);  // the day list takes the growth
    EXPECT_EQ(d.SaveButton->top(), 620 + 110);
    EXPECT_EQ(d.LeftButton->top(), 96);
    d.setWidth(1200);
    EXPECT_EQ(d.width(), MileageDialog::kWidth);
    d.CancelButton->push();
  });
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::MileageDialog).height, 800);
}

// The totals' two rows show whole without a scroll bar of their own, each total under its column
// of the day list, at the dialog's size and grown.
TEST_F(MileageDialogTest, TheTotalsShowWithoutAScrollBarUnderTheirColumns) {
  open();
  withentrydialog([](MileageDialog& d) {
    for (int height : {d.height(), d.height() + 150}) {
      SCOPED_TRACE(height);
      d.setHeight(height);
      pf::ListBox& totals = *d.MileageTotalsListbox;
      const pf::test::Rect rows = pf::test::rowArea(totals);
      EXPECT_GE(rows.width, totals.width() - 4) << "a scroll bar takes room";
      EXPECT_EQ(pf::test::rowAt(totals, rows.top + rows.height - 2), 1) << "the second row does not show whole";
      for (int c = 0; c < LQM::kMileageColumns; ++c) {
        const pf::test::Rect above = pf::test::cellRect(*d.MileageList, 0, c), below = pf::test::cellRect(totals, 0, c);
        EXPECT_NEAR(d.MileageList->left() + above.left, totals.left() + below.left, 1) << "column " << c;
        EXPECT_NEAR(above.width, below.width, 1) << "column " << c;
      }
    }
    d.CancelButton->push();
  });
}

// A reader hears the table by the banner above it, the month it shows, and the arrows by what they do.
TEST_F(MileageDialogTest, TheTableIsNamedByItsBannerAndTheArrowsByWhatTheyDo) {
  open();
  withentrydialog([](MileageDialog& d) {
    const std::string banner = pf::test::accessibleName(*d.BigMileageCanvas);
    EXPECT_NE(banner, "");
    EXPECT_EQ(pf::test::readerTable(*d.MileageList).name, banner);
    EXPECT_EQ(pf::test::accessibleName(*d.LeftButton), "Previous Month");
    EXPECT_EQ(pf::test::accessibleName(*d.RightButton), "Next Month");
    d.CancelButton->push();
  });
}

TEST_F(MileageDialogTest, Screenshot) {
  setday(3, 2, "Client visit, Main Street", 12, 0, 3);
  setday(3, 4, "Food bank", 0, 25, 0);
  LQM::refigureallmileage();
  LQM::mydf.monthcolors(2) = 0x99CCFF;
  open();
  withentrydialog([this](MileageDialog& d) {
    grabdialog(d, "mileagedialog.png", MileageDialog::kWidth, MileageDialog::kHeight);
    d.close();
  });
}

}  // namespace
