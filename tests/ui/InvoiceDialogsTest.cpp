// The invoice company info and shading dialogs, from their Utility menu items: the document's
// values at opening, the previews, the colour picker, Save storing and writing once, Cancel
// leaving the document and its file alone, and the shading buttons. With LQ_SCREENSHOT_DIR set
// the window and both dialogs are kept there as pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/FileReading.h"
#include "core/InvoiceCompany.h"
#include "core/UserFolders.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "platform/Grab.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestProbe.h"
#include "tests/ui/InvoiceFixture.h"

namespace {

class InvoiceDialogsTest : public InvoiceTest {
 protected:
  bool info(const std::function<void(InvoiceInfoDialog&)>& drive) {
    return runmodal<InvoiceInfoDialog>("InvoiceInfoItem", drive);
  }
  bool shading(const std::function<void(InvoiceShadingDialog&)>& drive) {
    return runmodal<InvoiceShadingDialog>("InvoiceShadingsItem", drive);
  }
  // What a canvas's paint handler draws, one line per call.
  static std::vector<std::string> drawn(pf::Canvas& c) {
    pf::RecordingGraphics g(c.width(), c.height());
    c.Paint(g);
    return g.lines();
  }
  static bool has(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string folderforpictures() {
    const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
    return keep ? keep : "";
  }
  // A picture of the dialog as it shows now, kept in LQ_SCREENSHOT_DIR when that is set.
  static void keeppicture(pf::Window& w, const std::string& file) {
    if (const std::string folder = folderforpictures(); !folder.empty()) {
      EXPECT_TRUE(pf::grabToPng(*w.frameWidget(), folder + "/" + file));
    }
  }
};

TEST_F(InvoiceDialogsTest, CompanyInfoOpensOnTheDocumentAndSaveStoresEveryField) {
  LQM::mydf.compnameoninvoice().Set("Acme Tools");
  LQM::mydf.compbackcolorindex() = 9;  // an odd index shows as the custom colour's row
  LQM::mydf.compuselogoflag() = 5;
  LQM::ps.setPlacement(lq::PrefWindow::InvoiceInfoDialog,
                       {60, 70, InvoiceInfoDialog::kWidth, InvoiceInfoDialog::kHeight});
  ASSERT_TRUE(info([&](InvoiceInfoDialog& d) {
    EXPECT_EQ(d.title(), "Invoice Company Info Dialog");
    EXPECT_EQ(d.left(), 60);
    EXPECT_EQ(d.CompanyNameText->text(), "Acme Tools");
    EXPECT_EQ(d.BackColorPopupMenu->listIndex(), LQM::kCustomColorRow);
    EXPECT_EQ(d.tempcolor, 0xFFCC33u);
    EXPECT_TRUE(d.CustomCheckbox->value());
    EXPECT_EQ(d.CompanyNameText->limitText(), 47);
    EXPECT_EQ(d.CompLogoText->limitText(), 32);

    d.AddressLine1Text->setText("1 Main Street");
    d.TelephoneText->setText("555-0100");
    // The preview shows the typed texts, centred, on the chosen row's colour.
    d.BackColorPopupMenu->setListIndex(1);
    const auto lines = drawn(*d.democanvas);
    EXPECT_TRUE(has(lines, "fill 270x125 at 0,0 99FFFF")) << lines.front();
    EXPECT_TRUE(has(lines, "\"1 Main Street\""));
    EXPECT_TRUE(has(lines, "\"555-0100\" at ") && has(lines, ",85 "));
    // A cancelled picker changes nothing; a confirmed one selects the custom row.
    pf::test::answerColor(std::nullopt);
    pf::test::click(*d.CustomColorButton);
    EXPECT_EQ(d.BackColorPopupMenu->listIndex(), 1);
    pf::test::answerColor(0x336699);
    pf::test::click(*d.CustomColorButton);
    EXPECT_EQ(d.tempcolor, 0x336699u);
    EXPECT_EQ(d.BackColorPopupMenu->listIndex(), LQM::kCustomColorRow);
    d.BackColorPopupMenu->setListIndex(1);  // the picked colour is kept all the same
    pf::test::click(*d.CustomCheckbox);
    d.CompLogoText->setText("mylogo");
    keeppicture(d, "invoice-info-dialog.png");
    pf::test::pressKey(d, "Return");
  }));
  EXPECT_EQ(writes.count(), 1);
  const BigDataFork df = writtenrecord();
  EXPECT_EQ(df.addressline1().Get(), "1 Main Street");
  EXPECT_EQ(df.telephoneline().Get(), "555-0100");
  EXPECT_EQ(df.compbackcolorindex(), 1);
  EXPECT_EQ(df.compcustomcolor(), 0x336699);
  EXPECT_EQ(df.compuselogoflag(), 0);
  EXPECT_EQ(df.complogofilename().Get(), "mylogo");
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::InvoiceInfoDialog).left, 60);
}

TEST_F(InvoiceDialogsTest, CompanyInfoCancelLeavesTheDocumentAndItsFile) {
  ASSERT_TRUE(info([](InvoiceInfoDialog& d) {
    EXPECT_EQ(d.BackColorPopupMenu->listIndex(), 0);
    EXPECT_FALSE(d.CustomCheckbox->value());
    EXPECT_TRUE(has(drawn(*d.democanvas), "fill 270x125 at 0,0 CCCCCC"));
    d.CompanyNameText->setText("Abandoned");
    pf::test::pressKey(d, "Escape");
  }));
  EXPECT_EQ(writes.count(), 0);
  EXPECT_TRUE(written() == ondisk);
  EXPECT_EQ(LQM::mydf.compnameoninvoice().Get(), "");
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::InvoiceInfoDialog).width, InvoiceInfoDialog::kWidth);
}

TEST_F(InvoiceDialogsTest, ThePicturePreviewFindsOnlyAPlainNameBesideTheProgram) {
  const std::string name = makelogo(101, 50, 0x0000FF);
  ASSERT_TRUE(info([&](InvoiceInfoDialog& d) {
    EXPECT_TRUE(has(drawn(*d.Demo2Canvas), LQM::kCustomPictureNotFound));  // empty name
    d.CompLogoText->setText(name);
    auto lines = drawn(*d.Demo2Canvas);
    EXPECT_FALSE(has(lines, LQM::kCustomPictureNotFound));
    EXPECT_TRUE(has(lines, "picture 101x50 at 84,37")) << lines[2];
    const std::string besidethefolder = "../" + lq::fileName(lq::applicationFolder()) + "/" + name;
    for (const std::string& bad : {name + ".jpg", besidethefolder, "/" + name, std::string("..")}) {
      SCOPED_TRACE(bad);
      d.CompLogoText->setText(bad);
      EXPECT_TRUE(has(drawn(*d.Demo2Canvas), LQM::kCustomPictureNotFound));
    }
    pf::test::pressKey(d, "Escape");
  }));
}

// A paste the picture name's pattern cannot take is refused whole, the note naming the field.
TEST_F(InvoiceDialogsTest, APasteThePictureNameCannotTakeIsRefusedNamingTheField) {
  ASSERT_TRUE(info([&](InvoiceInfoDialog& d) {
    d.CompLogoText->setFocus();
    pf::test::setClipboardText("-logo");
    pf::test::pressKey(d, "Cmd+V");
    EXPECT_EQ(d.CompLogoText->text(), "");
    EXPECT_EQ(pf::test::shownNotice(d),
              "The Custom Picture (JPG) Name field takes no \"-\", so nothing of \"-logo\" is put in.");
    pf::test::pressKey(d, "Escape");
  }));
}

TEST_F(InvoiceDialogsTest, ShadingOpensOnTheDocumentsColoursAndCancelDropsTheEdits) {
  ASSERT_TRUE(shading([](InvoiceShadingDialog& d) {
    EXPECT_EQ(d.title(), "Invoice Shading Dialog");
    EXPECT_EQ(d.width(), InvoiceShadingDialog::kWidth);
    EXPECT_EQ(d.height(), InvoiceShadingDialog::kHeight);
    EXPECT_EQ(d.controls().size(), 28u);
    EXPECT_EQ(d.ideaindex, 0);
    for (std::uint32_t c : d.colours) EXPECT_EQ(c, 0xFFFFFFu);
    EXPECT_TRUE(has(drawn(*d.CompanyInfoCanvas), "fill 258x100 at 0,0 CCCCCC"));
    // A confirmed colour for the bill-to lines; a cancelled one for the terms; one for a gap strip.
    pf::test::answerColor(0x123456);
    pf::test::click(*d.BillToInfoCanvas);
    pf::test::answerColor(std::nullopt);
    pf::test::click(*d.TermsInfoCanvas);
    pf::test::answerColor(0x654321);
    pf::test::click(*d.CanvasBit3);
    EXPECT_EQ(d.colours[LQM::kBillToInfo], 0x123456u);
    EXPECT_EQ(d.colours[LQM::kTermsInfo], 0xFFFFFFu);
    EXPECT_EQ(d.colours[LQM::kOverall], 0x654321u);
    EXPECT_TRUE(has(drawn(*d.CanvasBit1), "654321"));
    EXPECT_TRUE(has(drawn(*d.BillToInfoCanvas), "123456"));
    pf::test::pressKey(d, "Escape");
  }));
  EXPECT_EQ(writes.count(), 0);
  EXPECT_EQ(LQM::mydf.c_billtoinfo(), 0xFFFFFF);
  ASSERT_TRUE(shading([](InvoiceShadingDialog& d) {
    EXPECT_EQ(d.colours[LQM::kBillToInfo], 0xFFFFFFu);
    d.close();
  }));
}

TEST_F(InvoiceDialogsTest, ShadingButtonsAndSave) {
  pf::test::setRandomSource([] { return 0.9999; });
  LQM::mydf.c_datearea() = 0x010203;
  ASSERT_TRUE(shading([](InvoiceShadingDialog& d) {
    for (int press = 0; press < 8; ++press) pf::test::click(*d.PossibleButton);
    EXPECT_EQ(d.colours, LQM::shadingscheme(7));
    EXPECT_EQ(d.colours[LQM::kOverall], 0xAAAAAAu);
    pf::test::click(*d.WhiteButton);  // does not move the cycle
    pf::test::click(*d.PossibleButton);
    EXPECT_EQ(d.colours, LQM::shadingscheme(8));
    pf::test::click(*d.PossibleButton);
    EXPECT_EQ(d.colours, LQM::shadingscheme(0));
    pf::test::click(*d.RestoreDefaultsButton);
    EXPECT_EQ(d.colours[LQM::kDateArea], 0x010203u);
    pf::test::click(*d.ScaryRandomButton);
    for (std::uint32_t c : d.colours) EXPECT_EQ(c, 0xFEFEFEu);
    pf::test::click(*d.PossibleButton);  // scheme 1: the cycle went on from where it was
    EXPECT_EQ(d.colours, LQM::shadingscheme(1));
    keeppicture(d, "invoice-shading-dialog.png");
    pf::test::pressKey(d, "Return");
  }));
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(LQM::shadingcolours(writtenrecord()), LQM::shadingscheme(1));
  EXPECT_TRUE(LQM::ps.placement(lq::PrefWindow::InvoiceShadingDialog).stored());
  // The next opening is a new dialog: the stored colours and the first scheme again.
  ASSERT_TRUE(shading([](InvoiceShadingDialog& d) {
    EXPECT_EQ(d.ideaindex, 0);
    EXPECT_EQ(d.colours, LQM::shadingscheme(1));
    pf::test::click(*d.SaveButton);  // Save without a change writes all the same
  }));
  EXPECT_EQ(writes.count(), 1);
}

TEST_F(InvoiceDialogsTest, TheWindowAsItShows) {
  const std::string kept = folderforpictures();
  const std::string picture = (kept.empty() ? folder.path() : kept) + "/invoice-window.png";
  InvoiceWindow* w = openinvoicewindow();
  w->DateText->setText("March 5, 2009");
  w->BillTo1Text->setText("Jane Roe");
  w->DescriptionText[0]->setText("Consulting, March");
  w->AmountText[0]->setText("1,250.00");
  pf::test::processEvents();
  ASSERT_TRUE(pf::test::saveScreenshot(*w, picture));
  const pf::test::Picture shown = pf::test::readImage(picture);
  EXPECT_GE(shown.width, InvoiceWindow::kWidth);
  EXPECT_GE(shown.height, InvoiceWindow::kHeight);
  // The emblem is painted in its corner: more than the window's background shows there.
  EXPECT_GT(shown.colours(20, shown.height - InvoiceWindow::kHeight + 14, 51, 47), 2);
}

}  // namespace
