// The print interim forms dialog: its ten choices with their samples and descriptions, Print
// offered only where the choice can print now, each choice starting its own print run, and the
// dialog staying open until Cancel, which keeps its place for the next visit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/FileReading.h"
#include "core/Host.h"
#include "core/Prefs.h"
#include "core/UserFolders.h"
#include "forms/PrintInterimDialog.h"
#include "platform/Grab.h"
#include "platform/PrintTest.h"
#include "platform/RecordingGraphics.h"
#include "support/PdfWords.h"
#include "tests/ui/FormsFixture.h"
#include "ui/ResourceItems.h"

namespace {

// Row order is the shared key: the popup's entries, the description files, kNeedsDocument and the
// wanted print results are all matched to these captions by index. Moving a caption means moving
// the same row in each of those tables.
const char* kCaptions[PrintInterimDialog::kChoices] = {
    "Transactions Entry Form (Portrait)",
    "Transactions Entry Form (Landscape)",
    "Custom Account List Cheat Sheet (Portrait)",
    "Custom Account List Cheat Sheet (Landscape)",
    "Interim Mileage Entry Form (Portrait)",
    "Interim Mileage Entry Form (Landscape)",
    "YearBook - Accounts Sheet and Transaction Forms (14 Portrait)",
    "YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Portrait)",
    "YearBook - Accounts Sheet and Transaction Forms (14 Landscape)",
    "YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)",
};
// True at rows 2, 3 and 6 to 9, the account list and yearbook choices, so with no document open
// only rows 0, 1, 4 and 5 may offer Print.
const bool kNeedsDocument[PrintInterimDialog::kChoices] = {false, false, true, true, false,
                                                           false, true,  true, true, true};

class PrintInterimDialogTest : public FormsTest {
 protected:
  // Chooses Utility > Print Interim Forms... and runs driver in the dialog; the driver closes it.
  void withdialog(const std::function<void(PrintInterimDialog&)>& driver) {
    // Without this flag, a menu item that opened no such dialog would skip every check in the
    // driver and the test could still pass.
    bool shown = false;
    // The handler has to be registered before the menu item is chosen, because the driver runs
    // while the dialog is up, inside the chooseMenuItem call.
    pf::test::onModal([&](pf::Window& w) {
      auto* d = dynamic_cast<PrintInterimDialog*>(&w);
      // A fatal failure here returns from the lambda only. shown then stays false, so the check
      // after the menu call fails as well.
      ASSERT_NE(d, nullptr) << w.title();
      shown = true;
      pf::test::activate(*d);
      driver(*d);
    });
    EXPECT_TRUE(app->chooseMenuItem("PrintInterimItem"));
    EXPECT_TRUE(shown);
    // Holds the driver to its duty of closing the dialog, and is also what proves that a push of
    // Cancel or a press of Escape really closed it.
    EXPECT_FALSE(pf::existing<PrintInterimDialog>());
  }
  static void choose(PrintInterimDialog& d, int row) { d.DemoPopupMenu->setListIndex(row); }
};

TEST_F(PrintInterimDialogTest, OpensAtTheFirstFormAndOffersPrintOnlyWhereItCanPrint) {
  // The pass without a document must come first, since opendocument leaves one open for the rest
  // of the test.
  for (int docflag : {0, 1}) {
    SCOPED_TRACE(docflag);
    if (docflag) opendocument();
    withdialog([&](PrintInterimDialog& d) {
      EXPECT_EQ(d.title(), "Print Interim Forms Dialog");
      EXPECT_EQ(d.width(), PrintInterimDialog::kWidth);
      EXPECT_EQ(d.height(), PrintInterimDialog::kHeight);
      ASSERT_EQ(d.DemoPopupMenu->listCount(), PrintInterimDialog::kChoices);
      for (int r = 0; r < PrintInterimDialog::kChoices; ++r) EXPECT_EQ(d.DemoPopupMenu->list(r), kCaptions[r]);
      EXPECT_EQ(d.DemoPopupMenu->listIndex(), 0);
      EXPECT_EQ(d.DemoInfoText->text(), lqf_transaction());
      EXPECT_TRUE(d.PrintButton->enabled());
      // The order makes Print change both ways. With no document, rows 2, 3, 6, 7, 8 and 9 must
      // turn it off, and the move from 9 to 0 must turn it on again; plain ascending order would
      // begin on the row that is already chosen.
      for (int r : {2, 3, 6, 7, 8, 9, 0, 1, 4, 5}) {
        SCOPED_TRACE(kCaptions[r]);
        choose(d, r);
        // Row 2 without a document gives false || !true, so Print is off; row 4 gives false ||
        // !false, so it is on. With a document the first half is true for every row.
        EXPECT_EQ(d.PrintButton->enabled(), docflag == 1 || !kNeedsDocument[r]);
        EXPECT_EQ(d.DemoInfoText->text(), d.theforminfotext[static_cast<std::size_t>(r)]);
        EXPECT_FALSE(d.theformpicnames[static_cast<std::size_t>(r)].isNull());
      }
      if (docflag == 0) {
        // The loop above ends on row 5, so the first form is chosen again before the picture is
        // taken.
        choose(d, 0);
        // When the variable is set, the screenshot goes to that folder; otherwise it goes to the
        // test's own folder.
        const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
        const std::string path = (keep ? std::string(keep) : dir.path()) + "/printinterimdialog.png";
        ASSERT_TRUE(pf::grabToPng(*d.frameWidget(), path));
        EXPECT_GE(pf::Picture::fromFile(path).width(), PrintInterimDialog::kWidth);
      }
      d.CancelButton->push();
    });
  }
}

// The build draws the samples with the forms' own drawers: each stands centred on the canvas, so
// it is less than the canvas's 500 pixels high; the background fills the canvas exactly.
TEST_F(PrintInterimDialogTest, EveryChoiceShipsItsSampleAndDescription) {
  const char* samples[] = {"formdemo_transaction",      "formdemo_transaction_land", "formdemo_accountlist",
                           "formdemo_accountlist_land", "formdemo_mileage",          "formdemo_mileage_land",
                           "formdemo_gray_yearbook"};
  for (const char* name : samples) {
    const pf::Picture pic = pf::Picture::fromFile(lq::childPath(lq::resourcesFolder(), std::string(name) + ".png"));
    ASSERT_FALSE(pic.isNull()) << name;
    // Strictly less, because a sample of exactly 500 pixels is drawn from the top left corner
    // instead of being centred.
    EXPECT_LT(pic.height(), 500) << name;
    EXPECT_LE(pic.width(), 387) << name;
  }
  const pf::Picture gray = pf::Picture::fromFile(lq::childPath(lq::resourcesFolder(), "formdemo_gray.png"));
  EXPECT_EQ(gray.width(), 387);
  EXPECT_EQ(gray.height(), 500);
  const char* descriptions[] = {"lqf_transaction",
                                "lqf_transaction_land",
                                "lqf_accountlist",
                                "lqf_accountlist_land",
                                "lqf_mileage",
                                "lqf_mileage_land",
                                "lqf_yearbook_portrait_nomileage",
                                "lqf_yearbook_portrait_mileage",
                                "lqf_yearbook_land_nomileage",
                                "lqf_yearbook_land_mileage"};
  for (int r = 0; r < PrintInterimDialog::kChoices; ++r) {
    const auto text =
        lq::readWholeFile(lq::childPath(lq::resourcesFolder(), std::string(descriptions[r]) + ".txt"), 1 << 20);
    ASSERT_TRUE(text.has_value()) << descriptions[r];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; a caption found further on does not count.
    EXPECT_EQ(text->rfind(kCaptions[r], 0), 0u) << descriptions[r];  // each opens with its choice's name
    EXPECT_GT(text->size(), 400u) << descriptions[r];
  }
}

TEST_F(PrintInterimDialogTest, EachChoicePrintsItsOwnFormAndTheDialogStaysOpen) {
  opendocument();
  // One entry per row, in the order of kCaptions.
  struct Want {
    int pages;
    bool landscape;
    const char* word;  // on the first page
  } want[PrintInterimDialog::kChoices] = {
      {1, false, "Transactions"}, {1, true, "Transactions"}, {1, false, "Cheat"},     {1, true, "Cheat"},
      {1, false, "Mileage"},      {1, true, "Mileage"},      {14, false, "YearBook"}, {26, false, "YearBook"},
      {14, true, "YearBook"},     {26, true, "YearBook"},
  };
  withdialog([&](PrintInterimDialog& d) {
    for (int r = 0; r < PrintInterimDialog::kChoices; ++r) {
      SCOPED_TRACE(kCaptions[r]);
      choose(d, r);
      // A file for each row, so that output left by an earlier choice cannot pass for this one's.
      const std::string pdf = lq::childPath(dir.path(), "row" + std::to_string(r) + ".pdf");
      // Both answers must be waiting before the push, which asks for them as it runs. The second
      // argument is true for portrait, so row 1 passes false.
      pf::printtest::answerPageSetup(true, !want[r].landscape);
      pf::printtest::answerPrint(pdf);
      d.PrintButton->push();
      const auto pages = pdftest::pagesOf(pdf);
      // Fatal, because pages[0] and pages.back() below need at least one page.
      ASSERT_EQ(static_cast<int>(pages.size()), want[r].pages);
      EXPECT_EQ(pages[0].width > pages[0].height, want[r].landscape);
      EXPECT_TRUE(pdftest::findWord(pages[0], want[r].word));
      // The mileage yearbooks put a mileage form after each transactions form.
      if (want[r].pages > 1) {
        EXPECT_TRUE(pdftest::findWord(pages.back(), want[r].pages == 26 ? "Mileage" : "Transactions"));
      }
      EXPECT_FALSE(d.isClosed());
      EXPECT_EQ(d.DemoPopupMenu->listIndex(), r);
    }
    // A cancelled page setup or print dialog leaves the dialog as it was, without a word.
    pf::test::clearLog();
    // No print answer goes with this one: a cancelled page setup must end the run before the print
    // dialog is reached.
    pf::printtest::answerPageSetup(false);
    d.PrintButton->push();
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(std::nullopt);
    d.PrintButton->push();
    // An exact match, so any further logged line, or a print dialog after the first cancel, fails
    // the test.
    EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"PageSetup: Cancel", "PageSetup: OK", "Print: Cancel"}));
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.DemoPopupMenu->listIndex(), PrintInterimDialog::kChoices - 1);
    d.CancelButton->push();
  });
}

TEST_F(PrintInterimDialogTest, ReturnPrintsTheChosenFormAndEscapeCloses) {
  withdialog([&](PrintInterimDialog& d) {
    // Row 5 can print without a document, and none is opened here.
    choose(d, 5);
    const std::string pdf = lq::childPath(dir.path(), "return.pdf");
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(pdf);
    pf::test::pressKey(d, "Return");
    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height);
    EXPECT_TRUE(pdftest::findWord(pages[0], "Mileage"));
    pf::test::pressKey(d, "Escape");
  });
}

TEST_F(PrintInterimDialogTest, CancelKeepsThePlaceForTheNextVisitWhichStartsAtTheFirstForm) {
  // Shows that nothing was stored beforehand, so the placement read later must come from this
  // visit.
  EXPECT_FALSE(LQM::ps.placement(lq::PrefWindow::PrintInterimDialog).stored());
  withdialog([](PrintInterimDialog& d) {
    d.setLeft(140);
    d.setTop(90);
    // Leaves a row other than the first chosen, so that index 0 on the second visit shows the
    // choice was not kept along with the place.
    choose(d, 4);
    d.CancelButton->push();
  });
  const lq::Placement stored = LQM::ps.placement(lq::PrefWindow::PrintInterimDialog);
  EXPECT_EQ(stored, (lq::Placement{140, 90, PrintInterimDialog::kWidth, PrintInterimDialog::kHeight}));
  withdialog([](PrintInterimDialog& d) {
    EXPECT_EQ(d.left(), 140);
    EXPECT_EQ(d.top(), 90);
    EXPECT_EQ(d.DemoPopupMenu->listIndex(), 0);
    d.CancelButton->push();
  });
}

TEST_F(PrintInterimDialogTest, SampleCanvasCentresShortSamplesAndCutsTallOnesUnderItsFrame) {
  withdialog([](PrintInterimDialog& d) {
    const int w = d.DemoCanvas->width(), h = d.DemoCanvas->height();
    ASSERT_EQ(w, 387);
    ASSERT_EQ(h, 500);
    // Expected corners come from halving the spare room and dropping the fraction: (387 - 200) / 2
    // = 93.5 gives x 93, (500 - 499) / 2 gives y 0, and (500 - 100) / 2 gives y 200. From a height
    // of 500 on, centring stops in both directions, so the 200 by 500 sample sits at x 0 despite
    // 187 spare pixels.
    struct Case {
      pf::Picture sample;
      int drawn;  // draw calls between the background and the frame
      double x, y;
    } cases[] = {
        {pf::Picture::filled(200, 499, 0xFF0000), 1, 93, 0},
        {pf::Picture::filled(201, 100, 0xFF0000), 1, 93, 200},
        {pf::Picture::filled(200, 500, 0xFF0000), 1, 0, 0},
        {pf::Picture::filled(600, 900, 0xFF0000), 1, 0, 0},
        {pf::Picture(), 0, 0, 0},  // a missing sample draws nothing
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.sample.width()) + "x" + std::to_string(c.sample.height()));
      // Row 0 is the choice on opening and is never changed here, so replacing its picture is
      // enough to change what gets painted.
      d.theformpicnames[0] = c.sample;
      pf::RecordingGraphics g(w, h);
      d.DemoCanvas_Paint(g);
      const auto& calls = g.calls();
      // Background and frame are always drawn, plus the sample if there is one. Fatal, because
      // calls[1] is read as the sample below.
      ASSERT_EQ(static_cast<int>(calls.size()), 2 + c.drawn);
      EXPECT_EQ(calls[0].text,
                std::to_string(formdemo_gray().width()) + "x" + std::to_string(formdemo_gray().height()));
      // The source size equals the canvas, so the whole background is used.
      EXPECT_EQ(calls[0].sw, w);
      EXPECT_EQ(calls[0].sh, h);
      if (c.drawn) {
        const pf::DrawCall& s = calls[1];
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        // Drawn unscaled: what runs past the canvas is cut, never shrunk.
        EXPECT_EQ(s.w, s.sw);
        EXPECT_EQ(s.h, s.sh);
        // The 900 pixel sample is cut to 500; the one of exactly 500 keeps its full height.
        if (c.sample.height() >= h) {
          EXPECT_EQ(s.h, h);
        }
      }
      // The frame must be the last call, or a sample drawn from the corner would cover its edge.
      EXPECT_EQ(calls.back().kind, pf::DrawCall::Kind::Rect);
      EXPECT_EQ(calls.back().x, 0);
      EXPECT_EQ(calls.back().w, w);
      EXPECT_EQ(calls.back().h, h);
      EXPECT_EQ(calls.back().color, 0u);
    }
    d.CancelButton->push();
  });
}

}  // namespace
