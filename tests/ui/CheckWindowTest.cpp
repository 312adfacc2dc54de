// The check printer window as the user meets it: opening from the Utility menu, the fields and
// their rules, saved checks written to the document and shown again, the preview and the printed
// page of check forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/DocumentCommands.h"
#include "checks/CheckWindow.h"
#include "core/CheckLayout.h"
#include "core/CheckWords.h"
#include "core/FileReading.h"
#include "core/Prefs.h"
#include "core/UserFolders.h"
#include "platform/Grab.h"
#include "platform/PrintTest.h"
#include "platform/RecordingGraphics.h"
#include "prefs/HelpLaunchers.h"
#include "support/KeptToLookAt.h"
#include "support/PdfWords.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/UtilityCommands.h"

namespace {

// The preferences file's bytes, nothing when there is none.
std::optional<std::string> prefsfile() { return lq::readWholeFile(LQM::prefsfilepath(), 100000); }

LQM::CheckFields acme(const std::string& payee = "Acme Supply Co.", const std::string& amount = "1234.56") {
  LQM::CheckFields f;
  f.date = "March 5, 2009";
  f.payee = payee;
  f.printaddress = true;
  f.address = {"Acme Supply Co.", "12 Harbour Road", "Halifax NS", "B3H 1A1 Canada"};
  f.amount = amount;
  return f;
}

class CheckWindowTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    // A new document's check block: no saved check, every slot emptied.
    LQM::mydf.numchecks() = 0;
    for (int i = 0; i < lq::record::bdf::kChecks; ++i) LQM::clearonecheck(LQM::mydf, i);
    LQM::ps.setCheckInkSaver(0);
    LQM::ps.setCheckPrintFontName("Courier");
    LQM::ps.setCheckPrintFontSize(12);
    LQM::ps.setPlacement(lq::PrefWindow::CheckWindow, {});
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ondisk = written();
    writes.count();
  }

  // Utility > Check Printer...
  CheckWindow* openwindow() {
    EXPECT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
    CheckWindow* w = pf::existing<CheckWindow>();
    if (w) pf::test::activate(*w);
    return w;
  }
  static void fill(CheckWindow& w, const LQM::CheckFields& f) {
    w.DateText->setText(f.date);
    w.PayeeText->setText(f.payee);
    w.PrintAddressCheckBox->setValue(f.printaddress);
    w.AddressLine1Text->setText(f.address[0]);
    w.AddressLine2Text->setText(f.address[1]);
    w.AddressLine3Text->setText(f.address[2]);
    w.AddressLine4Text->setText(f.address[3]);
    w.AmountText->setText(f.amount);
  }
  // Saves the check in the fields as a template, acknowledging the confirmation.
  static void saveastemplate(CheckWindow& w, const LQM::CheckFields& f) {
    fill(w, f);
    pf::test::answerMessageBox();
    pf::test::click(*w.SaveButton);
  }
  struct Buttons {
    bool left, right, remove;
    bool operator==(const Buttons&) const = default;
  };
  static Buttons buttons(const CheckWindow& w) {
    return {w.LeftButton->enabled(), w.RightButton->enabled(), w.DeleteButton->enabled()};
  }
  static std::vector<std::string> chooserrows(const CheckWindow& w) {
    std::vector<std::string> out;
    for (int i = 0; i < w.ChoosePopupMenu->listCount(); ++i) out.push_back(w.ChoosePopupMenu->list(i));
    return out;
  }
  // The texts the preview draws now, one line each.
  static std::vector<std::string> preview(CheckWindow& w) {
    pf::RecordingGraphics g(w.CheckCanvas->width(), w.CheckCanvas->height());
    w.CheckCanvas->Paint(g);
    return g.lines();
  }
  static bool previewhas(CheckWindow& w, const std::string& text) {
    for (const auto& line : preview(w))
      if (line.find("\"" + text + "\"") != std::string::npos) return true;
    return false;
  }
  std::string pdfpath(const std::string& name) const { return lq::childPath(folder.path(), name); }
};

TEST_F(CheckWindowTest, OpensOnAnEmptyCheckWhenNoneIsSavedAndComesBackUnchanged) {
  LQM::ps.setCheckInkSaver(1);
  CheckWindow* w = openwindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(pf::Window::frontMost(), w);
  EXPECT_EQ(w->title(), "Check Printer Window");
  EXPECT_EQ(w->width(), CheckWindow::kWidth);
  EXPECT_EQ(w->height(), CheckWindow::kHeight);
  EXPECT_FALSE(w->resizable());
  EXPECT_EQ(w->defaultButton(), w->PrintButton);
  EXPECT_EQ(w->fields(), LQM::CheckFields{}) << "empty texts, the address box ticked";
  EXPECT_EQ(buttons(*w), (Buttons{false, false, false}));
  EXPECT_EQ(chooserrows(*w), std::vector<std::string>{"(none)"});
  EXPECT_TRUE(w->InkSaverCheckBox->value());
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(w->UseTodayButton->helpTag(),
            "Click here to automatically insert Today's date into the \"Date\" data field.");

  // Chosen again with unsaved text: the same window, in front, its text intact.
  w->PayeeText->setText("Unsaved");
  EXPECT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
  EXPECT_EQ(pf::existing<CheckWindow>(), w);
  EXPECT_EQ(w->PayeeText->text(), "Unsaved");
  EXPECT_EQ(written(), ondisk) << "opening writes nothing";

  // Purchase Checks opens the local page about check forms.
  pf::test::click(*w->PurchaseChecksButton);
  EXPECT_NE(pf::test::logLines().back().find("Browser: "), std::string::npos);
  EXPECT_NE(pf::test::logLines().back().find(LQM::kCheckFormsWebPage), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(lq::childPath(lq::resourcesFolder(), LQM::kCheckFormsWebPage)));
  // With no browser to start, a message names the page.
  pf::test::setBrowserStarts(false);
  pf::test::answerMessageBox();
  pf::test::click(*w->PurchaseChecksButton);
  EXPECT_EQ(pf::test::logLines().back(),
            "MsgBox: " + LQM::webPageFailedMessage(lq::childPath(lq::resourcesFolder(), LQM::kCheckFormsWebPage)));
}

// Every key is kept as typed, never dropped to leave another amount: a letter, a third decimal, a
// minus; a note says why the text is no amount, the check has no words for it, and printing or saving
// refuses it by name.
TEST_F(CheckWindowTest, TheAmountKeepsWhatIsTypedAndHasNoWordsForWhatIsNoAmount) {
  CheckWindow* w = openwindow();
  w->AmountText->setFocus();
  pf::test::typeText(*w, "12.34");
  EXPECT_EQ(w->AmountText->text(), "12.34");
  EXPECT_EQ(beeps(), 0);
  for (const char* typed : {"x", "5-"}) {
    SCOPED_TRACE(typed);
    pf::test::typeText(*w, typed);
    EXPECT_EQ(w->AmountText->text(), "12.34" + std::string(typed));
    EXPECT_EQ(beeps(), 0);
    EXPECT_NE(pf::test::shownNotice(*w), "");
    EXPECT_EQ(LQM::checkAmountWords(w->AmountText->text()), "");
    for (std::size_t k = 0; k < std::string(typed).size(); ++k) pf::test::pressKey(*w, "Backspace");
    EXPECT_EQ(w->AmountText->text(), "12.34");
  }

  // The typing limits of the fields.
  const struct {
    pf::TextField* field;
    int limit;
  } limits[] = {{w->AmountText, CheckWindow::kAmountLimit},
                {w->DateText, 23},
                {w->PayeeText, 35},
                {w->AddressLine1Text, 35},
                {w->AddressLine3Text, 35},
                {w->AddressLine4Text, 39}};
  for (const auto& l : limits) {
    l.field->setText("");
    l.field->setFocus();
    pf::test::typeText(*w, std::string(l.limit + 1, '7'));
    EXPECT_EQ(l.field->text(), std::string(l.limit, '7'));
  }
}

TEST_F(CheckWindowTest, UseTodayWritesTheDateOutAndThePreviewShowsIt) {
  CheckWindow* w = openwindow();
  const struct {
    lq::DateTime today;
    const char* text;
  } cases[] = {{{2009, 1, 1, 9, 0, 0}, "January 1, 2009"}, {{2009, 9, 30, 9, 0, 0}, "September 30, 2009"}};
  for (const auto& c : cases) {
    pf::test::setClock(c.today);
    w->DateText->setText("old date");
    pf::test::click(*w->UseTodayButton);
    EXPECT_EQ(w->DateText->text(), c.text);
    EXPECT_TRUE(previewhas(*w, c.text));
  }
}

TEST_F(CheckWindowTest, ASavedCheckIsWrittenAndShownFieldForFieldWhenReopened) {
  CheckWindow* w = openwindow();
  const LQM::CheckFields f = acme();
  saveastemplate(*w, f);
  EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + std::string(LQM::kCheckSavedMessage));
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(buttons(*w), (Buttons{false, false, true}));
  EXPECT_EQ(chooserrows(*w), (std::vector<std::string>{"Choose:", "Acme Supply Co."}));

  // From the file: the document as it was written, opened afresh.
  const BigDataFork ondisk = writtenrecord();
  ASSERT_EQ(ondisk.numchecks(), 1);
  EXPECT_EQ(LQM::savedCheck(ondisk, 0), f);
  pf::test::click(*w->CancelButton);
  pf::test::processEvents();
  ASSERT_EQ(pf::existing<CheckWindow>(), nullptr);
  LQM::mydf = BigDataFork();
  LQM::mydf.StringValue(true, written());
  w = openwindow();
  EXPECT_EQ(w->fields(), f);

  // An empty payee is listed as such; the unticked address box is kept.
  LQM::CheckFields blank;
  blank.printaddress = false;
  saveastemplate(*w, blank);
  EXPECT_EQ(chooserrows(*w),
            (std::vector<std::string>{"Choose:", "(Empty Payable Line in Template)", "Acme Supply Co."}));
  EXPECT_EQ(LQM::savedCheck(writtenrecord(), 0), blank);
}

TEST_F(CheckWindowTest, ArrowsAndTheChooserBrowseAndDeleteRemovesTheCheckOnShow) {
  CheckWindow* w = openwindow();
  for (const char* payee : {"Alpha", "Bravo", "Charlie"}) saveastemplate(*w, acme(payee, "1.00"));
  w->AmountText->setText("99");
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(buttons(*w), (Buttons{false, true, true}));

  pf::test::click(*w->RightButton);
  EXPECT_EQ(w->PayeeText->text(), "Bravo");
  pf::test::click(*w->RightButton);
  EXPECT_EQ(w->PayeeText->text(), "Alpha");
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(buttons(*w), (Buttons{true, false, true}));
  pf::test::click(*w->LeftButton);
  pf::test::click(*w->LeftButton);
  EXPECT_EQ(w->PayeeText->text(), "Charlie");
  EXPECT_EQ(buttons(*w), (Buttons{false, true, true}));

  // The chooser: row 3 is slot 2; the pop-up reads "Choose:" again.
  w->ChoosePopupMenu->setListIndex(3);
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(w->PayeeText->text(), "Alpha");
  EXPECT_EQ(w->ChoosePopupMenu->listIndex(), 0);

  // No and Cancel keep everything and write nothing.
  writes.count();
  for (auto answer : {lq::Host::Answer::No, lq::Host::Answer::Cancel}) {
    pf::test::answerQuestion(answer);
    pf::test::click(*w->DeleteButton);
  }
  EXPECT_EQ(logcount("Question: " + std::string(LQM::kCheckDeleteQuestion)), 2);
  EXPECT_EQ(writes.count(), 0);
  EXPECT_EQ(LQM::mydf.numchecks(), 3);

  // The middle one: the older one moves up and is shown.
  pf::test::click(*w->LeftButton);
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::click(*w->DeleteButton);
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(w->inum, 1);
  EXPECT_EQ(w->PayeeText->text(), "Alpha");
  EXPECT_EQ(buttons(*w), (Buttons{true, false, true}));
  EXPECT_EQ(chooserrows(*w), (std::vector<std::string>{"Choose:", "Charlie", "Alpha"}));
  EXPECT_EQ(writtenrecord().numchecks(), 2);

  // The oldest, then the last: the fields empty, the address box ticked, only "(none)" left.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::click(*w->DeleteButton);
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(w->PayeeText->text(), "Charlie");
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::click(*w->DeleteButton);
  EXPECT_EQ(w->fields(), LQM::CheckFields{});
  EXPECT_EQ(buttons(*w), (Buttons{false, false, false}));
  EXPECT_EQ(chooserrows(*w), std::vector<std::string>{"(none)"});
  EXPECT_EQ(writtenrecord().numchecks(), 0);
}

// A saved amount that is no amount in any notation is shown as stored, without a beep; printing it or
// keeping it as a template again is refused with a message naming the Amount, so the user mends it.
TEST_F(CheckWindowTest, ASavedAmountIsShownAsStoredAndRefusedByNameWhereItIsNoAmount) {
  const std::string amount = "12.5x";
  LQM::saveCheckTemplate(LQM::mydf, acme("Payee", amount));
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = written();
  const int beepsbefore = beeps();
  CheckWindow* w = openwindow();
  EXPECT_EQ(w->AmountText->text(), amount);
  EXPECT_EQ(beeps(), beepsbefore);
  const std::string message = LQM::checkAmountValue(amount, true).message;
  EXPECT_NE(message.find("The check Amount \"" + amount + "\""), std::string::npos) << message;
  for (pf::PushButton* button : {w->PrintButton, w->SaveButton}) {
    SCOPED_TRACE(button->caption());
    w->PayeeText->setFocus();
    pf::test::answerMessageBox();
    pf::test::click(*button);  // an unscripted page setup would fail the test
    EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + message);
    EXPECT_TRUE(w->AmountText->hasFocus());
    EXPECT_EQ(w->AmountText->selText(), amount);
  }
  EXPECT_EQ(written(), before) << "nothing kept";
}

TEST_F(CheckWindowTest, ThePreviewRepaintsAfterEveryChangeOfWhatItShows) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  int paints = 0;
  auto paint = w->CheckCanvas->Paint;
  w->CheckCanvas->Paint = [&](pf::Graphics& g) {
    ++paints;
    paint(g);
  };
  pf::test::processEvents();
  paints = 0;

  // The address box: the address lines come and go at once.
  pf::test::click(*w->PrintAddressCheckBox);
  pf::test::processEvents();
  EXPECT_GT(paints, 0);
  EXPECT_FALSE(previewhas(*w, "12 Harbour Road"));
  pf::test::click(*w->PrintAddressCheckBox);
  EXPECT_TRUE(previewhas(*w, "12 Harbour Road"));

  // The Ink Saver box is not on the preview.
  pf::test::processEvents();
  paints = 0;
  pf::test::click(*w->InkSaverCheckBox);
  pf::test::processEvents();
  EXPECT_EQ(paints, 0);

  for (pf::TextField* f : {w->DateText, w->PayeeText, w->AmountText, w->AddressLine1Text, w->AddressLine4Text}) {
    paints = 0;
    f->setText("7");
    pf::test::processEvents();
    EXPECT_GT(paints, 0);
  }

  // What it shows: the picture, the outline, the texts at the check's places in the check font.
  fill(*w, acme());
  const std::vector<std::string> lines = preview(*w);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "picture 676x258 at 0,0");
  EXPECT_NE(lines[1].find("rect 676x258 at 0,0"), std::string::npos);
  pf::RecordingGraphics g(676, 258);
  g.setTextFont("Courier");
  g.setTextSize(12);
  const double datex = static_cast<int>(655 - g.stringWidth("March 5, 2009"));
  EXPECT_NE(lines[2].find("\"March 5, 2009\" at " + std::to_string(static_cast<int>(datex)) + ",62 Courier 12"),
            std::string::npos)
      << lines[2];
  EXPECT_NE(lines[3].find("\"Acme Supply Co.\" at 72,105"), std::string::npos);
  EXPECT_NE(lines[8].find("\"One Thousand Two Hundred Thirty Four and 56/100\" at 5,127"), std::string::npos);

  // Out of range: no words, the figures as typed.
  w->AmountText->setText("0.00");
  EXPECT_TRUE(previewhas(*w, ""));
  EXPECT_TRUE(previewhas(*w, "0.00"));
  EXPECT_FALSE(previewhas(*w, "Zero and No/100"));
}

TEST_F(CheckWindowTest, AFontThatIsNotInstalledGivesWayToAFixedPitchOne) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  pf::test::setFontList(std::vector<std::string>{"Lucida Grande [apple]", "Nimbus Mono PS"});
  const struct {
    const char* stored;
    const char* used;
  } cases[] = {{"Lucida Grande", "Lucida Grande"}, {"Chicago", "Courier"}, {"", "Courier"}, {"Courier", "Courier"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    LQM::ps.setCheckPrintFontName(c.stored);
    EXPECT_EQ(CheckWindow::checkfont(), c.used);
    EXPECT_NE(preview(*w)[2].find(std::string(" ") + c.used + " 12"), std::string::npos);
  }
}

class CheckPrintTest : public CheckWindowTest {
 protected:
  // The words of the printed page and its size, with the page's printable origin at (18, 18).
  static constexpr double kMargin = 18;
  static double baseline(const pdftest::Word& w) { return w.yMax - kMargin; }
  static const pdftest::Word* wordnear(const pdftest::Page& p, const std::string& text, double y) {
    for (const auto& w : p.words)
      if (w.text == text && w.yMin - kMargin <= y + 1 && w.yMax - kMargin >= y - 1) return &w;
    return nullptr;
  }
  // How many pictures the printed page holds (the stub pictures).
  int pictures(const std::string& name) const {
    const std::string list = pdftest::commandOutput("pdfimages -list '" + pdfpath(name) + "'");
    int n = 0;
    for (std::size_t at = list.find(" image "); at != std::string::npos; at = list.find(" image ", at + 1)) ++n;
    return n;
  }
  pdftest::Page print(CheckWindow& w, const std::string& name) {
    const std::string pdf = pdfpath(name);
    pf::printtest::answerPageSetup(true, true);  // landscape asked for, portrait printed
    pf::printtest::answerPrint(pdf);
    pf::test::click(*w.PrintButton);
    const auto pages = pdftest::pagesOf(pdf);
    EXPECT_EQ(pages.size(), 1u);
    lqtest::keepToLookAt(pdf, name);
    return pages.empty() ? pdftest::Page{} : pages[0];
  }
};

// Every amount a check prints fits the Amount with its currency, grouping and the locale's own digits,
// typed key by key or pasted, and the check pays it, in words too: never a figure cut to fit ("USD 12,345"),
// a dash for no cents never a minus, "٬" never a decimal point.
TEST_F(CheckPrintTest, EveryAmountACheckPrintsGoesInWholeTypedOrPastedAndIsPaidInWords) {
  const struct {
    const char* locale;
    const char* text;
    const char* words;
  } cases[] = {
      {"en_US.UTF-8", "USD 12,345.67", "Twelve Thousand Three Hundred Forty Five and 67/100"},
      {"en_US.UTF-8", "$999,999.99", "Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine and 99/100"},
      {"de_CH.UTF-8", "SFr. 1'234.50", "One Thousand Two Hundred Thirty Four and 50/100"},
      {"de_CH.UTF-8", "Fr. 12.\u2013", "Twelve and No/100"},
      {"de_DE.UTF-8", "49,\u2013", "Forty Nine and No/100"},
      {"de_DE.UTF-8", "12\u066C345", "Twelve Thousand Three Hundred Forty Five and No/100"},
      {"ar_EG.UTF-8", "\u0661\u0662\u066C\u0663\u0664\u0665\u066B\u0666\u0667",
       "Twelve Thousand Three Hundred Forty Five and 67/100"},
      {"hi_IN.UTF-8", "Rs. 1,23,456.78", "One Hundred Twenty Three Thousand Four Hundred Fifty Six and 78/100"},
  };
  CheckWindow* w = openwindow();
  LQM::CheckFields f = acme();
  int n = 0;
  for (const auto& c : cases)
    for (bool typed : {true, false}) {
      SCOPED_TRACE(std::string(c.locale) + (typed ? " typed \"" : " pasted through the context menu \"") + c.text);
      pf::test::setNumberLocale(c.locale);
      f.amount = "";
      fill(*w, f);
      w->AmountText->setFocus();
      const int before = beeps();
      if (typed) {
        pf::test::typeText(*w->AmountText, c.text);
      } else {
        pf::test::setClipboardText(c.text);
        pf::test::pasteThroughContextMenu(*w->AmountText);
      }
      EXPECT_EQ(beeps(), before);
      const pdftest::Page page = print(*w, "check-amount-" + std::to_string(n++) + ".pdf");
      std::string words;
      for (const pdftest::Word& word : page.words)
        if (word.yMax - kMargin < LQM::kCheckSlotPitch) words += word.text + " ";
      EXPECT_NE(words.find(c.words), std::string::npos) << words;
    }
}

// An amount that cannot fit the Amount is refused at the key that would not fit, naming the field; the
// figure left is no amount a check prints.
TEST_F(CheckWindowTest, AKeyPastTheAmountsRoomIsRefusedNamingTheField) {
  CheckWindow* w = openwindow();
  w->AmountText->setFocus();
  const int before = beeps();
  pf::test::typeText(*w->AmountText, "USD 1,234,567.89");
  EXPECT_EQ(w->AmountText->text(), "USD 1,234,567.8");
  EXPECT_EQ(beeps(), before + 1);
  EXPECT_EQ(pf::test::shownNotice(*w), "The Amount field holds at most 15 characters.");
}

TEST_F(CheckPrintTest, TheCheckAndBothStubsStandAtTheirPlacesWithTheAmountInWords) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  const pdftest::Page page = print(*w, "check-picture-stubs.pdf");
  EXPECT_LT(page.width, page.height) << "portrait";

  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const double dy = LQM::kCheckSlotPitch * slot;
    const LQM::CheckFace& face = slot == 0 ? LQM::kPrintedCheckFace : LQM::kPrintedStubFace;
    // The date and the figures end at the right edge; the payee starts at its place.
    const pdftest::Word* year = wordnear(page, "2009", face.datey + dy);
    ASSERT_NE(year, nullptr);
    EXPECT_NEAR(year->xMax - kMargin, 565, 1.5);
    const pdftest::Word* figures = wordnear(page, "1234.56", face.payeey + dy);
    ASSERT_NE(figures, nullptr);
    EXPECT_NEAR(figures->xMax - kMargin, 565, 1.5);
    const pdftest::Word* payee = wordnear(page, "Acme", face.payeey + dy);
    ASSERT_NE(payee, nullptr);
    EXPECT_NEAR(payee->xMin - kMargin, face.payeex, 1.5);
    const pdftest::Word* words = wordnear(page, "Thousand", face.wordsy + dy);
    EXPECT_NE(words, nullptr) << "the amount in words";
    EXPECT_NE(wordnear(page, "56/100", face.wordsy + dy), nullptr);
    const pdftest::Word* street = wordnear(page, "Harbour", face.addressy[1] + dy);
    EXPECT_NE(street, nullptr) << "the address, asked for";
  }
  EXPECT_EQ(pictures("check-picture-stubs.pdf"), 2) << "a stub picture behind each stub";
  EXPECT_EQ(LQM::ps.CheckInkSaver(), 0);
  EXPECT_NE(LQM::pagesettingsstr, "\"\"");

  // Without the address box: no address anywhere on the page.
  w->PrintAddressCheckBox->setValue(false);
  const pdftest::Page bare = print(*w, "check-no-address.pdf");
  EXPECT_EQ(pdftest::findWord(bare, "Harbour"), nullptr);
  EXPECT_EQ(pdftest::findWord(bare, "Halifax"), nullptr);
  EXPECT_NE(pdftest::findWord(bare, "Thousand"), nullptr);
}

// A check saved under English prints under German and French with its amount as stored and its words:
// the stored text is read in the notation it was written in. What the user types there afterwards is
// read as the user's locale writes it.
TEST_F(CheckPrintTest, ACheckSavedUnderOneLocalePrintsWithItsWordsUnderAnother) {
  pf::test::setNumberLocale("en_US.UTF-8");
  CheckWindow* w = openwindow();
  saveastemplate(*w, acme("Acme", "1,234.56"));
  pf::test::click(*w->CancelButton);
  pf::test::processEvents();
  for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(locale);
    pf::test::setNumberLocale(locale);
    pf::test::clearLog();
    w = openwindow();
    EXPECT_EQ(w->AmountText->text(), "1,234.56") << "shown as stored";
    const pdftest::Page page = print(*w, std::string("check-saved-under-english-") + locale + ".pdf");
    EXPECT_NE(wordnear(page, "1,234.56", LQM::kPrintedCheckFace.payeey), nullptr);
    EXPECT_NE(wordnear(page, "Thousand", LQM::kPrintedCheckFace.wordsy), nullptr) << "the amount in words";
    EXPECT_NE(wordnear(page, "56/100", LQM::kPrintedCheckFace.wordsy), nullptr);
    EXPECT_TRUE(previewhas(*w, "One Thousand Two Hundred Thirty Four and 56/100"));

    // Typed again by the user, it is read in the user's notation and refused by name.
    w->AmountText->setFocus();
    w->AmountText->selectAll();
    pf::test::typeText(*w->AmountText, "1,234.56");
    EXPECT_FALSE(previewhas(*w, "One Thousand Two Hundred Thirty Four and 56/100"));
    pf::test::answerMessageBox();
    pf::test::click(*w->PrintButton);
    EXPECT_TRUE(pf::test::logLines().back().starts_with("MsgBox: Error: The check Amount \"1,234.56\""))
        << pf::test::logLines().back();
    pf::test::click(*w->CancelButton);
    pf::test::processEvents();
  }
}

TEST_F(CheckPrintTest, InkSaverPrintsTextOnlyStubsAndIsStoredAfterThePrint) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  w->PrintAddressCheckBox->setValue(false);
  w->InkSaverCheckBox->setValue(true);
  const auto prefsbefore = prefsfile();
  const pdftest::Page page = print(*w, "check-ink-saver.pdf");

  // The check is as without Ink Saver; the stubs list every field, the address included.
  EXPECT_NE(wordnear(page, "Thousand", LQM::kPrintedCheckFace.wordsy), nullptr);
  for (int slot = 1; slot <= 2; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const double top = 50 + LQM::kCheckSlotPitch * slot;
    const pdftest::Word* date = wordnear(page, "Date:", top);
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(date->xMin - kMargin, 10, 1.5);
    EXPECT_NE(wordnear(page, "PayTo:", top + 12), nullptr);
    EXPECT_NE(wordnear(page, "Amount:", top + 24), nullptr);
    EXPECT_NE(wordnear(page, "1234.56", top + 24), nullptr);
    EXPECT_NE(wordnear(page, "AddressLine#2:", top + 48), nullptr);
    EXPECT_NE(wordnear(page, "Harbour", top + 48), nullptr);
    EXPECT_EQ(wordnear(page, "Thousand", LQM::kPrintedStubFace.wordsy + LQM::kCheckSlotPitch * slot), nullptr);
  }
  EXPECT_EQ(pictures("check-ink-saver.pdf"), 0);
  EXPECT_EQ(LQM::ps.CheckInkSaver(), 1);
  const auto prefsafter = prefsfile();
  ASSERT_TRUE(prefsafter.has_value());
  EXPECT_NE(prefsafter, prefsbefore);
  EXPECT_EQ(static_cast<unsigned char>((*prefsafter)[19]), 1);

  // Printed again with the box as stored: the preferences file is left alone.
  std::filesystem::remove(LQM::prefsfilepath());
  print(*w, "check-ink-saver-again.pdf");
  EXPECT_FALSE(prefsfile().has_value());
}

TEST_F(CheckPrintTest, AnAmountOutOfRangeIsRefusedBeforeAnyDialog) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  for (const char* amount : {"", "0.00", "1000000", "9999999.99"}) {
    SCOPED_TRACE(amount);
    w->AmountText->setText(amount);
    w->PayeeText->setFocus();
    pf::test::answerMessageBox();
    pf::test::click(*w->PrintButton);  // an unscripted page setup would fail the test
    EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + LQM::checkAmountOutOfRangeMessage(amount));
    EXPECT_TRUE(w->AmountText->hasFocus());
    EXPECT_EQ(w->AmountText->selText(), amount);
  }
  // The largest amount prints.
  w->AmountText->setText("999999.99");
  const pdftest::Page page = print(*w, "check-largest.pdf");
  EXPECT_NE(pdftest::findWord(page, "99/100"), nullptr);
}

TEST_F(CheckPrintTest, CancelledDialogsPrintNothingAndStoreNoInkSaverChoice) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  w->InkSaverCheckBox->setValue(true);
  LQM::pagesettingsstr = "before";
  pf::printtest::answerPageSetup(false);
  pf::test::click(*w->PrintButton);
  EXPECT_EQ(LQM::pagesettingsstr, "before");

  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(std::nullopt);
  pf::test::click(*w->PrintButton);
  EXPECT_NE(LQM::pagesettingsstr, "before") << "the page setup chosen is kept";
  EXPECT_EQ(LQM::ps.CheckInkSaver(), 0);
}

TEST_F(CheckWindowTest, ClosingStoresThePlacementAndTheDocumentsCloseCreatesNoWindow) {
  CheckWindow* w = openwindow();
  w->setBounds(40, 50, CheckWindow::kWidth, CheckWindow::kHeight);
  w->PayeeText->setText("Not saved");
  pf::test::click(*w->CancelButton);
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<CheckWindow>(), nullptr);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::CheckWindow), (lq::Placement{40, 50, 1000, 700}));
  EXPECT_EQ(written(), ondisk) << "closing writes nothing into the document";

  // Reopened where it was left, on saved-check slot 0 again.
  w = openwindow();
  EXPECT_EQ(LQM::placementof(*w), (lq::Placement{40, 50, 1000, 700}));
  EXPECT_EQ(w->PayeeText->text(), "");

  // File > Close with the check window in front closes it alone.
  w->setBounds(60, 70, CheckWindow::kWidth, CheckWindow::kHeight);
  EXPECT_TRUE(app->chooseMenuItem("FileClose"));
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<CheckWindow>(), nullptr);
  EXPECT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::CheckWindow), (lq::Placement{60, 70, 1000, 700}));

  // The document's close closes an open check window, storing its place...
  w = openwindow();
  w->setBounds(80, 90, CheckWindow::kWidth, CheckWindow::kHeight);
  main->close();
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<CheckWindow>(), nullptr);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::CheckWindow), (lq::Placement{80, 90, 1000, 700}));
}

TEST_F(CheckWindowTest, TheDocumentsCloseWithoutACheckWindowCreatesNone) {
  // A window created only to be closed would store its default placement.
  main->close();
  pf::test::processEvents();
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::CheckWindow), lq::Placement{});
  EXPECT_EQ(pf::existing<CheckWindow>(), nullptr);
}

TEST_F(CheckWindowTest, KeepsAPictureOfTheWindow) {
  CheckWindow* w = openwindow();
  fill(*w, acme());
  pf::test::processEvents();
  const char* dir = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string path = (dir ? std::string(dir) : folder.path()) + "/checkwindow.png";
  ASSERT_TRUE(pf::test::saveScreenshot(*w, path));
  const pf::test::Picture canvas = pf::test::grab(*w->CheckCanvas);
  EXPECT_GT(canvas.colours(0, 0, canvas.width, canvas.height), 8) << "the check picture shows";
}

}  // namespace
