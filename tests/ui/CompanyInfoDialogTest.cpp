// The company and tax dialog run from its Utility menu item: the document's values at opening,
// Save storing every field, writing once and refreshing the main window's title and heading, each
// refusal with its message and focus, and Cancel storing only the placement.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CompanyInfo.h"
#include "platform/TestMode.h"
#include "platform/TextField.h"
#include "setup/CompanyInfoDialog.h"
#include "tests/ui/UtilityFixture.h"

namespace {

class CompanyInfoDialogTest : public UtilityTest {
 protected:
  bool run(const std::function<void(CompanyInfoDialog&)>& drive) {
    return runmodal<CompanyInfoDialog>("CompanyAndTaxItem", drive);
  }
};

TEST_F(CompanyInfoDialogTest, SaveStoresTheFieldsWritesOnceAndRetitlesTheMainWindow) {
  LQM::ps.setPlacement(lq::PrefWindow::CompanyInfoDialog, {130, 140, 900, 490});
  ASSERT_EQ(main->title().rfind("Acme Tools", 0), 0u);
  ASSERT_TRUE(run([](CompanyInfoDialog& d) {
    EXPECT_EQ(d.title(), "Company Name and Tax Information Dialog");
    EXPECT_EQ(d.left(), 130);
    EXPECT_EQ(d.top(), 140);
    EXPECT_EQ(d.CompanyNameText->text(), "Acme Tools");
    EXPECT_EQ(d.TaxName1Text->text(), "GST");
    EXPECT_EQ(d.TaxName2Text->text(), "PST");
    EXPECT_EQ(d.TaxRate1Text->text(), "0.05");
    EXPECT_EQ(d.TaxRate2Text->text(), "0.0875");
    EXPECT_FALSE(d.ShowGrossCheckbox->value());
    EXPECT_FALSE(d.HideTTACheckbox->value());

    d.CompanyNameText->setFocus();
    d.CompanyNameText->selectAll();
    pf::test::typeText(d, "Bakery Bros");
    d.TaxName1Text->setFocus();
    d.TaxName1Text->selectAll();
    pf::test::typeText(d, "VATX");  // the fourth character is refused
    d.TaxName2Text->setText("");
    d.TaxRate1Text->setFocus();
    d.TaxRate1Text->selectAll();
    pf::test::typeText(d, "0.2");
    pf::test::click(*d.ShowGrossCheckbox);
    pf::test::pressKey(d, "Return");
  }));
  EXPECT_EQ(pf::existing<CompanyInfoDialog>(), nullptr);
  EXPECT_EQ(writes.count(), 1);

  // The exact fields of the file.
  const std::string image = written();
  EXPECT_EQ(lqtest::textAt(image, 37, 47), "Bakery Bros");
  EXPECT_EQ(lqtest::textAt(image, 25, 3), "VAT");
  EXPECT_EQ(lqtest::textAt(image, 28, 3), "");
  double rate1 = 0, rate2 = 0;
  std::memcpy(&rate1, image.data() + 9, sizeof rate1);  // little-endian, as this machine
  std::memcpy(&rate2, image.data() + 17, sizeof rate2);
  EXPECT_EQ(rate1, 0.2);
  EXPECT_EQ(rate2, 0.0875);
  EXPECT_EQ(image[31], 1);  // showgrossflag
  EXPECT_EQ(image[32], 0);  // hidettaflag

  // The title and the list's heading follow.
  EXPECT_EQ(main->title().rfind("Bakery Bros  March 2009", 0), 0u) << main->title();
  EXPECT_NE(main->MonthlyList->heading(0).find("VAT:T1"), std::string::npos);
  EXPECT_EQ(main->MonthlyList->heading(0).find("GST"), std::string::npos);
  const lq::Placement p = LQM::ps.placement(lq::PrefWindow::CompanyInfoDialog);
  EXPECT_EQ(p.left, 130);
  EXPECT_EQ(p.width, 900);
}

// The two tax columns are typed down one column, then the next: a name, Tab, its rate.
TEST_F(CompanyInfoDialogTest, TabGoesDownEachTaxColumnBeforeTheNext) {
  ASSERT_TRUE(run([](CompanyInfoDialog& d) {
    ASSERT_TRUE(d.CompanyNameText->hasFocus());
    const pf::TextField* expected[] = {d.TaxName1Text, d.TaxRate1Text, d.TaxName2Text, d.TaxRate2Text};
    for (const pf::TextField* f : expected) {
      pf::test::pressKey(d, "Tab");
      EXPECT_TRUE(f->hasFocus()) << "after Tab, expected the field at " << f->left() << "," << f->top();
    }
    d.TaxName1Text->setFocus();
    d.TaxName1Text->selectAll();
    pf::test::typeText(d, "HST");
    pf::test::pressKey(d, "Tab");
    d.TaxRate1Text->selectAll();
    pf::test::typeText(d, "0.13");
    EXPECT_EQ(d.TaxName1Text->text(), "HST");
    EXPECT_EQ(d.TaxRate1Text->text(), "0.13");
    EXPECT_EQ(d.TaxName2Text->text(), "PST");
    pf::test::pressKey(d, "Escape");
  }));
}

TEST_F(CompanyInfoDialogTest, EachRefusalShowsItsMessageAndPutsTheFocusIntoItsField) {
  const std::string before = LQM::mydf.StringValue(true);
  pf::test::answerMessageBox(3);
  ASSERT_TRUE(run([](CompanyInfoDialog& d) {
    auto save = [&d](pf::TextField* expectfocus, const std::string& selected) {
      pf::test::clearLog();
      pf::test::click(*d.SaveButton);
      EXPECT_FALSE(d.isClosed());
      EXPECT_EQ(d.focusedControl(), expectfocus);
      EXPECT_EQ(expectfocus->selText(), selected);
    };
    // An empty name is reported first, even with both rates out of range.
    d.CompanyNameText->setText("");
    d.TaxRate1Text->setText("1.00000001");
    d.TaxRate2Text->setText("2");
    save(d.CompanyNameText, "");
    EXPECT_EQ(logcount("MsgBox: " + std::string(LQM::kEmptyCompanyNameMessage)), 1);

    d.CompanyNameText->setText("   ");
    save(d.TaxRate1Text, "1.00000001");  // rate 1 alone, though rate 2 is wrong too
    EXPECT_EQ(logcount("MsgBox: Error: Tax Rate #1 \"1.00000001\" is out of range: rates run from 0 to 1. For 5 %, "
                       "enter '0.05'. Please fix."),
              1);

    d.TaxRate1Text->setText("1");
    save(d.TaxRate2Text, "2");  // 2 %, most likely: what to type for it is said
    EXPECT_EQ(logcount("MsgBox: Error: Tax Rate #2 \"2\" is out of range: rates run from 0 to 1. For 2 %, enter "
                       "'0.02'. Please fix."),
              1);
    pf::test::pressKey(d, "Escape");
  }));
  EXPECT_TRUE(LQM::mydf.StringValue(true) == before) << "a refused Save changed the document";
  EXPECT_EQ(writes.count(), 0);
  EXPECT_TRUE(written() == ondisk) << "the file changed";
}

// A rate of 1 is 100 %: Save asks first, and No, the default button a Return typed ahead gives,
// leaves the dialog open on the rate; Yes stores it.
TEST_F(CompanyInfoDialogTest, ARateOfOneIsStoredOnlyWhenAHundredPercentIsMeant) {
  ASSERT_TRUE(run([this](CompanyInfoDialog& d) {
    d.TaxRate2Text->setText("1");
    pf::test::answerQuestionWithReturn();
    pf::test::click(*d.SaveButton);
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.focusedControl(), d.TaxRate2Text);
    EXPECT_EQ(d.TaxRate2Text->selText(), "1");
    EXPECT_EQ(logcount("Question: " + LQM::rateofonequestion(2)), 1);
    EXPECT_EQ(writes.count(), 0);
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    pf::test::click(*d.SaveButton);
    EXPECT_TRUE(d.isClosed());
  }));
  EXPECT_EQ(LQM::mydf.thetax2rate(), 1.0);
  EXPECT_EQ(writes.count(), 1);
}

TEST_F(CompanyInfoDialogTest, CancelKeepsTheDocumentAndStoresOnlyThePlacement) {
  ASSERT_FALSE(LQM::ps.placement(lq::PrefWindow::CompanyInfoDialog).stored());
  ASSERT_TRUE(run([](CompanyInfoDialog& d) {
    EXPECT_EQ(d.width(), CompanyInfoDialog::kWidth);
    EXPECT_EQ(d.height(), CompanyInfoDialog::kHeight);
    d.CompanyNameText->setText("Abandoned");
    pf::test::click(*d.HideTTACheckbox);
    pf::test::pressKey(d, "Escape");
  }));
  EXPECT_EQ(LQM::mydf.compname().Get(), "Acme Tools");
  EXPECT_EQ(LQM::mydf.hidettaflag(), 0);
  EXPECT_EQ(writes.count(), 0);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::CompanyInfoDialog).width, CompanyInfoDialog::kWidth);

  // The next opening shows the document, not the abandoned edits.
  ASSERT_TRUE(run([](CompanyInfoDialog& d) {
    EXPECT_EQ(d.CompanyNameText->text(), "Acme Tools");
    EXPECT_FALSE(d.HideTTACheckbox->value());
    pf::test::click(*d.CancelButton);
  }));
}

TEST_F(CompanyInfoDialogTest, Screenshot) {
  ASSERT_TRUE(run([](CompanyInfoDialog& d) {
    pf::test::processEvents();
    EXPECT_TRUE(screenshot(d, "company-info-dialog"));
    d.close();
  }));
}

}  // namespace
