/*
 * Builds the company and tax dialog and carries its values between the controls and LQM::mydf. The
 * constructor creates the controls and attaches their handlers; the Open handlers then fill the
 * fields and boxes from the document. Save gathers all of them into one CompanyInfoFields and
 * takes it through three gates in order: the question about a rate of 1, storecompanyinfo, and the
 * writing of the document. Stopping at any gate leaves the dialog open, and only after the last
 * are the main window's title and list refreshed.
 */
#include "setup/CompanyInfoDialog.h"

#include <optional>
#include <string>

#include "core/Calendar.h"
#include "core/CompanyInfo.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "ledger/MonthlyWindow.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

// The longest text each field accepts, in characters; both taxes share the name limit and the rate
// limit.
constexpr int kCompanyNameChars = 47, kTaxNameChars = 3, kTaxRateChars = 10;

// The rule stated here that the name cannot be blank is the one SaveButton_Action reports through
// CompanyInfoRefusal::EmptyName, so the wording and that check belong together.
const char* const kTask =
    "Task: Customize the company name and tax information. The company name appears on many LeafQuill Pro reports "
    "and cannot be blank. Other company info (address, phone, web/email addresses) is set in the Invoice Company "
    "Info dialog.";
const char* const kNote =
    "Note: When entering transactions, you can always manually enter any applicable taxes. But, if you wish to use "
    "the \"Tax Calc\" buttons on the Transaction Entry dialog, you must enter applicable tax rates here.";
const char* const kTaxNamesHelp =
    "Tax Names: Enter 3-Letter Abbreviations. For example: GST (Goods and Service Tax), SST (State Sales Tax), etc.";
const char* const kShowGrossTag =
    "By default, the Amounts shown in Monthly Lists and Reports correspond to the Item Amount that is entered in "
    "the Enter Expense/Income dialog. This is usually the intrinsic cost of an item, exclusive of taxes. If you wish "
    "to include the taxes in the Amounts shown in Monthly Lists and Reports, check this checkbox.";
const char* const kHideTTATag =
    "By default, the Enter Expense/Income dialog includes an auto-calculated field called Total Transaction "
    "Amount. LeafQuill Pro automatically adds together the Item Amount and the amounts in the Tax#1 and Tax#2 "
    "fields. This sum often corresponds to the Total Transaction Amount (that is, the total money changing hands.) "
    "If you do NOT wish LeafQuill Pro to display this calculation, check this checkbox. See the Taxes Help Topic "
    "for more info.";

}  // namespace

CompanyInfoDialog::CompanyInfoDialog() : pf::Window(Frame::MovableModal) {
  setTitle("Company Name and Tax Information Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  // The controls sit at fixed coordinates laid out for this size, so the window is held to it.
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
  CreateControls();
}

void CompanyInfoDialog::CreateControls() {
  // The height decides the wrapping: a label of 20 stays on one line, while the taller ones (33,
  // 37 and 39) hold running text and wrap.
  auto label = [this](const std::string& text, int left, int top, int width, int height) {
    auto* l = make<pf::Label>(text, left, top, width, height);
    l->setMultiline(height > 20);
    return l;
  };
  // Fixes the height at 22 for every field and sets its length limit; what kind of text a field
  // takes is set by the caller afterwards.
  auto field = [this](int left, int top, int width, int limit) {
    auto* f = make<pf::TextField>(left, top, width, 22);
    f->setLimitText(limit);
    return f;
  };

  // Creation order is also focus order, so moving a make call changes the way the focus travels:
  // company name, name and rate of tax 1, name and rate of tax 2, Save, Cancel, then the two check
  // boxes.
  StaticText1 = label(kTask, 77, 17, 803, 37);
  StaticText2 = label("Company Name:", 20, 127, 125, 20);
  CompanyNameText = field(157, 126, 500, kCompanyNameChars);
  CompanyNameText->setRecordText(true);
  Separator1 = make<pf::Separator>(21, 155, 859, 12);
  StaticText9 = label("Tax Name#1:", 21, 232, 103, 20);
  StaticText10 = label("Tax Rate #1:", 21, 266, 103, 20);
  StaticText11 = label("Tax Name#2:", 290, 232, 97, 20);
  StaticText12 = label("Tax Rate #2:", 290, 266, 97, 20);
  TaxName1Text = field(135, 232, 80, kTaxNameChars);
  TaxName1Text->setRecordText(true);
  TaxRate1Text = field(135, 266, 112, kTaxRateChars);
  TaxRate1Text->setFigure(lq::kTaxRateFigure);
  TaxName2Text = field(404, 232, 80, kTaxNameChars);
  TaxName2Text->setRecordText(true);
  TaxRate2Text = field(404, 266, 112, kTaxRateChars);
  TaxRate2Text->setFigure(lq::kTaxRateFigure);
  SaveButton = make<pf::PushButton>("Save", 800, 420, 80, 20);
  CancelButton = make<pf::PushButton>("Cancel", 800, 452, 80, 20);
  // Two help texts share this label, joined by a line end; its height of 39 makes it multiline,
  // without which the second text would not get its own line.
  StaticText13 =
      label(std::string(kTaxNamesHelp) + std::string(lq::EndOfLine()) + LQM::taxrateshelp(), 21, 181, 859, 39);
  Separator2 = make<pf::Separator>(21, 300, 859, 12);
  Label1 =
      label("Advanced Tax Display Settings: (see the Taxes section in the LeafQuill Pro Help window for more info)", 20,
            324, 716, 20);
  // The lower box comes first in the focus order.
  HideTTACheckbox =
      make<pf::CheckBox>("Hide Total Transaction Amount in Enter Expense/Income Dialog", 52, 388, 474, 20);
  HideTTACheckbox->setHelpTag(kHideTTATag);
  ShowGrossCheckbox =
      make<pf::CheckBox>("Include Taxes in Amounts shown in Monthly Lists and Reports", 52, 356, 474, 20);
  ShowGrossCheckbox->setHelpTag(kShowGrossTag);
  Separator3 = make<pf::Separator>(20, 107, 860, 7);
  Canvas1 = make<pf::Canvas>(20, 14, 45, 40);
  Label2 = label(kNote, 20, 66, 859, 33);
  // Both buttons must exist by now, since the window is handed the pointers that the make calls
  // above stored.
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  // These Open hooks are what loads the document into the dialog. Save reads every field and box
  // whether or not it was filled, so a control added without its hook would start empty and have
  // that emptiness saved over the document's value.
  CompanyNameText->Open = [this] { CompanyNameText_Open(); };
  TaxName1Text->Open = [this] { TaxName1Text_Open(); };
  TaxRate1Text->Open = [this] { TaxRate1Text_Open(); };
  TaxName2Text->Open = [this] { TaxName2Text_Open(); };
  TaxRate2Text->Open = [this] { TaxRate2Text_Open(); };
  SaveButton->Action = [this] { SaveButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  HideTTACheckbox->Open = [this] { HideTTACheckbox_Open(); };
  ShowGrossCheckbox->Open = [this] { ShowGrossCheckbox_Open(); };
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
}

// Each Open handler asks for the document's fields afresh and takes one member, so the handlers do
// not depend on the order in which the controls open.
void CompanyInfoDialog::CompanyNameText_Open() { CompanyNameText->setText(LQM::companyinfofields(LQM::mydf).compname); }
void CompanyInfoDialog::TaxName1Text_Open() { TaxName1Text->setText(LQM::companyinfofields(LQM::mydf).tax1name); }
void CompanyInfoDialog::TaxRate1Text_Open() { TaxRate1Text->setText(LQM::companyinfofields(LQM::mydf).tax1rate); }
void CompanyInfoDialog::TaxName2Text_Open() { TaxName2Text->setText(LQM::companyinfofields(LQM::mydf).tax2name); }
void CompanyInfoDialog::TaxRate2Text_Open() { TaxRate2Text->setText(LQM::companyinfofields(LQM::mydf).tax2rate); }
void CompanyInfoDialog::HideTTACheckbox_Open() { HideTTACheckbox->setValue(LQM::companyinfofields(LQM::mydf).hidetta); }
void CompanyInfoDialog::ShowGrossCheckbox_Open() {
  ShowGrossCheckbox->setValue(LQM::companyinfofields(LQM::mydf).showgross);
}

// Runs from the Save button and also from changeHold_, which calls it only while the dialog is
// visible. Each early return leaves the dialog open with the user's text still in place.
void CompanyInfoDialog::SaveButton_Action() {
  // The whole record is filled, not just what changed, because storecompanyinfo takes all of it; a
  // member left out here would arrive with its default value.
  LQM::CompanyInfoFields f;
  f.compname = CompanyNameText->text();
  f.tax1name = TaxName1Text->text();
  f.tax2name = TaxName2Text->text();
  f.tax1rate = TaxRate1Text->text();
  f.tax2rate = TaxRate2Text->text();
  f.showgross = ShowGrossCheckbox->value();
  f.hidetta = HideTTACheckbox->value();
  // A rate of 1 is 100 %: more likely 1 % typed as a percentage, so it is stored only when meant.
  if (const std::optional<int> one = LQM::rateofone(f); one && !LQM::confirmUnlikely(LQM::rateofonequestion(*one))) {
    // The value in the optional tells which tax has the doubtful rate: 1 leads to the first rate
    // field, anything else to the second. This happens before storecompanyinfo, so a user who
    // declines has changed nothing in the document, and the selected text is ready to be typed
    // over.
    pf::TextField* field = *one == 1 ? TaxRate1Text : TaxRate2Text;
    field->setFocus();
    field->selectAll();
    return;
  }
  const LQM::CompanyInfoRefusal refusal = LQM::storecompanyinfo(LQM::mydf, f);
  if (refusal != LQM::CompanyInfoRefusal::None) {
    lq::host().messageBox(LQM::companyinforefusalmessage(refusal, f));
    // The last branch takes every refusal that is neither EmptyName nor TaxRate1. A new kind of
    // refusal would therefore send the focus to the second tax rate unless it gets its own case
    // here.
    pf::TextField* offending = refusal == LQM::CompanyInfoRefusal::EmptyName  ? CompanyNameText
                               : refusal == LQM::CompanyInfoRefusal::TaxRate1 ? TaxRate1Text
                                                                              : TaxRate2Text;
    offending->setFocus();
    offending->selectAll();
    return;
  }
  // When the document cannot be written the dialog stays open, so Save can be pressed again and
  // goes through all the checks once more.
  if (!LQM::saveDialogChange(changeHold_)) return;
  // The title and list follow the successful write, so they are not refreshed for a change that
  // failed to save. The list is rebuilt because the option to include taxes changes the amounts it
  // shows.
  LQM::setwindowtitle();
  LQM::regeneratethemonthlylist();
  close();
}

// There is nothing to undo here, since typing and ticking change only the controls until Save is
// pressed.
void CompanyInfoDialog::CancelButton_Action() { close(); }

void CompanyInfoDialog::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_c());
  LQM::setblackcolor(g);
}

void CompanyInfoDialog::Event_Close() {
  // Uses the same PrefWindow key that showcompanyinfodialog passes when it opens the dialog; the
  // two must match for the placement to be found again.
  LQM::ps.setPlacement(lq::PrefWindow::CompanyInfoDialog, LQM::placementof(*this));
}

namespace LQM {

void showcompanyinfodialog() {
  showmodalatplacement(*CompanyInfoDialog::Instance(), lq::PrefWindow::CompanyInfoDialog);
}

}  // namespace LQM
