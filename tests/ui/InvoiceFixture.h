#pragma once
// The program with the books of Acme Tools open (UtilityTest) and the invoice block of a new
// document, written to the document file before the test acts.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileReading.h"
#include "core/InvoiceForm.h"
#include "core/LQMDocument.h"
#include "core/UserFolders.h"
#include "invoices/InvoiceWindow.h"
#include "platform/TestProbe.h"
#include "tests/ui/UtilityFixture.h"

class InvoiceTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    LQM::clearinvoiceblock(LQM::mydf);
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ondisk = written();
    writes.count();
  }
  void TearDown() override {
    std::error_code ec;
    for (const std::string& path : logos) std::filesystem::remove(path, ec);
    UtilityTest::TearDown();
  }

  // A JPEG picture of one colour beside the program, as the user puts one there, under a name of
  // this test process's own; removed after the test. Returns the name without ".jpg".
  std::string makelogo(int width, int height, std::uint32_t rgb) {
    const std::string name = "invoice-test-logo-" + std::to_string(::getpid());
    const std::string path = lq::childPath(lq::applicationFolder(), name + ".jpg");
    pf::test::Picture pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.assign(static_cast<std::size_t>(width * height), rgb);
    EXPECT_TRUE(pf::test::writeImage(path, pic, "JPEG"));
    logos.push_back(path);
    return name;
  }
  std::vector<std::string> logos;

  // Invoice Printer... from the Utility menu.
  InvoiceWindow* openinvoicewindow() {
    EXPECT_TRUE(app->chooseMenuItem("InvoiceItem"));
    return pf::existing<InvoiceWindow>();
  }

  // The window's 52 form fields in the order a template holds them.
  static std::vector<pf::TextField*> formfields(InvoiceWindow& w) {
    std::vector<pf::TextField*> f{w.DateText,       w.InvoiceNumberText, w.CustomerNumberText, w.BillTo1Text,
                                  w.BillTo2Text,    w.BillTo3Text,       w.BillTo4Text,        w.ShipTo1Text,
                                  w.ShipTo2Text,    w.ShipTo3Text,       w.ShipTo4Text,        w.SalespersonText,
                                  w.ShippedViaText, w.TermsText};
    for (int i = 0; i < LQM::kInvoiceLines; ++i) {
      f.push_back(w.DescriptionText[i]);
      f.push_back(w.AmountText[i]);
    }
    for (pf::TextField* t : {w.TotalLineText, w.TotalAmountText, w.DocumentTypeText, w.DateTitleText,
                             w.InvoiceNumberTitleText, w.CustomerNumberTitleText, w.BillToTitleText, w.ShipToTitleText,
                             w.SalespersonTitleText, w.ShippedViaTitleText, w.TermsTitleText, w.DescriptionTitleText})
      f.push_back(t);
    return f;
  }

  // Saves the form as a template, the confirmation acknowledged.
  static void saveastemplate(InvoiceWindow& w) {
    pf::test::answerMessageBox();
    pf::test::click(*w.SaveButton);
  }
};
