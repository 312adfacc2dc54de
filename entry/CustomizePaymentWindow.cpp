/*
 * Lets the user edit the payment-type suggestions in a list box and puts them into the document on
 * Save. PaymentList_Open copies the document's texts into the box; adding, deleting and restoring
 * then change nothing but its rows. DoneButton_Action reads the rows back, stores them and writes
 * the file, closing the dialog when that succeeds. The Add and Delete buttons start disabled and
 * follow the typed text and the selection, and their actions test the same conditions again.
 */
#include "entry/CustomizePaymentWindow.h"

#include <string>
#include <vector>

#include "core/EntryCustomize.h"
#include "core/Host.h"
#include "core/LQMDocument.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

const char* const kTask =
    "Task: When you enter a new transaction, you enter text into the PaymentType field that reminds you how that "
    "expense was paid or how that income was received. You can enter any text you want, but LeafQuill Pro offers a "
    "default list of suggestions, such as: Cash, Check, VISA, M/C, PayPal, etc. This dialog allows you to customize "
    "the suggestions that LeafQuill Pro offers you when entering text into the PaymentType field of new entries.";

}  // namespace

CustomizePaymentWindow::CustomizePaymentWindow() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void CustomizePaymentWindow::Layout() {
  setTitle("Customize Auto-PaymentTypes Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
}

void CustomizePaymentWindow::CreateControls() {
  auto button = [this](const std::string& caption, int left, int top, int width) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    return b;
  };

  StaticText1 = make<pf::Label>(kTask, 111, 14, 519, 105);
  StaticText1->setMultiline(true);
  PaymentList = make<pf::ListBox>(20, 151, 303, 209);
  PaymentList->setAccessibleName("Payment types");
  PaymentList->setBorder(true);
  DoneButton = button("Save", 502, 308, 128);
  DeleteButton = button("Delete Selected Items", 335, 184, 295);
  CancelButton = button("Cancel", 502, 340, 128);
  NewText = make<pf::TextField>(335, 151, 155, 22);
  NewText->setAccessibleName("New payment type");
  NewText->setRecordText(true);
  NewText->setLimitText(static_cast<int>(LQM::kPaymentTypeChars));
  AddButton = button("Add to list", 502, 151, 128);
  RestoreButton = button("Restore Default List", 335, 216, 295);
  Line1 = make<pf::Line>(20, 131, 630, 131);
  Canvas1 = make<pf::Canvas>(20, 20, 79, 70);
  setDefaultButton(DoneButton);
  setCancelButton(CancelButton);

  // Handlers are connected after the controls are made because they reach across: a change in
  // NewText sets AddButton from the list's row count, and a change in PaymentList sets
  // DeleteButton.
  PaymentList->Open = [this] { PaymentList_Open(); };
  PaymentList->Change = [this] { PaymentList_Change(); };
  DoneButton->Action = [this] { DoneButton_Action(); };
  DeleteButton->Open = [this] { DeleteButton_Open(); };
  DeleteButton->Action = [this] { DeleteButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  NewText->TextChange = [this] { NewText_TextChange(); };
  NewText->KeyDown = [this](const std::string& key) { return NewText_KeyDown(key); };
  AddButton->Open = [this] { AddButton_Open(); };
  AddButton->Action = [this] { AddButton_Action(); };
  RestoreButton->Action = [this] { RestoreButton_Action(); };
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
}

// Shared by opening and Restore. Clearing first makes row r exactly texts[r]; without it a restore
// would append the defaults to the rows already there.
void CustomizePaymentWindow::fillrows(const std::vector<std::string>& texts) {
  PaymentList->deleteAllRows();
  for (const std::string& t : texts) PaymentList->addRow(t);
}

void CustomizePaymentWindow::PaymentList_Open() {
  fillrows(LQM::paymenttypetexts());
  PaymentList->setSelectionType(pf::ListBox::SelectionType::Multiple);
}

void CustomizePaymentWindow::PaymentList_Change() { DeleteButton->setEnabled(PaymentList->selCount() > 0); }

void CustomizePaymentWindow::DeleteButton_Open() { DeleteButton->setEnabled(false); }
void CustomizePaymentWindow::AddButton_Open() { AddButton->setEnabled(false); }

void CustomizePaymentWindow::NewText_TextChange() {
  AddButton->setEnabled(LQM::canaddpaymenttype(NewText->text(), static_cast<std::size_t>(PaymentList->listCount())));
}

bool CustomizePaymentWindow::NewText_KeyDown(const std::string& key) {
  // Return (or Enter) in the field with text in it means "add this", never "save and close"
  // before it was added; from an empty field it still saves as the default button does.
  if ((key != "\r" && key != "\x03") || NewText->text().empty()) return false;
  // A text the list cannot take gives a beep, and the key is still consumed, so the dialog stays
  // open with the text in the field.
  if (AddButton->enabled())
    AddButton->push();
  else
    lq::host().beep();
  return true;
}

void CustomizePaymentWindow::AddButton_Action() {
  // The button's state may be stale (a deletion does not recompute it), so the limits are checked
  // again here.
  const std::string text = NewText->text();
  if (!LQM::canaddpaymenttype(text, static_cast<std::size_t>(PaymentList->listCount()))) return;
  PaymentList->addRow(text);
  // With the field empty again, a following Return saves the dialog instead of adding the same
  // text twice.
  NewText->setText("");
}

void CustomizePaymentWindow::DeleteButton_Action() {
  if (PaymentList->selCount() == 0) {
    lq::host().beep();
    return;
  }
  // Runs from the last row up because a removal shifts the rows below it. With rows 1 and 2
  // selected, 2 goes first and 1 keeps its place; going down, old row 2 would slide to 1 and be
  // skipped.
  for (int r = PaymentList->listCount() - 1; r >= 0; --r)
    if (PaymentList->selected(r)) PaymentList->removeRow(r);
}

// Replaces the rows outright, added ones included; the document keeps its old list until Save.
void CustomizePaymentWindow::RestoreButton_Action() { fillrows(LQM::defaultpaymenttypetexts()); }

void CustomizePaymentWindow::DoneButton_Action() {
  std::vector<std::string> rows;
  for (int r = 0; r < PaymentList->listCount(); ++r) rows.push_back(PaymentList->cell(r, 0));
  LQM::storepaymenttypes(rows);
  // Storing comes first because the file is written from the document. After a failed write the
  // dialog stays open with its rows, so pressing Save again repeats both steps.
  if (!LQM::saveDialogChange(changeHold_)) return;
  close();
}

void CustomizePaymentWindow::CancelButton_Action() { close(); }

void CustomizePaymentWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_cap());
  LQM::setblackcolor(g);
}
