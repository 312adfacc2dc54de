// The check window: layout, fields and their rules, saved checks, preview and printing.
#include "checks/CheckWindow.h"

#include <functional>
#include <vector>

#include "core/CheckLayout.h"
#include "core/CheckWords.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Money.h"
#include "core/Prefs.h"
#include "core/SavedForms.h"
#include "core/TextHelpers.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ReportPrinting.h"
#include "ui/ResourceItems.h"
#include "ui/SavedFormsRow.h"
#include "ui/UtilityCommands.h"

namespace {

constexpr const char* kTaskText =
    "Task: Configure and Print a Check on pre-purchased customized check forms. See the Check Printer category in "
    "LeafQuill Pro's built-in Help Window for more detailed information on this dialog. Note: At present, printed "
    "checks are compatible with USA and Canadian banks. To purchase checks immediately compatible with LeafQuill "
    "Pro, click the button below.";
constexpr const char* kUseTodayHelp = "Click here to automatically insert Today's date into the \"Date\" data field.";

// Fixed pitch keeps the figures of a check in their columns whatever font was asked for.
constexpr const char* kFallbackCheckFont = "Courier";

// Turns the laid-out texts into box lines, lets drawBoxLines go through them, and draws each
// through the callback with the window's own fitted-text functions. The preview, the printed check
// and its stubs all come through here, so a change shows in all of them.
void drawtexts(pf::Graphics& g, const std::vector<LQM::CheckText>& texts) {
  std::vector<LQM::BoxLine> lines;
  lines.reserve(texts.size());
  for (const LQM::CheckText& t : texts) {
    LQM::BoxLine& line = lines.emplace_back();
    line.text = t.text;
    line.x = t.x;
    line.y = t.y;
    line.align = t.right ? LQM::BoxLine::Align::Right : LQM::BoxLine::Align::Left;
    line.edge = t.areaedge;
    line.box = t.box;
  }
  // The callback gets an edge only where there is one; without it 0 is passed on as areaedge.
  // Coordinates are cut to whole numbers, so a fraction is dropped, not rounded.
  LQM::drawBoxLines(g, lines, [&g](const LQM::BoxLine& line, std::optional<double> edge) {
    const auto x = static_cast<std::int32_t>(line.x), y = static_cast<std::int32_t>(line.y);
    const auto areaedge = static_cast<std::int32_t>(edge.value_or(0));
    if (line.align == LQM::BoxLine::Align::Right)
      CheckWindow::drawcheckjytext(x, y, line.text, g, areaedge);
    else
      CheckWindow::drawcheckxytext(x, y, line.text, g, areaedge);
  });
}

}  // namespace

CheckWindow::CheckWindow() : pf::Window(Frame::Document) {
  setTitle("Check Printer Window");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
  setMaximizeBox(false);
  CreateControls();
}

void CheckWindow::CreateControls() {
  // Each helper takes a pointer to a member function and binds it to this window, so a control and
  // its handler are named together on one line below.
  auto field = [this](int left, int top, int width, int limit, void (CheckWindow::*change)()) {
    auto* f = make<pf::TextField>(left, top, width, 22);
    f->setLimitText(limit);
    f->setRecordText(true);  // every field is kept in the check's record
    f->TextChange = [this, change] { (this->*change)(); };
    return f;
  };
  auto label = [this](const char* text, int left, int top, int width) {
    auto* l = make<pf::Label>(text, left, top, width, 20);
    return l;
  };
  auto button = [this](const char* caption, int left, int top, int width, void (CheckWindow::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };

  StaticText1 = make<pf::Label>(kTaskText, 102, 14, 874, 70);
  StaticText1->setMultiline(true);
  DateText = field(78, 387, 163, kDateLimit, &CheckWindow::DateText_TextChange);
  AddressLine1Text = field(179, 518, 314, kLineLimit, &CheckWindow::AddressLine1Text_TextChange);
  AddressLine2Text = field(179, 549, 314, kLineLimit, &CheckWindow::AddressLine2Text_TextChange);
  AddressLine3Text = field(179, 581, 314, kLineLimit, &CheckWindow::AddressLine3Text_TextChange);
  AddressLine4Text = field(179, 613, 314, kLastLineLimit, &CheckWindow::AddressLine4Text_TextChange);
  StaticText3 = label("Amount:", 20, 455, 77);
  AmountText = field(109, 453, 132, kAmountLimit, &CheckWindow::AmountText_TextChange);
  // Gives the field the money rule that judges keys as they are typed. It does not replace the
  // check made at printing and at Save as Template.
  AmountText->setFigure(lq::kMoneyFigure);
  AmountText->setAlignment(pf::Align::Right);
  UseTodayButton = button("T", 253, 387, 30, &CheckWindow::UseTodayButton_Action);
  UseTodayButton->setHelpTag(kUseTodayHelp);
  PrintButton = button("Print...", 560, 660, 132, &CheckWindow::PrintButton_Action);
  setDefaultButton(PrintButton);
  CancelButton = button("Close", 848, 660, 132, &CheckWindow::CancelButton_Action);
  StaticText5 = label("Review saved checks:", 20, 660, 170);
  LeftButton = button("<==", 202, 660, 60, &CheckWindow::LeftButton_Action);
  RightButton = button("==>", 274, 660, 60, &CheckWindow::RightButton_Action);
  // A reader would speak the arrows as punctuation.
  LeftButton->setAccessibleName("Previous Saved Check");
  RightButton->setAccessibleName("Next Saved Check");
  DeleteButton = button("Delete...", 346, 660, 80, &CheckWindow::DeleteButton_Action);
  Separator1 = make<pf::Separator>(20, 647, 960, 1);
  SaveButton = button("Save as Template", 704, 660, 132, &CheckWindow::SaveButton_Action);
  Canvas1 = make<pf::Canvas>(20, 14, 70, 70);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  Label1 = label("Date:", 20, 388, 46);
  Label3 = label("Name/Address Line1:", 20, 519, 147);
  Label4 = label("Address Line2:", 20, 551, 132);
  Label5 = label("Address Line3:", 20, 583, 132);
  Label6 = label("Address Line4:", 20, 615, 132);
  PayeeText = field(164, 420, 314, kLineLimit, &CheckWindow::PayeeText_TextChange);
  Label8 = label("Pay to the order of:", 20, 421, 132);
  PrintAddressCheckBox =
      make<pf::CheckBox>("Print Address Lines On Check (for use with check envelopes)", 20, 487, 458, 20);
  PrintAddressCheckBox->Action = [this] { PrintAddressCheckBox_Action(); };
  PurchaseChecksButton = button("Purchase Checks (web)...", 740, 96, 240, &CheckWindow::PurchaseChecksButton_Action);
  // Made after the text fields, whose change handlers repaint it; refreshpreview tests the pointer
  // for that reason.
  CheckCanvas = make<pf::Canvas>(20, 96, 676, 258);
  CheckCanvas->Paint = [this](pf::Graphics& g) { CheckCanvas_Paint(g); };
  CheckCanvas->setAccessibleName("Check preview");
  ChoosePopupMenu = make<pf::PopupMenu>(438, 659, 94, 20);
  ChoosePopupMenu->Change = [this] { ChoosePopupMenu_Change(); };
  InkSaverCheckBox = make<pf::CheckBox>("Ink Saver (Print Check Stubs 2 and 3 as Text-Only)", 560, 614, 420, 20);
}

// ---- Opening and closing ----

void CheckWindow::Event_Open() {
  // Opens on the first saved position. The order matters at the end: highlightcheckbuttons reads
  // inum, so inum is set before it is called.
  LQM::applyplacement(*this, LQM::ps.placement(lq::PrefWindow::CheckWindow));
  fillcheckfields(0);
  inum = 0;
  highlightcheckbuttons();
  InitChooseCheckMenu();
  // Only a stored 1 ticks the box. The box is written back to the preferences after a successful
  // print, not when it is clicked.
  InkSaverCheckBox->setValue(LQM::ps.CheckInkSaver() == 1);
}

// Every way of closing (Close, the close box, the document closing) stores the placement here.
void CheckWindow::Event_Close() { LQM::ps.setPlacement(lq::PrefWindow::CheckWindow, LQM::placementof(*this)); }

void CheckWindow::CancelButton_Action() { close(); }

// ---- Fields ----

void CheckWindow::refreshpreview() {
  // A text change that comes while CreateControls is still making the fields finds no canvas yet
  // to repaint.
  if (CheckCanvas) CheckCanvas->invalidate(true);
}

void CheckWindow::DateText_TextChange() { refreshpreview(); }
void CheckWindow::AddressLine1Text_TextChange() { refreshpreview(); }
void CheckWindow::AddressLine2Text_TextChange() { refreshpreview(); }
void CheckWindow::AddressLine3Text_TextChange() { refreshpreview(); }
void CheckWindow::AddressLine4Text_TextChange() { refreshpreview(); }
void CheckWindow::PayeeText_TextChange() { refreshpreview(); }
void CheckWindow::PrintAddressCheckBox_Action() { refreshpreview(); }

// The field's own rule judges keys; a saved check's amount is shown as stored, and an amount that
// is no amount here is refused where it is used (print, Save as Template).
void CheckWindow::AmountText_TextChange() {
  // showsstoredamount_ tells how the amount text is to be read. After a saved check is loaded it
  // is true; when the user then changes one digit, this handler runs with fillingamount_ false and
  // clears it, so printing and saving read the text as typed.
  if (!fillingamount_) showsstoredamount_ = false;  // changed by the user: read as the user writes
  refreshpreview();
}

void CheckWindow::UseTodayButton_Action() { DateText->setText(LQM::longdatetext(lq::host().now())); }

void CheckWindow::PurchaseChecksButton_Action() { LQM::openwebpage(LQM::kCheckFormsWebPage); }

void CheckWindow::Canvas1_Paint(pf::Graphics& g) { LQM::centerdrawpictinrect(g, rud_cp()); }

// Takes a copy of what the window shows now, saved or not. Preview, printing and Save as Template
// all work from it, so a new field of the check has to be added here and in fillcheckfields. The
// amount travels with its amountasstored flag, since the text alone does not say how it should be
// read.
LQM::CheckFields CheckWindow::fields() const {
  LQM::CheckFields f;
  f.date = DateText->text();
  f.payee = PayeeText->text();
  f.printaddress = PrintAddressCheckBox->value();
  f.address = {AddressLine1Text->text(), AddressLine2Text->text(), AddressLine3Text->text(), AddressLine4Text->text()};
  f.amount = AmountText->text();
  f.amountasstored = showsstoredamount_;
  return f;
}

// ---- Saved checks ----

void CheckWindow::fillcheckfields(std::int32_t i) {
  // The index counts from 0. Event_Open asks for 0 even when no check is saved. The caller sets
  // inum and refreshes the buttons; this only fills the fields.
  const LQM::CheckFields f = LQM::savedCheck(LQM::mydf, i);
  DateText->setText(f.date);
  PayeeText->setText(f.payee);
  PrintAddressCheckBox->setValue(f.printaddress);
  AddressLine1Text->setText(f.address[0]);
  AddressLine2Text->setText(f.address[1]);
  AddressLine3Text->setText(f.address[2]);
  AddressLine4Text->setText(f.address[3]);
  // The flag marks the change as the program's own. Without it, AmountText_TextChange would take
  // the loaded amount for the user's typing. It must be lowered again right after, or real typing
  // would go unnoticed.
  fillingamount_ = true;
  AmountText->setText(f.amount);
  fillingamount_ = false;
  showsstoredamount_ = true;
  refreshpreview();
}

// Works out the three buttons from the shown index and the number of saved checks, so it has to be
// called after either of them changes.
void CheckWindow::highlightcheckbuttons() {
  LQM::showreviewbuttons(*LeftButton, *RightButton, *DeleteButton,
                         LQM::reviewbuttonstates(inum, LQM::mydf.numchecks()));
}

void CheckWindow::InitChooseCheckMenu() {
  // The rows are made from the document, so the chooser is filled again after a save or a
  // deletion; merely moving to another check leaves it as it is.
  LQM::fillsavedformchooser(*ChoosePopupMenu, LQM::checkChooserRows(LQM::mydf));
}

void CheckWindow::SaveButton_Action() {
  // Refused before anything is changed, so a read-only document keeps its saved checks as they
  // were.
  if (LQM::refusereadonly()) return;
  // The amount is judged before the template is stored. On a problem nothing is saved, and the
  // text is left selected so that typing replaces it.
  if (const auto problem = LQM::checkTemplateAmountProblem(AmountText->text(), fields().amountasstored)) {
    lq::host().messageBox(*problem);
    AmountText->setFocus();
    AmountText->selectAll();
    return;
  }
  // The template goes into the document in memory first; saveeverything below then writes the
  // document to its file.
  LQM::saveCheckTemplate(LQM::mydf, fields());
  // The check keeps what was typed whatever the write did; only what reached the file is called
  // saved (a failed write has told the user already).
  const LQM::Saved written = LQM::saveeverything(LQM::ChangeFrom::Dialog);
  // The review position goes back to 0, but the fields are not refilled: what the user typed stays
  // in view.
  inum = 0;
  highlightcheckbuttons();
  InitChooseCheckMenu();
  if (written == LQM::Saved::Written) lq::host().messageBox(LQM::kCheckSavedMessage);
}

void CheckWindow::DeleteButton_Action() {
  if (!LQM::confirmDestroying(LQM::kCheckDeleteQuestion)) return;
  // With no saved check the fields, inum and the file are left alone.
  if (LQM::mydf.numchecks() < 1) return;
  const std::int32_t shown = inum;
  // deleteSavedCheck gives the index to show next; the old one is kept in shown in case the write
  // is undone.
  inum = LQM::deleteSavedCheck(LQM::mydf, inum);
  // A write that failed and shows the document as its file holds it has the check back, shown.
  if (LQM::saveeverything() == LQM::Saved::Undone) inum = shown;
  // Filled only after the save, because an undone write changes which checks the document holds
  // and which index is right.
  fillcheckfields(inum);
  highlightcheckbuttons();
  InitChooseCheckMenu();
}

void CheckWindow::LeftButton_Action() {
  // Index 0 is the first check, so there is nothing before it.
  if (inum <= 0) return;
  --inum;
  fillcheckfields(inum);
  highlightcheckbuttons();
}

void CheckWindow::RightButton_Action() {
  // The last index is one less than the count: with 3 checks, index 2 stops here. With none saved,
  // 0 is already past -1, so the button does nothing.
  if (inum >= LQM::mydf.numchecks() - 1) return;
  ++inum;
  fillcheckfields(inum);
  highlightcheckbuttons();
}

// Row 0 is no check, so row n shows index n - 1. With 3 saved checks, row 3 shows index 2, while
// rows 0 and 4 are ignored.
void CheckWindow::ChoosePopupMenu_Change() {
  const int row = ChoosePopupMenu->listIndex();
  if (row < 1 || row > LQM::mydf.numchecks()) return;
  inum = row - 1;
  fillcheckfields(inum);
  highlightcheckbuttons();
  // Back to row 0, so that the same check can be chosen again. Should this set off Change once
  // more, the row test above ends it at once.
  ChoosePopupMenu->setListIndex(0);
}

// ---- Amount in words ----

bool CheckWindow::ischecktotallineok(const std::string& amount, std::int32_t& cents, bool stored) {
  // cents is filled in even when the amount is refused, so a caller must go by the returned value.
  // The user has been told the reason by the time false comes back, and callers need not show a
  // message of their own.
  const LQM::CheckAmountValue v = LQM::checkAmountValue(amount, stored);
  cents = v.cents;
  if (!v.ok) lq::host().messageBox(v.message);
  return v.ok;
}

// ---- Preview and printing ----

std::string CheckWindow::checkfont() {
  // Asked for at each paint and each print, so a changed preference is taken up at the next one. A
  // font that is not installed on this machine gives way to the fallback.
  const std::string name = LQM::domydef(LQM::ps.CheckPrintFontName());
  return pf::fontInstalled(name) ? name : kFallbackCheckFont;
}

// A payee, address or amount that would run out of its place on the form is drawn smaller, never cut.
void CheckWindow::drawcheckxytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                                  std::int32_t areaedge) {
  LQM::drawFittedText(g, text, x, y, areaedge);
}

void CheckWindow::drawcheckjytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                                  std::int32_t areaedge) {
  LQM::drawFittedRightText(g, text, x, y, areaedge);
}

// The order is the layering: the check picture lies at the bottom, then the frame, then the texts.
// Font and size are set before drawtexts, which sets neither itself. The fields are read afresh at
// each paint, so invalidating the canvas is enough to show a change.
void CheckWindow::CheckCanvas_Paint(pf::Graphics& g) {
  g.drawPicture(checkpic(), 0, 0);
  LQM::setblackcolor(g);
  g.drawRect(0, 0, g.width(), g.height());
  g.setTextFont(checkfont());
  g.setTextSize(LQM::ps.CheckPrintFontSize());
  drawtexts(g, LQM::checkFaceTexts(fields(), LQM::kCheckPreviewFace));
}

void CheckWindow::PrintButton_Action() {
  std::int32_t cents = 0;
  // Taken once, so the amount that is judged is the same one that is drawn on the check and both
  // stubs.
  const LQM::CheckFields f = fields();
  if (!ischecktotallineok(f.amount, cents, f.amountasstored)) {
    AmountText->setFocus();
    AmountText->selectAll();
    return;
  }
  const bool inksaver = InkSaverCheckBox->value();
  const std::string font = checkfont();
  // Runs the print job and tells whether it printed. The callback draws one fixed form, the check
  // with its two stubs, and so leaves its second argument unused.
  const bool printed = LQM::printreport("Check", false, [&](pf::Graphics& g, const std::function<void()>&) {
    LQM::drawFixedForm(g, LQM::kCheckFormWidth, LQM::kCheckFormHeight, [&] {
      g.setTextFont(font);
      g.setTextSize(LQM::ps.CheckPrintFontSize());
      drawtexts(g, LQM::checkFaceTexts(f, LQM::kPrintedCheckFace));
      // The check itself lies at the top of the form and the stubs follow at an even pitch: slot 1
      // starts one pitch down, slot 2 two. The same offset moves both the picture and the texts,
      // so they stay in line.
      for (std::int32_t slot = 1; slot <= 2; ++slot) {
        const std::int32_t top = LQM::kCheckSlotPitch * slot;
        if (!inksaver) g.drawPicture(checkdemo(), 0, top - LQM::kCheckStubPictureRise);
        // Set again for each stub, since the check's face was drawn at the size from the
        // preferences and the stubs have their own.
        g.setTextFont(font);
        g.setTextSize(LQM::kCheckStubTextSize);
        // Ink saver leaves out the stub picture and uses a layout of its own, placed by slot
        // number; otherwise the stub face is moved down by top.
        drawtexts(g, inksaver ? LQM::inkSaverStubTexts(f, slot) : LQM::checkFaceTexts(f, LQM::kPrintedStubFace, top));
      }
    });
  });
  // A job that was not printed leaves the stored ink saver choice as it was.
  if (!printed) return;
  const std::uint8_t stored = inksaver ? 1 : 0;
  // The preferences are written only when the choice differs from the stored one, so repeated
  // prints with the same setting cause no write.
  if (LQM::ps.CheckInkSaver() != stored) {
    LQM::ps.setCheckInkSaver(stored);
    LQM::savePrefsOrSayWhy();
  }
}

namespace LQM {

// Goes through the window's Instance(), the same way the rest of the program reaches it to fill
// its fields or press its buttons.
void showcheckwindow() { CheckWindow::Instance()->show(); }

}  // namespace LQM
