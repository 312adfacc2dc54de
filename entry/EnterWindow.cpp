/*
 * Runs the modal dialog in which a ledger entry is typed in or changed. openentrywindow sets the
 * mode and the row, then shows the window; Event_Open reads both and fills the fields, or puts in
 * a default day for a new entry. From there the fields' texts are the working copy: change
 * handlers keep the total, the account name and the Save button in step with them, and focus
 * handlers set the hint line and the tax buttons. calcthetaxes may rewrite the amount and tax
 * fields, and SaveButton_Action hands the texts to LQM::saveentry, whose outcome decides whether
 * the dialog closes.
 */
#include "entry/EnterWindow.h"

#include "core/Calendar.h"
#include "core/EntryFilters.h"
#include "core/EntryLists.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/MacRoman.h"
#include "core/Money.h"
#include "core/TaxCalc.h"
#include "entry/ChooseAccount.h"
#include "ledger/MonthlyWindow.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"

EnterWindow::EnterWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Enter Expense or Income Item Dialog");
  setWidth(700);
  setHeight(500);
  setMinimumSize(700, 500);
  setResizable(false);

  CancelButton = make<pf::PushButton>("Cancel", 600, 460, 80, 20);
  SaveButton = make<pf::PushButton>("Save", 600, 428, 80, 20);
  TaskText = make<pf::Label>("Task:", 20, 14, 444, 20);
  StaticText2 = make<pf::Label>("Day:", 20, 66, 48, 20);
  StaticText3 = make<pf::Label>("Transaction Comment/Description:", 80, 66, 243, 20);
  StaticText4 = make<pf::Label>("PaymentType:", 520, 66, 178, 20);
  DayText = make<pf::TextField>(20, 98, 48, 22);
  DayText->setLimitText(2);
  // Kept as typed, so a letter among its digits ("1O") is refused by name at Save, never left out of a day.
  DayText->setFigure(lq::kWholeFigure);
  DayText->setAlignment(pf::Align::Left);
  StaticText5 = make<pf::Label>("Account#:", 20, 132, 75, 20);
  StaticText6 = make<pf::Label>("Item Amount:", 335, 165, 139, 20);
  Tax1PromptText = make<pf::Label>("Tax (T#1) Amount:", 335, 199, 139, 20);
  Tax2PromptText = make<pf::Label>("Tax (T#2) Amount:", 335, 232, 139, 20);
  AmountText = make<pf::TextField>(525, 164, 156, 22);
  AmountText->setLimitText(11);
  AmountText->setAlignment(pf::Align::Right);
  AmountText->setFigure(lq::kSignedMoneyFigure);
  Tax1Text = make<pf::TextField>(527, 197, 154, 22);
  Tax1Text->setLimitText(14);
  Tax1Text->setAlignment(pf::Align::Right);
  Tax1Text->setFigure(lq::kSignedMoneyFigure);
  Tax2Text = make<pf::TextField>(527, 232, 154, 22);
  Tax2Text->setLimitText(14);
  Tax2Text->setAlignment(pf::Align::Right);
  Tax2Text->setFigure(lq::kSignedMoneyFigure);
  AccountNumText = make<pf::TextField>(20, 164, 75, 22);
  AccountNumText->setLimitText(LQM::kAccountFieldChars);
  AccountNumText->setFigure(lq::kWholeFigure);  // digits alone, in whatever script the user writes them
  AccountNumText->setAlignment(pf::Align::Left);
  AccountNameText = make<pf::Label>("", 105, 164, 200, 20);
  AccountNameText->setShowsValue(true);
  // Pressed in the amount field or either tax field, the shortcut named in this caption goes
  // through those fields' KeyDown handlers to taxshortcutkey, which pushes the button.
  TaxButton = make<pf::PushButton>("All Taxes (\u2318T)", 357, 296, 113, 20);
  CommentCombo = make<pf::ComboBox>(80, 98, 428, 20);
  CommentCombo->setAutoComplete(true);
  CommentCombo->setRecordText(true);
  CheckNumCombo = make<pf::ComboBox>(520, 98, 150, 20);
  CheckNumCombo->setAutoComplete(true);
  CheckNumCombo->setRecordText(true);
  HintText = make<pf::Label>("Hint:", 20, 342, 660, 44);
  HintText->setMultiline(true);
  StaticText1 = make<pf::Label>("Account Name:", 105, 132, 185, 20);
  Separator1 = make<pf::Separator>(20, 322, 660, 8);
  Separator2 = make<pf::Separator>(20, 46, 648, 8);
  CalcTotalText = make<pf::Label>("", 525, 264, 154, 20);
  CalcTotalText->setShowsValue(true);
  CalcTotalText->setAlignment(pf::Align::Right);
  TTAText = make<pf::Label>("Total Transaction Amount:", 335, 264, 177, 20);
  TaxIncludedCheckBox = make<pf::CheckBox>(
      "The Tax buttons should extract taxes from and then adjust the entered Amount.", 20, 428, 568, 20);
  Separator3 = make<pf::Separator>(20, 398, 660, 8);
  TaxButton1 = make<pf::PushButton>("Tax#1 (\u23181)", 107, 296, 113, 20);
  TaxButton2 = make<pf::PushButton>("Tax#2 (\u23182)", 232, 296, 113, 20);
  StaticText51 = make<pf::Label>("Calculate:", 20, 296, 75, 20);
  Label1 = make<pf::Label>("Note: See the Taxes section in the Help Window for more info.", 20, 460, 492, 20);
  MonthYearCanvas = make<pf::Canvas>(467, 9, 213, 32);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  // Connected once the controls exist, since a handler often uses other controls than its own: a
  // change in AmountText also reads both tax fields and writes CalcTotalText.
  CancelButton->Action = [this] { CancelButton_Action(); };
  SaveButton->Action = [this] { SaveButton_Action(); };
  DayText->GotFocus = [this] { DayText_GotFocus(); };
  DayText->LostFocus = [this] { DayText_LostFocus(); };
  DayText->TextChange = [this] { DayText_TextChange(); };
  Tax1PromptText->Open = [this] { Tax1PromptText_Open(); };
  Tax2PromptText->Open = [this] { Tax2PromptText_Open(); };
  AmountText->GotFocus = [this] { AmountText_GotFocus(); };
  AmountText->LostFocus = [this] { AmountText_LostFocus(); };
  AmountText->TextChange = [this] { AmountText_TextChange(); };
  AmountText->KeyDown = [this](const std::string& key) { return AmountText_KeyDown(key); };
  Tax1Text->GotFocus = [this] { Tax1Text_GotFocus(); };
  Tax1Text->LostFocus = [this] { Tax1Text_LostFocus(); };
  Tax1Text->TextChange = [this] { Tax1Text_TextChange(); };
  Tax1Text->KeyDown = [this](const std::string& key) { return Tax1Text_KeyDown(key); };
  Tax2Text->GotFocus = [this] { Tax2Text_GotFocus(); };
  Tax2Text->LostFocus = [this] { Tax2Text_LostFocus(); };
  Tax2Text->TextChange = [this] { Tax2Text_TextChange(); };
  Tax2Text->KeyDown = [this](const std::string& key) { return Tax2Text_KeyDown(key); };
  AccountNumText->GotFocus = [this] { AccountNumText_GotFocus(); };
  AccountNumText->LostFocus = [this] { AccountNumText_LostFocus(); };
  AccountNumText->TextChange = [this] { AccountNumText_TextChange(); };
  AccountNumText->KeyDown = [this](const std::string& key) { return AccountNumText_KeyDown(key); };
  TaxButton->Action = [this] { TaxButton_Action(); };
  CommentCombo->Open = [this] { CommentCombo_Open(); };
  CommentCombo->GotFocus = [this] { CommentCombo_GotFocus(); };
  CommentCombo->LostFocus = [this] { CommentCombo_LostFocus(); };
  CommentCombo->TextChanged = [this] { CommentCombo_TextChanged(); };
  CommentCombo->Change = [this] { CommentCombo_Change(); };
  CheckNumCombo->Open = [this] { CheckNumCombo_Open(); };
  CheckNumCombo->GotFocus = [this] { CheckNumCombo_GotFocus(); };
  CheckNumCombo->LostFocus = [this] { CheckNumCombo_LostFocus(); };
  CheckNumCombo->TextChanged = [this] { CheckNumCombo_TextChanged(); };
  TTAText->Open = [this] { TTAText_Open(); };
  TaxIncludedCheckBox->Open = [this] { TaxIncludedCheckBox_Open(); };
  TaxButton1->Action = [this] { TaxButton1_Action(); };
  TaxButton2->Action = [this] { TaxButton2_Action(); };
  // A click on a tax button moves the focus out of the amount field before the click lands; the
  // buttons settle once the focus has left both.
  for (pf::PushButton* b : {TaxButton, TaxButton1, TaxButton2}) b->LostFocus = [this] { regraytaxbuttons(); };
  MonthYearCanvas->Paint = [this](pf::Graphics& g) { MonthYearCanvas_Paint(g); };
}

// ---- Opening and closing ----

void EnterWindow::Event_Open() {
  // Cleared before HandleGrayTaxButtons runs at the end of this method, which reads it; a
  // calculation made for an earlier entry must not affect the buttons of this one.
  DidTaxCalcFlag = false;
  MonthYearCanvas->invalidate(true);
  LQM::EntryDialogCaptions captions = LQM::entrydialogcaptions(LQM::ModifyFlag);
  TaskText->setText(captions.task);
  setTitle(captions.title);
  SaveButton->setCaption(captions.savecaption);
  if (LQM::ModifyFlag) {
    // The row is copied at opening, and Save passes this copy, so the entry written is the one
    // whose texts were loaded here.
    moditem = rowtomodify;
    // Without a used row there is no entry to show, and Save refuses to write.
    if (LQM::isusedrow(moditem)) {
      LQM::EntryTexts t = LQM::entrytextsofrow(moditem);
      DayText->setText(t.day);
      CommentCombo->setText(t.comment);
      CheckNumCombo->setText(t.payment);
      AccountNumText->setText(t.account);  // shows the account's name beside it
      // Writing an amount or tax field runs its change handler, which recomputes the total from
      // all three; the total therefore matches the entry once the last of them is in.
      AmountText->setText(t.amount);
      Tax1Text->setText(t.tax1);
      Tax2Text->setText(t.tax2);
    }
  } else {
    DayText->setText(LQM::defaultdaytext());
  }
  savebuttonrule();  // an empty day puts no text in, so no change handler has run for it
  // Comes after the fields are filled because focuson selects a text field's contents, so the
  // first key typed replaces them.
  focuson(LQM::openingfocus(LQM::ModifyFlag));
  TaxIncludedCheckBox->setEnabled(LQM::taxincludedboxenabled());
  HandleGrayTaxButtons(false);
}

void EnterWindow::Event_Close() {
  // Save and Cancel both end in close(), so the placement is kept either way. openentrywindow
  // names the same PrefWindow key when it shows the dialog again.
  LQM::ps.setPlacement(lq::PrefWindow::EnterWindow, {left(), top(), width(), height()});
}

void EnterWindow::MonthYearCanvas_Paint(pf::Graphics& g) {
  // Besides the test for a document, this keeps the period within 1 to kPeriods, which the colour
  // lookup below needs: it uses period - 1 as its index, so period 1 reads colour 0.
  if (LQM::docflag == 0 || LQM::period < 1 || LQM::period > LQM::kPeriods) return;
  const auto w = static_cast<std::int32_t>(g.width()), h = static_cast<std::int32_t>(g.height());
  LQM::mydrawrect(g, 0, 0, w, h);
  // The mask keeps the low 24 bits, the red, green and blue bytes: a stored 0x01FF8040 is drawn as
  // 0xFF8040.
  const std::uint32_t colour = static_cast<std::uint32_t>(LQM::mydf.monthcolors(LQM::period - 1)) & 0xFFFFFF;
  g.setForeColor(colour);
  LQM::myfillrect(g, 1, 1, w - 1, h - 1);
  // Fill and text share the one fore colour, so the ink is set after the fill; it is derived from
  // the month's colour to suit that background.
  g.setForeColor(LQM::inkOn(colour));
  LQM::drawCentredBannerText(g, LQM::getdstr(LQM::period), 24, 24);
}

// ---- Save and Cancel ----

void EnterWindow::CancelButton_Action() { close(); }

void EnterWindow::SaveButton_Action() {
  // The texts are matched by position: day, comment, payment, account, amount, tax 1, tax 2. They
  // are all strings, so two swapped here would still compile and land in the wrong fields of the
  // entry.
  LQM::EntryTexts texts{DayText->text(),    CommentCombo->text(), CheckNumCombo->text(), AccountNumText->text(),
                        AmountText->text(), Tax1Text->text(),     Tax2Text->text()};
  LQM::EntrySaveResult result = LQM::saveentry(texts, LQM::ModifyFlag, moditem, TaxIncludedCheckBox->value());
  // Tells the hold whether a failed write left the change in the dialog alone. NotSaved is the one
  // outcome that passes false; a refused text, a full list or a missing entry counts like a
  // finished save.
  changeHold_.held(result.outcome != LQM::EntrySaveOutcome::NotSaved);
  switch (result.outcome) {
    case LQM::EntrySaveOutcome::Saved: close(); break;
    // The error is read in this case alone, since it names the field whose text was refused; the
    // focus goes there for correction.
    case LQM::EntrySaveOutcome::Invalid: focuson(result.error->focus); break;
    case LQM::EntrySaveOutcome::Full:
    case LQM::EntrySaveOutcome::NoEntry:
    case LQM::EntrySaveOutcome::NotSaved: break;  // told; the dialog stays open as typed
  }
}

void EnterWindow::focuson(LQM::EntryField field) {
  using LQM::EntryField;
  switch (field) {
    case EntryField::Comment: CommentCombo->setFocus(); return;
    case EntryField::Payment: CheckNumCombo->setFocus(); return;
    default: break;
  }
  // Comment and Payment have returned above, so the last branch stands for Tax2. A field added to
  // EntryField needs its own branch, or it would end up there too.
  pf::TextField* f = field == EntryField::Day       ? DayText
                     : field == EntryField::Account ? AccountNumText
                     : field == EntryField::Amount  ? AmountText
                     : field == EntryField::Tax1    ? Tax1Text
                                                    : Tax2Text;
  f->setFocus();
  f->selectAll();
}

// ---- Field rules ----

void EnterWindow::setHint(const std::string& hint) { HintText->setText(hint); }

// Looks at the day and the account number, not the amounts. It must run after either text changes,
// which is why both change handlers, the account key handler and Event_Open call it.
void EnterWindow::savebuttonrule() {
  SaveButton->setEnabled(LQM::savebuttonenabled(DayText->text(), AccountNumText->text()));
}

// Keeps a combo's text within the limit by remembering the last accepted text. With a limit of 3
// and "abc" accepted, typing d makes "abcd", which is refused: a beep, "abc" put back and a note
// shown. Each combo needs its own lastaccepted, or one could be given the other's text.
void EnterWindow::filterlength(pf::ComboBox& combo, std::string& lastaccepted, std::size_t limit) {
  LQM::FieldChange change = LQM::filterlength(lastaccepted, combo.text(), limit);
  if (change.accepted) {
    lastaccepted = change.text;
    return;
  }
  lq::host().beep();
  // The restored text leaves the caret at its end, which is where a refusal puts it; the note says
  // why it stops there.
  combo.setText(change.text);
  combo.showNote(lq::fieldLengthNote(limit, combo.fieldName()));
}

void EnterWindow::DayText_GotFocus() { setHint(LQM::kDayHint); }
void EnterWindow::DayText_LostFocus() { setHint(""); }
void EnterWindow::DayText_TextChange() { savebuttonrule(); }

void EnterWindow::AmountText_GotFocus() {
  setHint(LQM::amounthint());
  HandleGrayTaxButtons(true);
}
void EnterWindow::AmountText_LostFocus() {
  setHint("");
  // Asks where the focus is instead of passing false, because it may be moving to a tax button,
  // which must stay enabled for the click to land.
  regraytaxbuttons();
}
void EnterWindow::AmountText_TextChange() { dotaxcalctotal(); }
bool EnterWindow::AmountText_KeyDown(const std::string& key) { return taxshortcutkey(key); }

void EnterWindow::Tax1Text_GotFocus() { setHint(LQM::kTax1Hint); }
void EnterWindow::Tax1Text_LostFocus() { setHint(""); }
void EnterWindow::Tax1Text_TextChange() { dotaxcalctotal(); }
bool EnterWindow::Tax1Text_KeyDown(const std::string& key) { return taxshortcutkey(key); }

void EnterWindow::Tax2Text_GotFocus() { setHint(LQM::kTax2Hint); }
void EnterWindow::Tax2Text_LostFocus() { setHint(""); }
void EnterWindow::Tax2Text_TextChange() { dotaxcalctotal(); }
bool EnterWindow::Tax2Text_KeyDown(const std::string& key) { return taxshortcutkey(key); }

void EnterWindow::AccountNumText_GotFocus() { setHint(LQM::kAccountHint); }
void EnterWindow::AccountNumText_LostFocus() { setHint(""); }
void EnterWindow::AccountNumText_TextChange() {
  LQM::accountFieldChange(*AccountNumText, *AccountNameText);
  // Runs after accountFieldChange, so the Save button is judged by the account text as that call
  // leaves it.
  savebuttonrule();
}

bool EnterWindow::AccountNumText_KeyDown(const std::string& key) {
  // False leaves the key to the field. After a key the helper handled, the Save button is judged
  // again, as the account text may have changed.
  if (!LQM::accountfieldkey(key, *AccountNumText, *AccountNameText, *AmountText)) return false;
  savebuttonrule();
  return true;
}

bool EnterWindow::taxshortcutkey(const std::string& key) {
  LQM::TaxShortcut shortcut =
      LQM::taxshortcut(key, pf::commandKey(), {TaxButton->enabled(), TaxButton1->enabled(), TaxButton2->enabled()});
  // The kinds are those of calcthetaxes: 0 for all taxes, 1 and 2 for one tax. A kind of 2 pushes
  // TaxButton2, whose action calls calcthetaxes(2). Consumption is reported separately, so a key
  // can be swallowed without a push.
  if (shortcut.kind) (*shortcut.kind == 0 ? TaxButton : *shortcut.kind == 1 ? TaxButton1 : TaxButton2)->push();
  return shortcut.consumed;
}

// ---- Comment and payment type ----

void EnterWindow::redocommentcombo() {
  CommentCombo->deleteAllRows();
  CommentCombo->addRows(LQM::redocommentcombo());
}

void EnterWindow::CommentCombo_Open() { redocommentcombo(); }
void EnterWindow::CommentCombo_GotFocus() {
  setHint(LQM::kCommentHint);
  // The text at entry and the cleared flag are what CommentCombo_LostFocus compares against; an
  // uncleared flag would let a row chosen on an earlier visit overwrite fields on this one.
  commentonfocus = CommentCombo->text();
  commentrowchosen = false;
}

// The remembered entry's fields are filled in only after the user changed the comment (typed, or
// chose a row) since the field took the focus: passing through leaves every field as it is.
void EnterWindow::CommentCombo_LostFocus() {
  setHint("");
  // Typing "Rental" over "Rent" and going back to "Rent" counts as no change, while choosing the
  // "Rent" row again does count, because the flag is set even when the text stays the same.
  if (!commentrowchosen && CommentCombo->text() == commentonfocus) return;
  LQM::AutoInsert fill = LQM::autoinsertfor(CommentCombo->text());
  // Each part of the fill is optional, and one left unset keeps what its field already holds.
  if (fill.payment) CheckNumCombo->setText(*fill.payment);
  if (fill.account) {
    AccountNumText->setText(*fill.account);
    // Written after the number, whose change handler also works on this label, so the remembered
    // name has the last word; without one the label is blanked.
    AccountNameText->setText(fill.accountname.value_or(""));
  }
  if (fill.amount) AmountText->setText(*fill.amount);
  if (fill.tax1) Tax1Text->setText(*fill.tax1);
  if (fill.tax2) Tax2Text->setText(*fill.tax2);
}

void EnterWindow::CommentCombo_TextChanged() { filterlength(*CommentCombo, oldcommenttext, LQM::kCommentLimit); }
// Choosing a suggestion only puts its text in; the auto-insert waits for the focus to leave.
void EnterWindow::CommentCombo_Change() { commentrowchosen = true; }

void EnterWindow::CheckNumCombo_Open() {
  CheckNumCombo->deleteAllRows();
  CheckNumCombo->addRows(LQM::redopaymentcombo());
}
void EnterWindow::CheckNumCombo_GotFocus() { setHint(LQM::kPaymentHint); }
void EnterWindow::CheckNumCombo_LostFocus() { setHint(""); }
void EnterWindow::CheckNumCombo_TextChanged() { filterlength(*CheckNumCombo, oldchecknumtext, LQM::kPaymentLimit); }

// ---- Taxes ----

void EnterWindow::Tax1PromptText_Open() { Tax1PromptText->setText(LQM::taxprompt(1)); }
void EnterWindow::Tax2PromptText_Open() { Tax2PromptText->setText(LQM::taxprompt(2)); }
void EnterWindow::TTAText_Open() { TTAText->setText(LQM::ttacaption()); }
// The document's flag gives just the starting state. Tax calculations and Save read the box
// itself, so a click on it takes effect within the dialog.
void EnterWindow::TaxIncludedCheckBox_Open() { TaxIncludedCheckBox->setValue(LQM::mydf.taxincludedflag() != 0); }

void EnterWindow::TaxButton_Action() { calcthetaxes(0); }
void EnterWindow::TaxButton1_Action() { calcthetaxes(1); }
void EnterWindow::TaxButton2_Action() { calcthetaxes(2); }

void EnterWindow::dotaxcalctotal() {
  CalcTotalText->setText(LQM::dotaxcalctotal(AmountText->text(), Tax1Text->text(), Tax2Text->text()));
}

void EnterWindow::calcthetaxes(int kind) {
  LQM::TaxCalcResult result =
      LQM::calcthetaxes(kind, {AmountText->text(), Tax1Text->text(), Tax2Text->text()}, TaxIncludedCheckBox->value());
  // A refusal leaves the three fields, the total and DidTaxCalcFlag as they were and sends the
  // user back to the amount.
  if (result.refusal) {
    lq::host().messageBox(*result.refusal);
    focuson(LQM::EntryField::Amount);
    return;
  }
  // Each field written runs its own filter and total; the total then takes the calculation's
  // own text, marker included.
  AmountText->setText(result.fields.amount);
  Tax1Text->setText(result.fields.tax1);
  Tax2Text->setText(result.fields.tax2);
  CalcTotalText->setText(result.total);
  // Set before the buttons are updated, because HandleGrayTaxButtons decides from this flag as
  // well as from the focus.
  DidTaxCalcFlag = true;
  HandleGrayTaxButtons(false);
}

void EnterWindow::HandleGrayTaxButtons(bool focusInAmount) {
  LQM::TaxButtons on = LQM::HandleGrayTaxButtons(focusInAmount, DidTaxCalcFlag);
  TaxButton->setEnabled(on.all);
  TaxButton1->setEnabled(on.tax1);
  TaxButton2->setEnabled(on.tax2);
}

// Focus on a tax button counts as focus in the amount, so moving from AmountText to TaxButton1
// passes true and leaving both for the day field passes false.
void EnterWindow::regraytaxbuttons() {
  HandleGrayTaxButtons(AmountText->hasFocus() || TaxButton->hasFocus() || TaxButton1->hasFocus() ||
                       TaxButton2->hasFocus());
}

// ---- Opener ----

namespace LQM {

void openentrywindow(bool modify, std::int32_t selectedrow) {
  // Returns before the mode or row is touched, so a request to modify an unused row opens nothing
  // and leaves the earlier state alone.
  if (modify && !isusedrow(selectedrow)) return;
  ModifyFlag = modify;
  // Mode and row must be set before the window is shown, since Event_Open reads them; -1 stands
  // for no row when the entry is new.
  EnterWindow::rowtomodify = modify ? selectedrow : -1;
  showmodalatplacement(*EnterWindow::Instance(), lq::PrefWindow::EnterWindow);
}

// The selection is asked for only when modifying, and a result that is no used row is turned away
// by the overload above.
void openentrywindow(bool modify) { openentrywindow(modify, modify ? getselecteditem() : -1); }

}  // namespace LQM
