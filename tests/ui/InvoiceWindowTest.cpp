// The invoice window from its Utility menu item: the empty form of a new document, a filled form
// saved as a template and shown again from the document file, browsing, choosing and deleting
// templates, the 51st template, the editing commands, and closing with placement and document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InvoiceForm.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "platform/TestMode.h"
#include "tests/ui/InvoiceFixture.h"

namespace {

using InvoiceWindowTest = InvoiceTest;

// Reads the fields' current texts in the order given. Called with formfields(), the result has one
// entry per field in template order, so two forms, or a form and a list of expected texts, compare
// index by index and a text in the wrong field shows as a mismatch.
std::vector<std::string> texts(const std::vector<pf::TextField*>& fields) {
  std::vector<std::string> out;
  for (const pf::TextField* f : fields) out.push_back(f->text());
  return out;
}

// SetUp cleared the invoice block, so the window opens with no template to show, and everything
// checked here comes from the window's own defaults. A change to the default captions or to the
// number of shortcuts has to be made here too.
TEST_F(InvoiceWindowTest, ANewDocumentShowsTheEmptyFormWithTheDefaultCaptions) {
  InvoiceWindow* w = openinvoicewindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(w->title(), "Invoice Printer Window");
  EXPECT_EQ(w->width(), InvoiceWindow::kWidth);
  EXPECT_EQ(w->height(), InvoiceWindow::kHeight);
  EXPECT_FALSE(w->resizable());
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(w->DocumentTypeText->text(), "INVOICE");
  EXPECT_EQ(w->InvoiceNumberTitleText->text(), "Invoice#:");  // the layout's "Invoice#" is replaced
  EXPECT_EQ(w->DescriptionTitleText->text(), "Description:");
  EXPECT_EQ(w->TotalLineText->text(), "Amount Due:");
  EXPECT_EQ(w->DateText->text(), "");
  EXPECT_EQ(w->TotalAmountText->text(), "");
  EXPECT_FALSE(w->LeftButton->enabled());
  EXPECT_FALSE(w->RightButton->enabled());
  EXPECT_FALSE(w->DeleteButton->enabled());
  EXPECT_TRUE(w->SaveButton->enabled());
  // The chooser has one heading row plus one row per template. With no template the heading reads
  // "(none)" and stands alone; once there are templates it reads "Choose:".
  EXPECT_EQ(w->ChoosePopupMenu->listCount(), 1);
  EXPECT_EQ(w->ChoosePopupMenu->text(), "(none)");
  EXPECT_EQ(w->HandyPopupMenu->text(), "Click for Handy Shortcuts");
  EXPECT_EQ(w->HandyPopupMenu->listCount(), 11);
  for (int i = 0; i < LQM::kInvoiceLines; ++i) {
    EXPECT_EQ(w->DescriptionText[i]->top(), InvoiceWindow::kLineTops[i]);
    EXPECT_EQ(w->AmountText[i]->top(), InvoiceWindow::kLineTops[i]);
  }
  // CancelButton closes the window when clicked, but it is not registered as the window's cancel
  // button, hence the null below.
  EXPECT_EQ(w->defaultButton(), w->PrintButton);
  EXPECT_EQ(w->cancelButton(), nullptr);
  EXPECT_EQ(writes.count(), 0);  // opening writes nothing
}

// The round trip goes form, document file, emptied record, new window. The list "filled" holds the
// expected text of every field and must be kept in step with each later change to a field.
TEST_F(InvoiceWindowTest, AFilledFormSavedComesBackFromTheDocumentFileFieldForField) {
  LQM::ps.setPlacement(lq::PrefWindow::InvoiceWindow, {40, 50, InvoiceWindow::kWidth, InvoiceWindow::kHeight});
  InvoiceWindow* w = openinvoicewindow();
  EXPECT_EQ(w->left(), 40);
  EXPECT_EQ(w->top(), 50);
  // Every text begins with its field's index, so two swapped fields cannot compare equal. The
  // letters follow from the length so far: field 0 starts as "F0-" with 3 characters, so the next
  // is 'a' + 3, giving "F0-def" and so on up to limitText().
  std::vector<std::string> filled;
  int n = 0;
  for (pf::TextField* f : formfields(*w)) {
    // Each field filled to its full width with its own text.
    std::string text = "F" + std::to_string(n++) + "-";
    while (static_cast<int>(text.size()) < f->limitText()) text += static_cast<char>('a' + text.size() % 26);
    f->setText(text);
    filled.push_back(text);
  }
  w->BillTo1Text->setFocus();
  w->BillTo1Text->selectAll();
  pf::test::typeText(*w, "Café Müller & Söhne");
  filled[3] = "Café Müller & Söhne";
  // The filler text is no number, and the last invoice number read from the file below has to be
  // 1041, so this field gets digits. It is entry 1 of formfields().
  w->InvoiceNumberText->setText("1041");
  filled[1] = "1041";
  saveastemplate(*w);
  EXPECT_EQ(logcount("MsgBox: " + std::string(LQM::kInvoiceSavedMessage)), 1);
  // Each call of count() gives the writes since the call before it. This one covers everything
  // since SetUp's, and the one at the end of the test starts again from zero.
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(texts(formfields(*w)), filled);  // the form is not refilled
  EXPECT_EQ(w->ChoosePopupMenu->listCount(), 2);
  EXPECT_EQ(w->ChoosePopupMenu->list(1), "Café Müller & Söhne");
  EXPECT_TRUE(w->DeleteButton->enabled());

  // The file holds the template and the last number.
  const BigDataFork ondiskdf = writtenrecord();
  EXPECT_EQ(ondiskdf.numinvoices(), 1);
  EXPECT_EQ(ondiskdf.lastinvoicenumber(), 1041);
  EXPECT_EQ(ondiskdf.invoices(0).line(12).Get(), filled[14 + 24]);
  EXPECT_EQ(ondiskdf.invoices(0).p_descriptionname().Get(), filled.back());

  pf::test::click(*w->CancelButton);
  EXPECT_EQ(pf::existing<InvoiceWindow>(), nullptr);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::InvoiceWindow),
            (lq::Placement{40, 50, InvoiceWindow::kWidth, InvoiceWindow::kHeight}));

  // The record in memory is replaced by a blank one before the file is read, so the texts shown
  // afterwards can only have come from the file.
  LQM::mydf = BigDataFork();
  ASSERT_TRUE(LQM::readdocfile(LQM::mydf));
  w = openinvoicewindow();
  EXPECT_EQ(texts(formfields(*w)), filled);
  EXPECT_EQ(writes.count(), 0);
}

// Tab goes down the column of commands at the top before the form's fields beside it, and down the
// Bill To address before the Ship To one, so an address typed line after line lands in its own
// lines; the body's lines go description, amount, next line.
TEST_F(InvoiceWindowTest, TabGoesDownEachAddressBeforeTheNext) {
  InvoiceWindow* w = openinvoicewindow();
  const struct {
    const char* from;
    pf::Control* start;
    std::vector<pf::Control*> then;
  } cases[] = {
      // Down the column of commands, then the form's own top rows.
      {"Handy shortcuts",
       w->HandyPopupMenu,
       {w->CompanyInfoButton, w->InvoiceShadingButton, w->DocumentTypeText, w->DateTitleText, w->UseTodayButton,
        w->DateText}},
      {"Bill To line 1",
       w->BillTo1Text,
       {w->BillTo2Text, w->BillTo3Text, w->BillTo4Text, w->ShipToTitleText, w->ShipTo1Text, w->ShipTo2Text,
        w->ShipTo3Text, w->ShipTo4Text, w->DescriptionTitleText}},
      {"the last line's description",
       w->DescriptionText[LQM::kInvoiceLines - 1],
       {w->AmountText[LQM::kInvoiceLines - 1], w->TotalLineText}},
  };
  // Each case sets the focus once and then presses Tab repeatedly, so every step starts from where
  // the last one ended. After one wrong stop the later checks of that case are likely to fail too;
  // the first reported Tab number is the one to look at.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    c.start->setFocus();
    for (std::size_t i = 0; i < c.then.size(); ++i) {
      pf::test::pressKey(*w, "Tab");
      EXPECT_TRUE(c.then[i]->hasFocus()) << "Tab " << i + 1;
    }
  }
  // The Ship To caption is itself an editable field in the Tab order. A Tab that strayed there
  // would let the typing overwrite it, so its text is kept for comparison at the end.
  const std::string shipToCaption = w->ShipToTitleText->text();
  w->BillTo1Text->setFocus();
  pf::test::typeText(*w, "Smith Family");
  pf::test::pressKey(*w, "Tab");
  pf::test::typeText(*w, "12 Elm Road");
  pf::test::pressKey(*w, "Tab");
  pf::test::typeText(*w, "Springfield");
  EXPECT_EQ(texts({w->BillTo1Text, w->BillTo2Text, w->BillTo3Text, w->ShipTo1Text}),
            (std::vector<std::string>{"Smith Family", "12 Elm Road", "Springfield", ""}));
  EXPECT_EQ(w->ShipToTitleText->text(), shipToCaption);
}

// Templates are stored newest first, and inum is the index of the one shown. After three saves, 0
// is "Newest Co", 1 "Middle Co" and 2 "Oldest Co"; Right moves to older ones, Left to newer ones,
// and a template's chooser row is its index plus one.
TEST_F(InvoiceWindowTest, BrowseChooseAndDeleteTemplates) {
  InvoiceWindow* w = openinvoicewindow();
  for (const char* customer : {"Oldest Co", "Middle Co", "Newest Co"}) {
    w->BillTo1Text->setText(customer);
    saveastemplate(*w);
  }
  EXPECT_EQ(writes.count(), 3);
  EXPECT_EQ(w->ChoosePopupMenu->list(0), "Choose:");
  EXPECT_EQ(w->ChoosePopupMenu->list(1), "Newest Co");
  EXPECT_EQ(w->ChoosePopupMenu->list(3), "Oldest Co");

  pf::test::click(*w->RightButton);
  EXPECT_EQ(w->inum, 1);
  EXPECT_EQ(w->BillTo1Text->text(), "Middle Co");
  EXPECT_TRUE(w->LeftButton->enabled());
  pf::test::click(*w->RightButton);
  EXPECT_FALSE(w->RightButton->enabled());
  pf::test::click(*w->LeftButton);
  pf::test::click(*w->LeftButton);
  EXPECT_EQ(w->inum, 0);
  EXPECT_FALSE(w->LeftButton->enabled());

  // Row 3 shows index 3 - 1 = 2. The chooser then goes back to its heading, and picking the
  // heading must leave inum alone, since the same sum would give index -1.
  w->ChoosePopupMenu->setListIndex(3);
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(w->BillTo1Text->text(), "Oldest Co");
  EXPECT_EQ(w->ChoosePopupMenu->listIndex(), 0);
  w->ChoosePopupMenu->setListIndex(0);  // row 0 changes nothing
  EXPECT_EQ(w->inum, 2);

  // No and Cancel change nothing and write nothing.
  for (auto a : {lq::Host::Answer::No, lq::Host::Answer::Cancel}) {
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled. The log count after the loop proves that the question really came up
    // both times.
    pf::test::answerQuestion(a);
    pf::test::click(*w->DeleteButton);
  }
  EXPECT_EQ(logcount("Question: " + std::string(LQM::kInvoiceDeleteQuestion)), 2);
  EXPECT_EQ(LQM::mydf.numinvoices(), 3);
  EXPECT_EQ(writes.count(), 0);

  // The oldest: the one before it shows.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  // With index 2 of three templates gone, 2 is past the end, so inum drops to 1, now the last one,
  // and Right goes off. The chooser keeps its heading and two rows.
  pf::test::click(*w->DeleteButton);
  EXPECT_EQ(w->inum, 1);
  EXPECT_EQ(w->BillTo1Text->text(), "Middle Co");
  EXPECT_FALSE(w->RightButton->enabled());
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(writtenrecord().numinvoices(), 2);
  EXPECT_EQ(w->ChoosePopupMenu->listCount(), 3);

  // The newest: the next older one moves into its place.
  pf::test::click(*w->LeftButton);
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::click(*w->DeleteButton);
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(w->BillTo1Text->text(), "Middle Co");
  EXPECT_FALSE(w->LeftButton->enabled());
  EXPECT_FALSE(w->RightButton->enabled());

  // The only one: the empty form, every review button off, the chooser "(none)".
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::click(*w->DeleteButton);
  EXPECT_EQ(w->BillTo1Text->text(), "");
  EXPECT_EQ(w->TotalLineText->text(), "Amount Due:");
  EXPECT_FALSE(w->DeleteButton->enabled());
  EXPECT_EQ(w->ChoosePopupMenu->text(), "(none)");
  EXPECT_EQ(writtenrecord().numinvoices(), 0);
}

// The loop runs from 0 to 50 inclusive, which makes 51 saves for 50 slots. The newest goes into
// slot 0 and pushes the others up by one, so customer n ends in slot 50 - n: 50 in slot 0, 1 in
// slot 49, and customer 0 is dropped.
TEST_F(InvoiceWindowTest, TheFiftyFirstTemplateSilentlyDropsTheOldest) {
  InvoiceWindow* w = openinvoicewindow();
  for (int i = 0; i <= 50; ++i) {
    w->BillTo1Text->setText("Customer " + std::to_string(i));
    saveastemplate(*w);
  }
  EXPECT_EQ(logcount("MsgBox: " + std::string(LQM::kInvoiceSavedMessage)), 51);
  const BigDataFork df = writtenrecord();
  EXPECT_EQ(df.numinvoices(), 50);
  EXPECT_EQ(df.invoices(0).billto1().Get(), "Customer 50");
  EXPECT_EQ(df.invoices(49).billto1().Get(), "Customer 1");
  EXPECT_EQ(w->ChoosePopupMenu->listCount(), 51);
}

// The count is set before the window opens, so the chooser is built from the bad value. It must
// still come to 50 templates and a heading. Sixty clicks are more than the 49 steps to the last
// slot, so the surplus ones test that browsing stops there.
TEST_F(InvoiceWindowTest, ADamagedTemplateCountNeverReadsPastTheFiftySlots) {
  LQM::mydf.numinvoices() = 9999;
  InvoiceWindow* w = openinvoicewindow();
  EXPECT_EQ(w->ChoosePopupMenu->listCount(), 51);
  for (int i = 0; i < 60; ++i) pf::test::click(*w->RightButton);
  EXPECT_EQ(w->inum, 49);
  w->ChoosePopupMenu->setListIndex(50);
  EXPECT_EQ(w->inum, 49);
}

TEST_F(InvoiceWindowTest, AddTotalsTheAmountsAndStopsAtTheFirstOneOutOfRange) {
  InvoiceWindow* w = openinvoicewindow();
  pf::test::click(*w->AddButton);
  EXPECT_EQ(w->TotalAmountText->text(), "0.00");
  // The sum is 1234.50 + 2.5 - 0.75 = 1236.25. The text "n/a" counts as nothing and does not stop
  // the addition, and neither do the empty lines.
  w->AmountText[0]->setText("1,234.50");
  w->AmountText[5]->setText("2.5");
  w->AmountText[12]->setText("-0.75");
  w->AmountText[7]->setText("n/a");
  pf::test::click(*w->AddButton);
  EXPECT_EQ(w->TotalAmountText->text(), "1,236.25");  // grouped as the lines are

  w->AmountText[4]->setText("1000000");
  pf::test::answerMessageBox();
  pf::test::activate(*w);
  pf::test::click(*w->AddButton);
  EXPECT_EQ(logcount("MsgBox: Error: The amount on line 5 \"1000000\" is out of range: amounts run from -999,999.99 to "
                     "999,999.99. Please fix."),
            1);
  EXPECT_EQ(w->TotalAmountText->text(), "1,236.25");
  EXPECT_EQ(w->focusedControl(), w->AmountText[4]);
  EXPECT_EQ(w->AmountText[4]->selText(), "1000000");

  // This is the largest amount a line may hold. The limit applies to each line and not to the sum:
  // 999,999.99 + 1,236.25 = 1,001,236.24 is shown without complaint.
  w->AmountText[4]->setText("999999.99");
  pf::test::click(*w->AddButton);
  EXPECT_EQ(w->TotalAmountText->text(), "1,001,236.24");
  EXPECT_EQ(writes.count(), 0);
}

TEST_F(InvoiceWindowTest, AddReadsEachLineAsTheUsersLocaleWritesItAndNamesALineThatIsNotOneNumber) {
  InvoiceWindow* w = openinvoicewindow();
  pf::test::activate(*w);
  // The same texts are read under two locales. In German the commas are decimal, and "7.25" still
  // counts as seven and a quarter: 12.50 + 3.50 + 7.25 = 23.25. "Included" adds nothing.
  w->AmountText[0]->setText("12,50");
  w->AmountText[1]->setText("3,5");
  w->AmountText[2]->setText("7.25");
  w->AmountText[3]->setText("Included");
  w->TotalAmountText->setText("old");
  pf::test::setNumberLocale("de_DE.UTF-8");
  pf::test::click(*w->AddButton);
  EXPECT_EQ(w->TotalAmountText->text(), "23,25");  // with the lines' decimal comma

  // Under English "," groups thousands: "12,50" is no amount, and Add stops at it.
  pf::test::setNumberLocale("en_US.UTF-8");
  // The total gets a marker text again, so that a stopped Add which touched it would be noticed.
  w->TotalAmountText->setText("old");
  pf::test::answerMessageBox();
  pf::test::click(*w->AddButton);
  EXPECT_EQ(logcount("MsgBox: Error: The amount on line 1 \"12,50\" is not one amount: \",\" groups thousands only. "
                     "Write amounts like 1,234.56. Please fix."),
            1);
  EXPECT_EQ(w->TotalAmountText->text(), "old");
  EXPECT_EQ(w->focusedControl(), w->AmountText[0]);
  EXPECT_EQ(w->AmountText[0]->selText(), "12,50");

  w->AmountText[0]->setText("1,250.00");
  w->AmountText[1]->setText("3.5");
  pf::test::click(*w->AddButton);
  EXPECT_EQ(w->TotalAmountText->text(), "1,260.75");
}

// A template saved under German and shown under English: every line and the total as stored, without
// a beep; Add then names the first line that is no amount here.
TEST_F(InvoiceWindowTest, ATemplateSavedUnderOneLocaleShowsItsAmountsAsStoredUnderAnother) {
  pf::test::setNumberLocale("de_DE.UTF-8");
  InvoiceWindow* w = openinvoicewindow();
  w->AmountText[0]->setText("1.250,00");
  w->AmountText[1]->setText("12,50");
  pf::test::click(*w->AddButton);
  EXPECT_EQ(w->TotalAmountText->text(), "1.262,50");
  saveastemplate(*w);
  // The window is closed before the locale changes, so the next one fills its fields from the
  // stored template and does not merely keep texts already on screen.
  pf::test::click(*w->CancelButton);

  pf::test::setNumberLocale("en_US.UTF-8");
  w = openinvoicewindow();
  pf::test::activate(*w);
  EXPECT_EQ(w->AmountText[0]->text(), "1.250,00");
  EXPECT_EQ(w->AmountText[1]->text(), "12,50");
  EXPECT_EQ(w->TotalAmountText->text(), "1.262,50");
  EXPECT_EQ(beeps(), 0);
  pf::test::answerMessageBox();
  pf::test::click(*w->AddButton);
  EXPECT_EQ(logcount("MsgBox: Error: The amount on line 1 \"1.250,00\" is not one amount: \",\" groups thousands only. "
                     "Write amounts like 1,234.56. Please fix."),
            1);
  EXPECT_EQ(w->TotalAmountText->text(), "1.262,50");
  EXPECT_EQ(w->focusedControl(), w->AmountText[0]);
}

TEST_F(InvoiceWindowTest, TodayTheNextNumberAndTheHandyShortcuts) {
  pf::test::setClock(lq::DateTime{2009, 3, 5, 14, 30, 7});
  LQM::mydf.lastinvoicenumber() = 41;
  InvoiceWindow* w = openinvoicewindow();
  pf::test::click(*w->UseTodayButton);
  EXPECT_EQ(w->DateText->text(), "March 5, 2009");
  // The button offers the last number plus one, 41 + 1 = 42. A second click gives 42 again,
  // because offering a number does not use it up.
  pf::test::click(*w->InvoiceNumberButton);
  EXPECT_EQ(w->InvoiceNumberText->text(), "42");
  pf::test::click(*w->InvoiceNumberButton);
  EXPECT_EQ(w->InvoiceNumberText->text(), "42");
  // With Option the number is built from the clock set above, as year, month, day, hour, minute
  // and second with leading zeros: 2009 03 05 14 30 07.
  pf::test::setKeyState(pf::KeyState{.option = true});
  pf::test::click(*w->InvoiceNumberButton, "Option");
  EXPECT_EQ(w->InvoiceNumberText->text(), "20090305143007");
  pf::test::setKeyState(std::nullopt);
  // Window managers take Alt+click for moving the window: a click with Shift is an Option-click.
  pf::test::click(*w->InvoiceNumberButton);
  EXPECT_EQ(w->InvoiceNumberText->text(), "42");
  pf::test::click(*w->InvoiceNumberButton, "Shift");
  EXPECT_EQ(w->InvoiceNumberText->text(), "20090305143007");

  w->BillTo1Text->setText("Jane Roe");
  w->BillTo2Text->setText("1 Elm St");
  w->ShipTo3Text->setText("stale");
  w->HandyPopupMenu->setListIndex(5);
  EXPECT_EQ(w->DocumentTypeText->text(), "QUOTE");
  EXPECT_EQ(w->InvoiceNumberTitleText->text(), "Quote#:");
  EXPECT_EQ(w->DateText->text(), "March 5, 2009");
  EXPECT_EQ(w->HandyPopupMenu->listIndex(), 0);
  w->HandyPopupMenu->setListIndex(8);
  EXPECT_EQ(w->ShipTo1Text->text(), "Jane Roe");
  EXPECT_EQ(w->ShipTo3Text->text(), "");
  // Row 9 empties the entered texts but leaves the document type as chosen. Row 10 is what brings
  // "INVOICE" back.
  w->HandyPopupMenu->setListIndex(9);
  EXPECT_EQ(w->BillTo1Text->text(), "");
  EXPECT_EQ(w->DateText->text(), "");
  EXPECT_EQ(w->DocumentTypeText->text(), "QUOTE");
  w->HandyPopupMenu->setListIndex(10);
  EXPECT_EQ(w->DocumentTypeText->text(), "INVOICE");
  EXPECT_EQ(w->HandyPopupMenu->text(), "Click for Handy Shortcuts");
  EXPECT_EQ(writes.count(), 0);
}

TEST_F(InvoiceWindowTest, TheButtonsOpenTheTwoDialogsAtTheirPlacements) {
  LQM::ps.setPlacement(lq::PrefWindow::InvoiceInfoDialog,
                       {70, 80, InvoiceInfoDialog::kWidth, InvoiceInfoDialog::kHeight});
  InvoiceWindow* w = openinvoicewindow();
  bool info = false, shading = false;
  // The handler is set before the click because the dialog runs inside it; closing the dialog
  // there lets the click return. The flags are checked after both clicks, so a dialog that did not
  // open, or one of the wrong type, fails the test.
  pf::test::onModal([&](pf::Window& d) {
    info = dynamic_cast<InvoiceInfoDialog*>(&d) != nullptr;
    EXPECT_EQ(d.left(), 70);
    EXPECT_EQ(d.top(), 80);
    d.close();
  });
  pf::test::click(*w->CompanyInfoButton);
  pf::test::onModal([&](pf::Window& d) {
    shading = dynamic_cast<InvoiceShadingDialog*>(&d) != nullptr;
    EXPECT_EQ(d.width(), InvoiceShadingDialog::kWidth);
    d.close();
  });
  pf::test::click(*w->InvoiceShadingButton);
  EXPECT_TRUE(info);
  EXPECT_TRUE(shading);
  EXPECT_EQ(writes.count(), 0);
}

TEST_F(InvoiceWindowTest, ItClosesWithTheDocumentAndKeepsItsTextsWhileOpen) {
  InvoiceWindow* w = openinvoicewindow();
  w->TermsText->setText("Net 30");
  EXPECT_EQ(openinvoicewindow(), w);  // brought to the front, not opened again
  EXPECT_EQ(w->TermsText->text(), "Net 30");
  pf::test::clickCloseBox(*w);
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<InvoiceWindow>(), nullptr);
  EXPECT_TRUE(LQM::ps.placement(lq::PrefWindow::InvoiceWindow).stored());
  // A window opened again starts from the document and not from the closed window, so the unsaved
  // "Net 30" is gone.
  w = openinvoicewindow();
  EXPECT_EQ(w->TermsText->text(), "");
  // File > Close with the invoice window in front closes it alone.
  EXPECT_TRUE(app->chooseMenuItem("FileClose"));
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<InvoiceWindow>(), nullptr);
  EXPECT_EQ(LQM::docflag, 1);
  w = openinvoicewindow();

  // Closing the main window takes the invoice window with it, so w must not be used from here on.
  // The final count covers the whole test: typing, opening and closing wrote nothing to the
  // document file.
  main->close();
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<InvoiceWindow>(), nullptr);
  EXPECT_EQ(writes.count(), 0);
}

}  // namespace
