/*
 * Builds the company info dialog's controls in code and moves the company info between the open
 * document and those controls. CreateControls, run from the constructor, binds each button, canvas
 * and menu to a method of the class. Event_Open then copies the document's info into the fields
 * and tempcolor, and the paint methods read straight from these, so an edit shows once the right
 * canvas is invalidated. SaveButton_Action collects the same values into a fresh record, stores it
 * in LQM::mydf and asks for the document to be saved.
 */
#include "invoices/InvoiceInfoDialog.h"

#include <string>

#include "core/InvoiceCompany.h"
#include "core/LQM.h"
#include "invoices/InvoiceDrawing.h"
#include "platform/Dialogs.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

constexpr const char* kTask =
    "Task: Use the Invoice Company Info dialog to customize the company info as it will appear on the top left of "
    "printed Invoices, etc. Use the Advanced Settings below to replace the default textual info with your own "
    "custom graphic. See \"Invoice Company Info\" in the Help Window for more info.";
constexpr const char* kAdvanced =
    "Advanced Settings: To use your own JPG picture (270 pixels max by 125 pixels max) instead of the text above, "
    "place the picture in the same folder in which LeafQuill Pro (the application) resides. Enter the name of the "
    "picture in the field below. If the \"Use Custom Picture\" checkbox is checked and the picture is found, your "
    "picture will be used instead of the text above. Click the Preview button after entering a new filename.";
// The first limit holds for each of the seven text lines, the second for the picture's file name.
constexpr int kLineChars = 47, kLogoChars = 32;
constexpr const char* kLogoMask = "A&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";

}  // namespace

InvoiceInfoDialog::InvoiceInfoDialog() : pf::Window(Frame::MovableModal) {
  setTitle("Invoice Company Info Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  // The minimum equals the window's size and resizing is off, so the fixed coordinates in
  // CreateControls always fit.
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
  CreateControls();
}

void InvoiceInfoDialog::CreateControls() {
  auto label = [this](const char* text, int left, int top, int width, int height) {
    auto* l = make<pf::Label>(text, left, top, width, height);
    // Taller labels wrap: the task text at 56 and the advanced text at 72 do, while the captions
    // at 20 stay on one line.
    l->setMultiline(height > 20);
    return l;
  };
  auto field = [this](int left, int top, int width, int limit) {
    auto* f = make<pf::TextField>(left, top, width, 22);
    f->setLimitText(limit);
    f->setRecordText(true);  // every field is kept in the document's invoice block
    return f;
  };
  auto button = [this](const char* caption, int left, int top, int width, void (InvoiceInfoDialog::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    // The method pointer is captured by value, because the callback runs long after this helper's
    // parameters are gone.
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };
  auto canvas = [this](int left, int top, int width, int height, void (InvoiceInfoDialog::*paint)(pf::Graphics&)) {
    auto* c = make<pf::Canvas>(left, top, width, height);
    c->Paint = [this, paint](pf::Graphics& g) { (this->*paint)(g); };
    return c;
  };

  StaticText1 = label(kTask, 98, 14, 732, 56);
  StaticText2 = label("Company Name:", 20, 226, 125, 20);
  StaticText3 = label("Address Line#1:", 20, 254, 125, 20);
  StaticText4 = label("Address Line#2:", 20, 282, 125, 20);
  StaticText5 = label("Address Line#3:", 20, 310, 125, 20);
  StaticText6 = label("Telephone#:", 20, 338, 125, 20);
  StaticText7 = label("Email Address:", 20, 366, 125, 20);
  StaticText8 = label("Web Site Address:", 20, 394, 125, 20);
  CompanyNameText = field(157, 226, 673, kLineChars);
  AddressLine1Text = field(157, 254, 673, kLineChars);
  AddressLine2Text = field(157, 282, 673, kLineChars);
  AddressLine3Text = field(157, 310, 673, kLineChars);
  TelephoneText = field(157, 338, 673, kLineChars);
  EmailText = field(157, 366, 673, kLineChars);
  WebSiteText = field(157, 394, 673, kLineChars);
  Separator1 = make<pf::Separator>(20, 421, 810, 12);
  SaveButton = button("Save", 750, 628, 80, &InvoiceInfoDialog::SaveButton_Action);
  CancelButton = button("Cancel", 750, 660, 80, &InvoiceInfoDialog::CancelButton_Action);
  StaticText81 = label("Custom Picture (JPG) Name:", 349, 555, 182, 20);
  CompLogoText = field(543, 555, 187, kLogoChars);
  CompLogoText->setMask(kLogoMask);
  // Both previews have the size of the company box and use the drawing functions that the printed
  // page uses.
  democanvas = canvas(20, 89, LQM::kCompanyBoxWidth, LQM::kCompanyBoxHeight, &InvoiceInfoDialog::democanvas_Paint);
  Separator2 = make<pf::Separator>(20, 72, 810, 11);
  BackColorPopupMenu = make<pf::PopupMenu>(427, 144, 113, 20);
  // The order of the rows matters: the row's index is what is saved and what companyboxcolour
  // receives, and LQM::kCustomColorRow has to be the index of "Custom Color".
  BackColorPopupMenu->addRows({"Light Gray", "Light Blue", "Custom Color"});
  BackColorPopupMenu->setListIndex(0);
  StaticText41 = label("Company Info Background Color:", 352, 112, 222, 20);
  CustomColorButton = button("Choose Custom Color...", 552, 145, 193, &InvoiceInfoDialog::CustomColorButton_Action);
  CustomColorCanvas = canvas(757, 146, 73, 20, &InvoiceInfoDialog::CustomColorCanvas_Paint);
  Canvas1 = canvas(20, 14, 66, 46, &InvoiceInfoDialog::Canvas1_Paint);
  StaticText11 = label(kAdvanced, 20, 445, 810, 72);
  CustomCheckbox = make<pf::CheckBox>("Use Custom Picture", 349, 589, 226, 20);
  Demo2Canvas = canvas(20, 523, LQM::kCompanyBoxWidth, LQM::kCompanyBoxHeight, &InvoiceInfoDialog::Demo2Canvas_Paint);
  PreviewButton = button("Preview", 750, 555, 80, &InvoiceInfoDialog::PreviewButton_Action);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  // The picture name is not among these fields, so typing a file name leaves the picture preview
  // alone until Preview is pressed.
  for (pf::TextField* f : linefields()) f->TextChange = [this] { democanvas->invalidate(); };
  BackColorPopupMenu->Change = [this] { BackColorPopupMenu_Change(); };
}

// Loading, previewing and saving all pair field i with lines[i] through this list. EmailText, for
// instance, is index 5 in each of them, so a changed order here would put stored texts into the
// wrong fields.
std::array<pf::TextField*, 7> InvoiceInfoDialog::linefields() const {
  return {CompanyNameText, AddressLine1Text, AddressLine2Text, AddressLine3Text, TelephoneText, EmailText, WebSiteText};
}

void InvoiceInfoDialog::Event_Open() {
  const LQM::InvoiceCompanyInfo info = LQM::invoicecompanyinfo(LQM::mydf);
  const auto fields = linefields();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(info.lines[i]);
  CompLogoText->setText(info.logoname);
  BackColorPopupMenu->setListIndex(info.backcolorrow);
  tempcolor = info.customcolor;
  CustomCheckbox->setValue(info.uselogo);
  // tempcolor is a plain member, so no control notices that it changed and the swatch has to be
  // told to repaint.
  CustomColorCanvas->invalidate();
}

void InvoiceInfoDialog::BackColorPopupMenu_Change() {
  democanvas->invalidate();
  CustomColorCanvas->invalidate();
}

void InvoiceInfoDialog::CustomColorButton_Action() {
  // The picker starts from a copy of the current colour, so a cancelled choice leaves tempcolor,
  // both canvases and the menu as they were.
  std::uint32_t chosen = tempcolor;
  if (!pf::chooseColor(chosen)) return;
  // Keeps the 24 colour bits: 0xFF336699 becomes 0x336699.
  tempcolor = chosen & 0xFFFFFFu;
  CustomColorCanvas->invalidate();
  democanvas->invalidate();
  // Moves the menu to the custom row, so that the row previewed and saved goes with the colour
  // just picked.
  BackColorPopupMenu->setListIndex(LQM::kCustomColorRow);
}

void InvoiceInfoDialog::democanvas_Paint(pf::Graphics& g) {
  std::array<std::string, 7> lines;
  const auto fields = linefields();
  for (std::size_t i = 0; i < fields.size(); ++i) lines[i] = fields[i]->text();
  LQM::drawcompanytextbox(g, 0, 0, LQM::companyboxcolour(BackColorPopupMenu->listIndex(), tempcolor), lines);
}

// Shows tempcolor whichever row the menu is on. The frame comes after the fill, which would
// otherwise cover it.
void InvoiceInfoDialog::CustomColorCanvas_Paint(pf::Graphics& g) {
  g.setForeColor(tempcolor);
  g.fillRect(0, 0, g.width(), g.height());
  LQM::setblackcolor(g);
  g.drawRect(0, 0, g.width(), g.height());
}

void InvoiceInfoDialog::Demo2Canvas_Paint(pf::Graphics& g) {
  const double w = g.width(), h = g.height();
  LQM::setwhitecolor(g);
  g.fillRect(0, 0, w, h);
  LQM::setblackcolor(g);
  // The picture is looked up by name at each paint, which is why PreviewButton_Action needs only
  // to invalidate this canvas. The checkbox is not consulted, so a picture that is found shows
  // here even while its use is switched off.
  const pf::Picture pic = LQM::customlogopicture(CompLogoText->text());
  if (pic.isNull())
    g.drawString(LQM::kCustomPictureNotFound, 55, 60);
  else
    LQM::drawcompanypicture(g, pic, 0, 0);
  LQM::setblackcolor(g);
  g.drawRect(0, 0, w, h);
}

void InvoiceInfoDialog::Canvas1_Paint(pf::Graphics& g) { LQM::centerdrawpictinrect(g, rud_ici()); }

void InvoiceInfoDialog::PreviewButton_Action() { Demo2Canvas->invalidate(); }

// Stores into the document in memory first, since saving writes the document and not the dialog's
// fields. changeHold_ calls this method too, while the dialog is visible.
void InvoiceInfoDialog::SaveButton_Action() {
  LQM::InvoiceCompanyInfo info;
  const auto fields = linefields();
  for (std::size_t i = 0; i < fields.size(); ++i) info.lines[i] = fields[i]->text();
  info.logoname = CompLogoText->text();
  info.backcolorrow = BackColorPopupMenu->listIndex();
  info.customcolor = tempcolor;
  info.uselogo = CustomCheckbox->value();
  LQM::storeinvoicecompanyinfo(LQM::mydf, info);
  // On failure the dialog stays open with its fields as typed, so the user can try again or
  // cancel.
  if (!LQM::saveDialogChange(changeHold_)) return;
  close();
}

void InvoiceInfoDialog::CancelButton_Action() { close(); }

void InvoiceInfoDialog::Event_Close() {
  LQM::ps.setPlacement(lq::PrefWindow::InvoiceInfoDialog, LQM::placementof(*this));
}

namespace LQM {

void showinvoiceinfodialog() {
  showmodalatplacement(*InvoiceInfoDialog::Instance(), lq::PrefWindow::InvoiceInfoDialog);
}

}  // namespace LQM
