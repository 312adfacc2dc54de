// Every dialog that saves the document keeps what was typed when its save finds the disk full: it
// stays open with its fields, the document shows what its file holds, the one message says so,
// and Save, clicked again once there is room, writes what was typed.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "prefs/CustomizeColorsDialog.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "setup/ConfigureAccountWindow.h"
#include "support/FailingFileSteps.h"
#include "tests/ui/UtilityFixture.h"

namespace {

template <class D>
D& as(pf::Window& w) {
  return dynamic_cast<D&>(w);
}

// One dialog: how it is shown (running a driver in it), what the user types or clicks in it, whether
// it still shows that, its Save, and whether a document holds what was typed.
struct DialogCase {
  const char* name;
  std::function<void(const std::function<void(pf::Window&)>&)> show;
  std::function<void(pf::Window&)> type;
  std::function<bool(pf::Window&)> shows;
  std::function<void(pf::Window&)> save;
  std::function<bool(const BigDataFork&)> holds;
  bool closesOnSave = true;  // the accounts window stays open after a deletion
  const char* stillThere = "What you typed is still there, so that you can save it again.";
};

class DialogSaveErrorTest : public UtilityTest {
 protected:
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& l : pf::test::logLines())
      if (l.rfind("MsgBox: ", 0) == 0) out.push_back(l.substr(8));
    return out;
  }
  // Runs driver in the modal dialog the menu item shows.
  void fromMenu(const char* item, const std::function<void(pf::Window&)>& driver) {
    pf::test::onModal([driver](pf::Window& w) {
      pf::test::activate(w);
      driver(w);
    });
    EXPECT_TRUE(app->chooseMenuItem(item));
  }
  std::vector<DialogCase> dialogCases();

  static constexpr int kUnused = 9;  // an account no entry uses, to be deleted
  std::array<std::int32_t, 12> randomColours{};
};

// Every dialog that saves, its document saved first as the cases expect it.
std::vector<DialogCase> DialogSaveErrorTest::dialogCases() {
  LQM::mydf.acctnames(kUnused).Set("Heat");
  for (int i = 0; i < 12; ++i) LQM::mydf.monthcolors(i) = 0x010101 * (i + 1);
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  pf::test::setRandomSource([] { return 0.25; });
  const auto menu = [this](const char* item) {
    return [this, item](const std::function<void(pf::Window&)>& driver) { fromMenu(item, driver); };
  };

  return {
      {"company and tax", menu("CompanyAndTaxItem"),
       [](pf::Window& w) {
         as<CompanyInfoDialog>(w).TaxName1Text->setText("HST");
         as<CompanyInfoDialog>(w).TaxRate1Text->setText("0.13");
       },
       [](pf::Window& w) {
         return as<CompanyInfoDialog>(w).TaxName1Text->text() == "HST" &&
                as<CompanyInfoDialog>(w).TaxRate1Text->text() == "0.13";
       },
       [](pf::Window& w) { as<CompanyInfoDialog>(w).SaveButton->push(); },
       [](const BigDataFork& df) { return df.thetax1name().Get() == "HST" && df.thetax1rate() == 0.13; }},
      {"month colours after random colours", menu("CustomizeColorsItem"),
       [this](pf::Window& w) {
         auto& d = as<CustomizeColorsDialog>(w);
         d.RandomColorsButton->push();
         std::copy(d.tempcolors.begin(), d.tempcolors.end(), randomColours.begin());
       },
       [this](pf::Window& w) {
         const auto& shown = as<CustomizeColorsDialog>(w).tempcolors;
         return std::equal(shown.begin(), shown.end(), randomColours.begin());
       },
       [](pf::Window& w) { as<CustomizeColorsDialog>(w).SaveButton->push(); },
       [this](const BigDataFork& df) {
         for (int i = 0; i < 12; ++i)
           if (df.monthcolors(i) != randomColours[static_cast<std::size_t>(i)]) return false;
         return true;
       }},
      {"payment types", menu("CustomizePaymentItem"),
       [](pf::Window& w) {
         as<CustomizePaymentWindow>(w).NewText->setText("Barter");
         as<CustomizePaymentWindow>(w).AddButton->push();
       },
       [](pf::Window& w) { return as<CustomizePaymentWindow>(w).PaymentList->cell(21, 0) == "Barter"; },
       [](pf::Window& w) { as<CustomizePaymentWindow>(w).DoneButton->push(); },
       [](const BigDataFork& df) { return df.numoldpaymenttypes() == 22 && df.oldpaymenttypes(21).Get() == "Barter"; }},
      {"remembered comments", menu("CustomizeCommentsItem"),
       [](pf::Window& w) {
         auto& d = as<CustomizeCommentsWindow>(w);
         d.CommentList->setListIndex(1);
         d.DeleteButton->push();
         d.FreezeCheckbox->setValue(true);
       },
       [](pf::Window& w) {
         auto& d = as<CustomizeCommentsWindow>(w);
         return d.CommentList->listCount() == 4 && d.CommentList->cell(1, 0) == "C2" && d.FreezeCheckbox->value();
       },
       [](pf::Window& w) { as<CustomizeCommentsWindow>(w).SaveButton->push(); },
       [](const BigDataFork& df) {
         return df.numoldcomments() == 4 && df.oldentries(1).thecomment().Get() == "C2" && df.freezecommentsflag() == 1;
       }},
      {"configure account",
       [this](const std::function<void(pf::Window&)>& driver) {
         fromMenu("AccountsItem", [&](pf::Window& w) {
           auto& accounts = as<AccountsWindow>(w);
           accounts.AccountsList->setListIndex(5);
           pf::test::onModal([&](pf::Window& c) {
             pf::test::activate(c);
             driver(c);
           });
           accounts.ConfigureButton->push();
           accounts.OKButton->push();
         });
       },
       [](pf::Window& w) { as<ConfigureAccountWindow>(w).ChangeToText->setText("Shipping"); },
       [](pf::Window& w) { return as<ConfigureAccountWindow>(w).ChangeToText->text() == "Shipping"; },
       [](pf::Window& w) { as<ConfigureAccountWindow>(w).SaveButton->push(); },
       [](const BigDataFork& df) { return df.acctnames(5).Get() == "Shipping"; }},
      {"delete an account", menu("AccountsItem"),
       [](pf::Window& w) { as<AccountsWindow>(w).AccountsList->setListIndex(kUnused); },
       [](pf::Window& w) {
         auto& d = as<AccountsWindow>(w);
         return d.AccountsList->listIndex() == kUnused && d.DeleteButton->enabled();
       },
       [](pf::Window& w) {
         pf::test::answerQuestion(lq::Host::Answer::Yes);
         as<AccountsWindow>(w).DeleteButton->push();
       },
       [](const BigDataFork& df) { return df.acctnames(kUnused).Get().empty(); }, false,
       "The account was not deleted: it is still there, with its name and budget, and can be deleted again."},
      {"invoice company info", menu("InvoiceInfoItem"),
       [](pf::Window& w) { as<InvoiceInfoDialog>(w).CompanyNameText->setText("Acme Tools Ltd"); },
       [](pf::Window& w) { return as<InvoiceInfoDialog>(w).CompanyNameText->text() == "Acme Tools Ltd"; },
       [](pf::Window& w) { as<InvoiceInfoDialog>(w).SaveButton->push(); },
       [](const BigDataFork& df) { return df.compnameoninvoice().Get() == "Acme Tools Ltd"; }},
      {"invoice shading", menu("InvoiceShadingsItem"),
       [](pf::Window& w) { as<InvoiceShadingDialog>(w).WhiteButton->push(); },
       [](pf::Window& w) { return as<InvoiceShadingDialog>(w).colours[0] == 0xFFFFFF; },
       [](pf::Window& w) { as<InvoiceShadingDialog>(w).SaveButton->push(); },
       [](const BigDataFork& df) { return df.c_overall() == 0xFFFFFF; }},
      {"mileage settings", menu("MileageSettingsItem"),
       [](pf::Window& w) { as<MileageSettingsDialog>(w).BusinessRateText[0]->setText("0.5"); },
       [](pf::Window& w) { return as<MileageSettingsDialog>(w).BusinessRateText[0]->text() == "0.5"; },
       [](pf::Window& w) { as<MileageSettingsDialog>(w).SaveButton->push(); },
       [](const BigDataFork& df) { return df.mileagebusinessrate(0) == 0.5; }},
  };
}

TEST_F(DialogSaveErrorTest, EveryDialogThatSavesKeepsWhatWasTypedWhenTheDiskIsFull) {
  for (const DialogCase& c : dialogCases()) {
    SCOPED_TRACE(c.name);
    const std::string before = written();
    ASSERT_FALSE(c.holds(LQM::mydf));
    bool kept = false, closed = false;
    c.show([&](pf::Window& d) {
      c.type(d);
      pf::test::clearLog();
      {
        lqtest::FailingFileSteps diskFull(lqtest::FailingFileSteps::Step::Write, ENOSPC);
        pf::test::answerMessageBox();
        c.save(d);
      }
      kept = !d.isClosed() && c.shows(d);
      EXPECT_FALSE(c.holds(LQM::mydf)) << "the document shows what its file holds";
      EXPECT_TRUE(written() == before);
      EXPECT_EQ(messages(), std::vector<std::string>{
                                "The LeafQuill Pro document \"" + LQM::thedocfolderitem +
                                "\" cannot be saved: the disk is full. The last change was not saved: the document "
                                "on disk is as it was before it, and the program shows it as it is there. " +
                                c.stillThere});
      c.save(d);  // room made
      closed = d.isClosed();
      if (!closed) as<AccountsWindow>(d).OKButton->push();
    });
    EXPECT_TRUE(kept);
    EXPECT_EQ(closed, c.closesOnSave);
    EXPECT_TRUE(c.holds(LQM::mydf));
    EXPECT_TRUE(c.holds(writtenrecord()));
    EXPECT_FALSE(app->hasQuit());
  }
}

// A dialog left open with what was typed after its save failed holds the only copy of that change.
// Should the desktop end the program then, the dialog's Save runs again; the disk still full, the
// change is kept in the open document (for the close to write, or keep in a copy), not read back.
// A dialog closed without saving holds nothing.
TEST_F(DialogSaveErrorTest, WhatAFailedSaveLeftInADialogIsKeptInTheDocumentWhenTheDesktopEndsTheProgram) {
  for (const DialogCase& c : dialogCases()) {
    if (!c.closesOnSave) continue;  // a deletion, undone: nothing typed is lost
    SCOPED_TRACE(c.name);
    const std::string before = written();
    std::optional<lqtest::FailingFileSteps> diskFull;
    diskFull.emplace(lqtest::FailingFileSteps::Step::Write, ENOSPC);
    c.show([&](pf::Window& d) {
      c.type(d);
      pf::test::answerMessageBox();
      c.save(d);
      ASSERT_FALSE(d.isClosed());
      d.close();
      LQM::saveHeldDialogChanges();
    });
    EXPECT_FALSE(c.holds(LQM::mydf)) << "a dialog closed without saving";
    EXPECT_FALSE(LQM::unsavedchange);

    bool closed = false;
    c.show([&](pf::Window& d) {
      c.type(d);
      pf::test::answerMessageBox();
      c.save(d);
      ASSERT_FALSE(d.isClosed());
      pf::test::answerMessageBox();
      LQM::saveHeldDialogChanges();
      closed = d.isClosed();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(c.holds(LQM::mydf));
    EXPECT_TRUE(LQM::unsavedchange);
    EXPECT_TRUE(written() == before);
    EXPECT_FALSE(LQM::keepfailedchange);
    diskFull.reset();  // room made: the close would write the change
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_TRUE(c.holds(writtenrecord()));
  }
}

}  // namespace
