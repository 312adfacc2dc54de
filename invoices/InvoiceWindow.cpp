// The invoice window: layout, opening and closing, templates, editing commands and printing.
#include "invoices/InvoiceWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/Host.h"
#include "core/InvoicePage.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "invoices/InvoiceDrawing.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ReportPrinting.h"
#include "ui/ResourceItems.h"
#include "ui/SavedFormsRow.h"
#include "ui/WindowControls.h"

namespace {

constexpr const char* kTaskText =
    "Task: Configure and Print an Invoice, Estimate, etc. Use the Invoice Company Info dialog to customize the "
    "Company Info area on the top left of the invoice. See the Invoice category in LeafQuill Pro's built-in Help for "
    "more detailed information.";
constexpr const char* kTodayTag = "Click here to automatically insert Today's date into the \"Date\" data field.";
constexpr const char* kNumberTag =
    "Click here to automatically insert an Invoice# one greater than on the last saved invoice.\n\nHold the "
    "option-key down while clicking to automatically insert a guaranteed-to-be-unique Invoice Number.\n\nSee the "
    "Invoice Help Text for more complete info.";

// The width of each field's text, as its template field holds it.
constexpr int kDateChars = 23, kNumberChars = 15, kAddressChars = 39, kCaptionChars = 31, kLineChars = 79;

}  // namespace

InvoiceWindow::InvoiceWindow() : pf::Window(Frame::Document) {
  setTitle("Invoice Printer Window");
  setWidth(kWidth);
  setHeight(kHeight);
  // With the minimum at the window's own size and both resizing and maximizing off, the fixed
  // positions in CreateControls need no layout code.
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
  setMaximizeBox(false);
  CreateControls();
}

void InvoiceWindow::CreateControls() {
  // The base for the entry fields: caption and amount below call it and then adjust the result.
  // The starting text is set before the limit, so a default has to fit its limit by itself.
  auto field = [this](const char* text, int left, int top, int width, int limit) {
    auto* f = make<pf::TextField>(left, top, width, 22);
    f->setText(text);
    f->setLimitText(limit);
    f->setRecordText(true);  // every field is kept in the invoice's record
    return f;
  };
  // A caption the user may retitle, shown whole like a label.
  auto caption = [&field](const char* text, int left, int top, int width) {
    // A caption is a real text field, so formfields reads the user's own wording back and it is
    // printed and kept in templates like any other text.
    auto* f = field(text, left, top, width, kCaptionChars);
    f->setCaption(true);
    return f;
  };
  auto amount = [&field](int top) {
    auto* f = field("", 848, top, 132, kNumberChars);
    f->setAlignment(pf::Align::Right);
    // Add reads each amount as the user's locale writes it, so the text stays as typed; a line may
    // hold a label, so nothing is refused as it is typed.
    f->setFigure(lq::kSignedMoneyFigure, false);
    return f;
  };
  auto button = [this](const char* caption, int left, int top, int width, void (InvoiceWindow::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    // The method pointer is copied into the callback, which outlives this helper's parameters.
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };
  auto label = [this](const char* text, int left, int top, int width, int height) {
    auto* l = make<pf::Label>(text, left, top, width, height);
    // Of these labels only the task text, 100 high, wraps; the others are 20 high and stay on one
    // line.
    l->setMultiline(height > 20);
    return l;
  };

  Canvas1 = make<pf::Canvas>(20, 14, 51, 47);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  StaticText1 = label(kTaskText, 83, 14, 345, 100);
  HandyPopupMenu = make<pf::PopupMenu>(449, 13, 205, 20);
  // A stand-alone first row until the menu is opened, when HandyPopupMenu_Open replaces it with
  // the full list. Row 0 is a heading and never a command.
  HandyPopupMenu->addRow("Click for handy shortcuts");
  HandyPopupMenu->setListIndex(0);
  HandyPopupMenu->setAccessibleName("Handy shortcuts");
  HandyPopupMenu->Open = [this] { HandyPopupMenu_Open(); };
  HandyPopupMenu->Change = [this] { HandyPopupMenu_Change(); };
  StaticText2 = label("Document Type:", 666, 14, 139, 20);
  StaticText2->setAlignment(pf::Align::Right);
  DocumentTypeText = caption("INVOICE", 817, 14, 163);
  CompanyInfoButton = button("Invoice Company Info...", 449, 42, 205, &InvoiceWindow::CompanyInfoButton_Action);
  DateTitleText = caption("Date:", 666, 42, 98);
  UseTodayButton = button("T", 775, 42, 30, &InvoiceWindow::UseTodayButton_Action);
  UseTodayButton->setHelpTag(kTodayTag);
  DateText = field("", 817, 42, 163, kDateChars);
  InvoiceShadingButton = button("Invoice Shading...", 449, 71, 205, &InvoiceWindow::InvoiceShadingButton_Action);
  InvoiceNumberTitleText = caption("Invoice#", 666, 70, 98);
  InvoiceNumberButton = button("#", 775, 70, 30, &InvoiceWindow::InvoiceNumberButton_Action);
  InvoiceNumberButton->setHelpTag(kNumberTag);
  // Named by what they do: a reader would speak "#" as a mark.
  UseTodayButton->setAccessibleName("Insert Today's Date");
  InvoiceNumberButton->setAccessibleName("Insert Next Invoice Number");
  InvoiceNumberText = field("", 817, 70, 163, kNumberChars);
  CustomerNumberTitleText = caption("Customer#:", 666, 98, 139);
  CustomerNumberText = field("", 817, 98, 163, kNumberChars);
  SalespersonTitleText = caption("Salesperson:", 20, 125, 92);
  SalespersonText = field("", 124, 125, 155, kNumberChars);
  ShippedViaTitleText = caption("Shipped Via:", 291, 125, 92);
  ShippedViaText = field("", 395, 125, 155, kNumberChars);
  TermsTitleText = caption("Terms:", 562, 125, 92);
  TermsText = field("", 666, 125, 314, kCaptionChars);
  BillToTitleText = caption("Bill To:", 20, 153, 92);
  BillTo1Text = field("", 124, 153, 314, kAddressChars);
  ShipToTitleText = caption("Ship To:", 562, 153, 92);
  ShipTo1Text = field("", 666, 153, 314, kAddressChars);
  BillTo2Text = field("", 124, 180, 314, kAddressChars);
  ShipTo2Text = field("", 666, 180, 314, kAddressChars);
  BillTo3Text = field("", 124, 207, 314, kAddressChars);
  ShipTo3Text = field("", 666, 207, 314, kAddressChars);
  BillTo4Text = field("", 124, 234, 314, kAddressChars);
  ShipTo4Text = field("", 666, 234, 314, kAddressChars);
  DescriptionTitleText = caption("Description:", 20, 262, 178);
  StaticText3 = label("Amounts:", 848, 262, 132, 20);
  // Descriptions and amounts are added in pairs, so one index means the same invoice line in both.
  // formfields and showform go through LQM::kInvoiceLines of them, so kLineTops has to supply at
  // least that many positions.
  for (int top : kLineTops) {
    DescriptionText.add(field("", 20, top, 816, kLineChars));
    AmountText.add(amount(top));
  }
  StaticText4 = label("Total Line:", 20, 654, 76, 20);
  TotalLineText = field("", 108, 654, 641, kLineChars);
  AddButton = button("Add", 761, 654, 75, &InvoiceWindow::AddButton_Action);
  TotalAmountText = amount(654);
  Separator1 = make<pf::Separator>(20, 689, 960, 1);
  StaticText5 = label("Review saved templates:", 20, 702, 170, 20);
  LeftButton = button("<==", 202, 702, 60, &InvoiceWindow::LeftButton_Action);
  RightButton = button("==>", 274, 702, 60, &InvoiceWindow::RightButton_Action);
  // A reader would speak the arrows as punctuation.
  LeftButton->setAccessibleName("Previous Saved Template");
  RightButton->setAccessibleName("Next Saved Template");
  DeleteButton = button("Delete...", 348, 702, 80, &InvoiceWindow::DeleteButton_Action);
  PrintButton = button("Print...", 560, 702, 132, &InvoiceWindow::PrintButton_Action);
  SaveButton = button("Save as Template", 704, 702, 132, &InvoiceWindow::SaveButton_Action);
  CancelButton = button("Close", 848, 702, 132, &InvoiceWindow::CancelButton_Action);
  ChoosePopupMenu = make<pf::PopupMenu>(440, 702, 93, 20);
  // Just the heading for now; InitChooseInvoiceMenu fills in the templates when the window opens.
  ChoosePopupMenu->addRow("Choose:");
  ChoosePopupMenu->setListIndex(0);
  ChoosePopupMenu->Change = [this] { ChoosePopupMenu_Change(); };
  // Return prints; no button answers Escape.
  setDefaultButton(PrintButton);

  // What a screen reader calls the fields: the form's captions are fields of their own.
  const std::pair<pf::Control*, const char*> spoken[] = {{DocumentTypeText, "Document type"},
                                                         {DateTitleText, "Date caption"},
                                                         {DateText, "Date"},
                                                         {InvoiceNumberTitleText, "Invoice number caption"},
                                                         {InvoiceNumberText, "Invoice number"},
                                                         {CustomerNumberTitleText, "Customer number caption"},
                                                         {CustomerNumberText, "Customer number"},
                                                         {SalespersonTitleText, "Salesperson caption"},
                                                         {SalespersonText, "Salesperson"},
                                                         {ShippedViaTitleText, "Shipped via caption"},
                                                         {ShippedViaText, "Shipped via"},
                                                         {TermsTitleText, "Terms caption"},
                                                         {TermsText, "Terms"},
                                                         {BillToTitleText, "Bill to caption"},
                                                         {ShipToTitleText, "Ship to caption"},
                                                         {DescriptionTitleText, "Description caption"},
                                                         {TotalLineText, "Total line"},
                                                         {TotalAmountText, "Total amount"}};
  // Runs once the controls exist, because the table above copies their pointers. A control made
  // after it could not be named through it.
  for (const auto& [control, name] : spoken) control->setAccessibleName(name);
  pf::TextField* const billTo[] = {BillTo1Text, BillTo2Text, BillTo3Text, BillTo4Text};
  pf::TextField* const shipTo[] = {ShipTo1Text, ShipTo2Text, ShipTo3Text, ShipTo4Text};
  for (int i = 0; i < 4; ++i) {
    const std::string line = " line " + std::to_string(i + 1);
    billTo[i]->setAccessibleName("Bill to" + line);
    shipTo[i]->setAccessibleName("Ship to" + line);
  }
  for (int i = 0; i < DescriptionText.size(); ++i) {
    DescriptionText[i]->setAccessibleName("Description line " + std::to_string(i + 1));
    AmountText[i]->setAccessibleName("Amount of line " + std::to_string(i + 1));
  }
}

// ---- The form and its fields ----

LQM::InvoiceForm InvoiceWindow::formfields() const {
  // Takes a copy of the texts exactly as they stand in the window, with no trimming or number
  // conversion. Saving, printing, adding and the handy shortcuts all work from this copy. It has
  // to cover the same fields as showform: one read here but not shown there, or the other way
  // round, would be lost when a template is saved and reviewed.
  LQM::InvoiceForm f;
  f.date = DateText->text();
  f.invoicenumber = InvoiceNumberText->text();
  f.customernumber = CustomerNumberText->text();
  f.billto = {BillTo1Text->text(), BillTo2Text->text(), BillTo3Text->text(), BillTo4Text->text()};
  f.shipto = {ShipTo1Text->text(), ShipTo2Text->text(), ShipTo3Text->text(), ShipTo4Text->text()};
  f.salesperson = SalespersonText->text();
  f.shippedvia = ShippedViaText->text();
  f.terms = TermsText->text();
  for (int i = 0; i < LQM::kInvoiceLines; ++i) {
    f.lines[static_cast<std::size_t>(i)] = DescriptionText[i]->text();
    f.amounts[static_cast<std::size_t>(i)] = AmountText[i]->text();
  }
  f.totalline = TotalLineText->text();
  f.totalamount = TotalAmountText->text();
  f.doctype = DocumentTypeText->text();
  f.datetitle = DateTitleText->text();
  f.invoicenumbertitle = InvoiceNumberTitleText->text();
  f.customernumbertitle = CustomerNumberTitleText->text();
  f.billtotitle = BillToTitleText->text();
  f.shiptotitle = ShipToTitleText->text();
  f.salespersontitle = SalespersonTitleText->text();
  f.shippedviatitle = ShippedViaTitleText->text();
  f.termstitle = TermsTitleText->text();
  f.descriptiontitle = DescriptionTitleText->text();
  return f;
}

// Overwrites every field, captions and empty texts included, so nothing of the previous form stays
// behind. It changes neither inum nor the review buttons; callers that move to another template
// have to update those themselves.
void InvoiceWindow::showform(const LQM::InvoiceForm& f) {
  DateText->setText(f.date);
  InvoiceNumberText->setText(f.invoicenumber);
  CustomerNumberText->setText(f.customernumber);
  pf::TextField* const billto[] = {BillTo1Text, BillTo2Text, BillTo3Text, BillTo4Text};
  pf::TextField* const shipto[] = {ShipTo1Text, ShipTo2Text, ShipTo3Text, ShipTo4Text};
  for (std::size_t i = 0; i < 4; ++i) billto[i]->setText(f.billto[i]);
  for (std::size_t i = 0; i < 4; ++i) shipto[i]->setText(f.shipto[i]);
  SalespersonText->setText(f.salesperson);
  ShippedViaText->setText(f.shippedvia);
  TermsText->setText(f.terms);
  for (int i = 0; i < LQM::kInvoiceLines; ++i) {
    DescriptionText[i]->setText(f.lines[static_cast<std::size_t>(i)]);
    AmountText[i]->setText(f.amounts[static_cast<std::size_t>(i)]);
  }
  TotalLineText->setText(f.totalline);
  TotalAmountText->setText(f.totalamount);
  DocumentTypeText->setText(f.doctype);
  DateTitleText->setText(f.datetitle);
  InvoiceNumberTitleText->setText(f.invoicenumbertitle);
  CustomerNumberTitleText->setText(f.customernumbertitle);
  BillToTitleText->setText(f.billtotitle);
  ShipToTitleText->setText(f.shiptotitle);
  SalespersonTitleText->setText(f.salespersontitle);
  ShippedViaTitleText->setText(f.shippedviatitle);
  TermsTitleText->setText(f.termstitle);
  DescriptionTitleText->setText(f.descriptiontitle);
}

// Reads template n from the document and replaces whatever is typed in the window. Setting inum is
// left to the caller.
void InvoiceWindow::fillinvoicefields(std::int32_t n) { showform(LQM::invoiceform(LQM::mydf, n)); }

// ---- Opening and closing ----

void InvoiceWindow::Event_Open() {
  LQM::applyplacement(*this, LQM::ps.placement(lq::PrefWindow::InvoiceWindow));
  // The window opens on index 0. inum has to match before highlightinvoicebuttons runs, because
  // the states of the arrows and of Delete are worked out from it.
  fillinvoicefields(0);
  inum = 0;
  highlightinvoicebuttons();
  InitChooseInvoiceMenu();
}

// Every way of closing (Close, the close box, the document closing) stores the placement here.
void InvoiceWindow::Event_Close() { LQM::ps.setPlacement(lq::PrefWindow::InvoiceWindow, LQM::placementof(*this)); }

void InvoiceWindow::CancelButton_Action() { close(); }

// ---- Templates ----

void InvoiceWindow::highlightinvoicebuttons() {
  // The states depend on inum and on the number of saved templates, so this has to be called after
  // either of them changes.
  LQM::showreviewbuttons(*LeftButton, *RightButton, *DeleteButton,
                         LQM::reviewbuttonstates(inum, LQM::savedformcount(LQM::invoiceslots(LQM::mydf))));
}

void InvoiceWindow::InitChooseInvoiceMenu() {
  // The rows depend on the saved templates alone, so the menu is rebuilt after saving and deleting
  // but not when the arrows move through them.
  LQM::fillsavedformchooser(*ChoosePopupMenu, LQM::invoicechooserrows(LQM::mydf));
}

void InvoiceWindow::SaveButton_Action() {
  // Comes before the document is touched, so a refused save leaves the templates in memory
  // unchanged.
  if (LQM::refusereadonly()) return;
  LQM::saveinvoicetemplate(LQM::mydf, formfields());
  // The form keeps what was typed whatever the write did; only what reached the file is called saved.
  const LQM::Saved written = LQM::saveeverything(LQM::ChangeFrom::Dialog);
  // The review position goes back to index 0 while the fields stay as they are, so the right arrow
  // leads to index 1 next. The buttons and the menu are refreshed whether or not the write
  // succeeded, as the number of templates may have changed.
  inum = 0;
  highlightinvoicebuttons();
  InitChooseInvoiceMenu();
  if (written == LQM::Saved::Written) lq::host().messageBox(LQM::kInvoiceSavedMessage);
}

void InvoiceWindow::DeleteButton_Action() {
  if (!LQM::confirmDestroying(LQM::kInvoiceDeleteQuestion)) return;
  // With no template saved there is nothing to delete, and the form keeps what is typed in it.
  if (LQM::savedformcount(LQM::invoiceslots(LQM::mydf)) == 0) return;
  // Remembered because the next line replaces inum with the index to show after the deletion. If
  // index 2 is deleted and the write is then undone, inum goes back to 2 before the form is filled
  // again.
  const std::int32_t shown = inum;
  inum = LQM::deleteinvoicetemplate(LQM::mydf, inum);
  // A write that failed and shows the document as its file holds it has the template back, shown.
  if (LQM::saveeverything() == LQM::Saved::Undone) inum = shown;
  // Runs after inum is settled, so the form, the buttons and the menu all describe the same state
  // of the document.
  fillinvoicefields(inum);
  highlightinvoicebuttons();
  InitChooseInvoiceMenu();
}

void InvoiceWindow::LeftButton_Action() {
  // Index 0 is the first template, so there is nothing before it.
  if (inum <= 0) return;
  // Decrements first, so the form is filled from the new position: from 3 it loads template 2.
  fillinvoicefields(--inum);
  highlightinvoicebuttons();
}

void InvoiceWindow::RightButton_Action() {
  // The last valid index is one less than the count: with three templates the arrow stops at 2.
  // The count is taken anew from the document each time.
  if (inum >= LQM::savedformcount(LQM::invoiceslots(LQM::mydf)) - 1) return;
  fillinvoicefields(++inum);
  highlightinvoicebuttons();
}

void InvoiceWindow::ChoosePopupMenu_Change() {
  const std::int32_t chosen =
      LQM::chosensavedform(ChoosePopupMenu->listIndex(), LQM::savedformcount(LQM::invoiceslots(LQM::mydf)));
  // A negative result means the chosen row stands for no template, and the form stays as it is.
  if (chosen < 0) return;
  inum = chosen;
  fillinvoicefields(inum);
  highlightinvoicebuttons();
  // Returns the menu to its heading, so it works as a list of commands and does not claim to show
  // the current template, which the arrows can change.
  ChoosePopupMenu->setListIndex(0);
}

// ---- Editing commands ----

void InvoiceWindow::UseTodayButton_Action() { DateText->setText(LQM::longdatetext(pf::now())); }

void InvoiceWindow::InvoiceNumberButton_Action() {
  // The plain click counts on from the last invoice number the document holds; the text now in the
  // field is not looked at and is replaced.
  InvoiceNumberText->setText(pf::optionClick() ? LQM::datetimeinvoicenumber(pf::now())
                                               : LQM::nextinvoicenumber(LQM::mydf.lastinvoicenumber()));
}

void InvoiceWindow::AddButton_Action() {
  // Each line is read as it shows, in the user's locale: "12,50" is 12.50 where "," is the
  // decimal separator, and is refused where it groups thousands.
  const LQM::InvoiceTotal t = LQM::addinvoiceamounts(formfields().amounts);
  // refusedline is negative when all amounts could be read. Otherwise it is the index of the line
  // to correct, counted from zero, so 2 means the third line.
  if (t.refusedline >= 0) {
    lq::host().messageBox(t.message);
    pf::TextField* refused = AmountText[t.refusedline];
    // Puts the user on the refused amount after the message closes, with its text selected so that
    // typing replaces it. The total is left as it was.
    refused->setFocus();
    refused->selectAll();
    return;
  }
  // No amount field recalculates the total when it is edited, so after a later change the old
  // total stays until Add is pressed again or another form is shown.
  TotalAmountText->setText(t.total);
}

void InvoiceWindow::HandyPopupMenu_Open() {
  // The rows are rebuilt at each opening, so they are the ones handyshortcutrows gives at that
  // moment.
  HandyPopupMenu->deleteAllRows();
  HandyPopupMenu->addRows(LQM::handyshortcutrows());
  HandyPopupMenu->setListIndex(0);
}

void InvoiceWindow::HandyPopupMenu_Change() {
  const int row = HandyPopupMenu->listIndex();
  // Row 0 is the heading. This test also ends the call at once should the reset to row 0 below
  // raise another change.
  if (row <= 0) return;
  // The shortcut works on a copy of the whole form, which is then shown again, so fields it does
  // not touch keep their text and what was typed but not saved is not lost.
  LQM::InvoiceForm f = formfields();
  LQM::applyhandyshortcut(row, f);
  showform(f);
  HandyPopupMenu->setListIndex(0);
}

// Nothing in this window needs a refresh afterwards, as it shows neither the company info nor the
// shading. drawinvoicepage takes both from the document when printing.
void InvoiceWindow::CompanyInfoButton_Action() { LQM::showinvoiceinfodialog(); }
void InvoiceWindow::InvoiceShadingButton_Action() { LQM::showinvoiceshadingdialog(); }

void InvoiceWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_ip());
  LQM::setblackcolor(g);
}

// ---- Printing ----

void InvoiceWindow::drawinvoicexytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                                      double areaedge) {
  // Text starting at x and running right; areaedge is the x position it has to end by.
  LQM::drawFittedText(g, text, x, y, areaedge);
}

void InvoiceWindow::drawinvoicerjytext(std::int32_t x, std::int32_t y, const std::string& text, pf::Graphics& g,
                                       double areaedge) {
  // Here x is the right end of the text and areaedge the left limit, so the text grows back
  // towards it.
  LQM::drawFittedRightText(g, text, x, y, areaedge);
}

void InvoiceWindow::PrintButton_Action() {
  // Prints what the window holds now, saved as a template or not. The drawing callback keeps a
  // reference to this local copy, so it has to run before this method returns.
  const LQM::InvoiceForm f = formfields();
  // A cancelled page setup or print dialog prints nothing and says nothing.
  // "Invoice 1042" in the printer's queue and as the file a print to a file proposes.
  const std::string number = lq::Trim(f.invoicenumber);
  // The trimmed number is used for the job's name alone, so blanks around a number do not reach it
  // and a field of blanks gives plain "Invoice". The page prints the number as typed.
  LQM::printreport(number.empty() ? "Invoice" : "Invoice " + number, false,
                   [&f](pf::Graphics& g, const std::function<void()>&) { LQM::drawinvoicepage(g, f); });
}

namespace LQM {

void showinvoicewindow() { InvoiceWindow::Instance()->show(); }

void drawinvoicepage(pf::Graphics& g, const InvoiceForm& f) {
  // All positions, colours and texts are worked out here from the form, the document and the page
  // size; the rest of the function only draws them. It draws from back to front: background,
  // areas, company box, then text.
  const InvoicePage page = invoicepage(f, mydf, g.width(), g.height());
  auto fill = [&g](const InvoiceRect& r) {
    // Leaves the pen in the fill colour, so black has to be set again before a frame is drawn.
    g.setForeColor(r.colour);
    g.fillRect(r.left, r.top, r.width, r.height);
  };
  // Has to come first, as it would paint over the areas and the company box.
  fill(page.overall);
  for (const InvoiceRect& r : page.areas) {
    fill(r);
    setblackcolor(g);
    g.drawRect(r.left, r.top, r.width, r.height);
  }

  const InvoiceRect& box = page.companybox;
  // An empty name skips the lookup. A name whose picture cannot be loaded gives a null picture as
  // well, so in both cases the company's text lines are printed instead.
  const pf::Picture logo = page.logoname.empty() ? pf::Picture() : customlogopicture(page.logoname);
  if (!logo.isNull()) {
    drawcompanypicture(g, logo, box.left, box.top);
    setblackcolor(g);
    // Drawn after the picture, so that the picture cannot cover the frame.
    g.drawRect(box.left, box.top, box.width, box.height);
  } else {
    std::array<std::string, 7> lines;
    // Only the texts are taken from the page layout; drawcompanytextbox places them itself within
    // the box, as it does in the company info dialog's preview. companylines has to hold at least
    // seven entries.
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = page.companylines[i].text;
    drawcompanytextbox(g, box.left, box.top, box.colour, lines);
  }

  // Text is printed in black whichever branch drew the company box.
  setblackcolor(g);
  // The texts of one area print at one size, within their line spacing.
  auto draw = [&g](const std::vector<InvoiceText>& texts) {
    std::vector<BoxLine> lines;
    lines.reserve(texts.size());
    for (const InvoiceText& t : texts) {
      BoxLine& line = lines.emplace_back();
      line.text = domyencoding(t.text);
      // The cast drops the fraction, so a position of 72.9 becomes 72.
      line.x = static_cast<std::int32_t>(t.x);
      line.y = static_cast<std::int32_t>(t.y);
      line.align = t.rightaligned ? BoxLine::Align::Right : BoxLine::Align::Left;
      line.edge = t.areaedge;
      line.endsbefore = t.endsbefore;
      line.box = t.box;
    }
    // drawBoxLines goes through the collected lines and hands each one back to this callback, with
    // the edge to keep to if there is one.
    drawBoxLines(g, lines, [&g](const BoxLine& line, std::optional<double> edge) {
      const auto x = static_cast<std::int32_t>(line.x), y = static_cast<std::int32_t>(line.y);
      // Without an edge the page itself is the limit: right-aligned text may reach back to 0,
      // other text may run on to the page's full width.
      if (line.align == BoxLine::Align::Right)
        InvoiceWindow::drawinvoicerjytext(x, y, line.text, g, edge.value_or(0));
      else
        InvoiceWindow::drawinvoicexytext(x, y, line.text, g, edge.value_or(g.width()));
    });
  };
  // Font and size are state kept in g, so each group sets both before its draw call. Moving a draw
  // call above its settings would print that group in the font of the one before.
  g.setTextFont(listingFont());
  g.setTextSize(ps.InvoiceDataPrintFontSize());
  draw(page.data);
  g.setTextFont(domydef(ps.InvoiceFieldNamePrintFont()));
  g.setTextSize(ps.InvoiceFieldNamePrintFontSize());
  draw(page.captions);
  g.setTextFont(kDocTypeFont);
  g.setTextSize(kDocTypeSize);
  // The document type is a single text, wrapped in a list so that it is fitted and drawn the same
  // way as the others.
  draw({page.doctype});
}

}  // namespace LQM
