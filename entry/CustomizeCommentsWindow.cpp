/*
 * Lets the user prune the remembered comments and set what a matching comment fills in. Opening
 * the window loads the list and takes a backup of the comments, and each row's tag holds its place
 * in that backup. Deleting rows changes the document at once through keepListed; Save applies the
 * list again, stores the check boxes and saves the document, while Cancel puts the backup back.
 */
#include "entry/CustomizeCommentsWindow.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Host.h"
#include "core/LQMDocument.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

const char* const kTask =
    "Task: When you enter a new expense or income item, you add a Comment or Description about that particular "
    "item. LeafQuill Pro remembers these Comments and offers them as easy choices to save typing on future "
    "entries. This dialog allows you to customize aspects about this process.";
const char* const kNote =
    "Note: With this dialog, you can delete any automatically remembered comments that you no longer want. You "
    "can also choose to \"freeze\" the list of remembered comments if you are satisfied with the list as it is. "
    "(Newly-entered comments will NOT be remembered if you check the Freeze checkbox.) LeafQuill Pro remembers the "
    "PaymentTypes, Account Numbers/Names, Amounts and Taxes associated with each remembered Comment. This dialog "
    "also allows you to customize which, if any, of these items will be auto-inserted for you.";

// The place in the backup that a row's tag names; -1 for a tag that names none.
std::int32_t tagplace(const std::string& tag) {
  // The whole tag has to be a number: \"12\" gives 12, while \"12x\", an empty tag or a number too
  // large for 32 bits gives -1.
  std::int32_t k = -1;
  const auto [ptr, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), k);
  return ec == std::errc{} && ptr == tag.data() + tag.size() ? k : -1;
}

}  // namespace

CustomizeCommentsWindow::CustomizeCommentsWindow() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void CustomizeCommentsWindow::Layout() {
  setTitle("Customize Auto-Comments Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
}

void CustomizeCommentsWindow::CreateControls() {
  auto box = [this](const std::string& caption, int left, int top, int width) {
    auto* b = make<pf::CheckBox>(caption, left, top, width, 20);
    return b;
  };

  StaticText1 = make<pf::Label>(kTask, 116, 14, 664, 52);
  StaticText1->setMultiline(true);
  CommentList = make<pf::ListBox>(20, 197, 760, 204);
  CommentList->setAccessibleName("Remembered comments");
  FreezeCheckbox = box("Freeze List (Newly-entered comments will NOT add to the list above)", 20, 445, 485);
  SaveButton = make<pf::PushButton>("Save", 700, 573, 80, 20);
  DeleteButton = make<pf::PushButton>("Delete Selected Items", 20, 413, 217, 20);
  CancelButton = make<pf::PushButton>("Cancel", 700, 605, 80, 20);
  AutoInsertPaymentTypeCheckBox = box("PaymentType", 40, 509, 532);
  Label1 = make<pf::Label>("On Comment match, auto-insert the corresponding saved:", 20, 477, 388, 20);
  AutoInsertAccountCheckBox = box("Account Name and Number", 40, 541, 532);
  AutoInsertAmountCheckBox = box("Amount", 40, 573, 532);
  AutoInsertTaxesCheckBox = box("Taxes", 40, 605, 532);
  Line1 = make<pf::Line>(20, 175, 780, 175);
  Label2 = make<pf::Label>(kNote, 20, 78, 760, 85);
  Label2->setMultiline(true);
  Canvas1 = make<pf::Canvas>(20, 15, 84, 53);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  // The controls take their starting state in these Open handlers, so the constructor leaves the
  // list and the check boxes unfilled.
  CommentList->Open = [this] { CommentList_Open(); };
  CommentList->Change = [this] { CommentList_Change(); };
  FreezeCheckbox->Open = [this] { FreezeCheckbox_Open(); };
  SaveButton->Action = [this] { SaveButton_Action(); };
  DeleteButton->Open = [this] { DeleteButton_Open(); };
  DeleteButton->Action = [this] { DeleteButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  CancelButton->Open = [this] { CancelButton_Open(); };
  AutoInsertPaymentTypeCheckBox->Open = [this] { AutoInsertPaymentTypeCheckBox_Open(); };
  AutoInsertAccountCheckBox->Open = [this] { AutoInsertAccountCheckBox_Open(); };
  AutoInsertAmountCheckBox->Open = [this] { AutoInsertAmountCheckBox_Open(); };
  AutoInsertTaxesCheckBox->Open = [this] { AutoInsertTaxesCheckBox_Open(); };
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
}

void CustomizeCommentsWindow::CommentList_Open() {
  CommentList->deleteAllRows();
  const std::vector<std::string> comments = LQM::oldcommenttexts();
  for (std::size_t i = 0; i < comments.size(); ++i) {
    const int row = CommentList->addRow(comments[i]);
    // Row numbers shift as rows are removed, but the tag keeps the original place: after row 1 of
    // 0, 1, 2 is deleted, the tags left are 0 and 2. The texts must therefore come in the same
    // order as the entries of backupoldentries.
    CommentList->setCellTag(row, 0, std::to_string(i));
  }
  CommentList->setSelectionType(pf::ListBox::SelectionType::Multiple);
}

void CustomizeCommentsWindow::CommentList_Change() { DeleteButton->setEnabled(CommentList->selCount() > 0); }

// The backup is taken as the window opens and has to exist before the first deletion, since both
// keepListed and Cancel work from it.
void CustomizeCommentsWindow::CancelButton_Open() { backupoldentries = LQM::backupoldcomments(); }

// This and the four handlers below read the same switches that SaveButton_Action writes back.
void CustomizeCommentsWindow::FreezeCheckbox_Open() { FreezeCheckbox->setValue(LQM::autocommentswitches().freeze); }
void CustomizeCommentsWindow::AutoInsertPaymentTypeCheckBox_Open() {
  AutoInsertPaymentTypeCheckBox->setValue(LQM::autocommentswitches().payment);
}
void CustomizeCommentsWindow::AutoInsertAccountCheckBox_Open() {
  AutoInsertAccountCheckBox->setValue(LQM::autocommentswitches().account);
}
void CustomizeCommentsWindow::AutoInsertAmountCheckBox_Open() {
  AutoInsertAmountCheckBox->setValue(LQM::autocommentswitches().amount);
}
void CustomizeCommentsWindow::AutoInsertTaxesCheckBox_Open() {
  AutoInsertTaxesCheckBox->setValue(LQM::autocommentswitches().taxes);
}

void CustomizeCommentsWindow::DeleteButton_Open() { DeleteButton->setEnabled(false); }

void CustomizeCommentsWindow::DeleteButton_Action() {
  if (CommentList->selCount() == 0) {
    lq::host().beep();
    return;
  }
  // From the bottom up, so the rows not yet visited keep their numbers.
  for (int r = CommentList->listCount() - 1; r >= 0; --r)
    if (CommentList->selected(r)) CommentList->removeRow(r);
  // The document loses the deleted comments now, not at Save; until then Cancel can bring them
  // back from the backup.
  keepListed();
}

// Works from the backup rather than from what the document holds now, so it can be run any number
// of times with the same result. With four comments and rows 1 and 3 deleted, in one go or two,
// kept is 0 and 2. An emptied list passes an empty kept.
void CustomizeCommentsWindow::keepListed() {
  std::vector<std::int32_t> kept;
  for (int r = 0; r < CommentList->listCount(); ++r) kept.push_back(tagplace(CommentList->cellTag(r, 0)));
  LQM::keepoldcomments(backupoldentries, kept);
}

void CustomizeCommentsWindow::SaveButton_Action() {
  // The deletions are in the document already, but a failed save may have read it back from its
  // file: the list is what is saved.
  keepListed();
  // The values are matched by position: freeze, payment, account, amount, taxes. Two swapped check
  // boxes would still compile and store the wrong switches.
  LQM::storeautocommentswitches({FreezeCheckbox->value(), AutoInsertPaymentTypeCheckBox->value(),
                                 AutoInsertAccountCheckBox->value(), AutoInsertAmountCheckBox->value(),
                                 AutoInsertTaxesCheckBox->value()});
  // When the save does not go through, the window stays open with its list and backup intact, so
  // the user can press Save again or cancel.
  if (!LQM::saveDialogChange(changeHold_)) return;
  close();
}

void CustomizeCommentsWindow::CancelButton_Action() {
  // Needed because deletions reach the document before Save; closing alone would leave them in
  // place.
  LQM::restoreoldcomments(backupoldentries);
  close();
}

void CustomizeCommentsWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_cac());
  LQM::setblackcolor(g);
}
