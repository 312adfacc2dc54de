/*
 * Shows the program's options in a modal dialog and moves them between the controls and LQM::ps.
 * CreateControls gives each option control an Open handler that loads its own value, and
 * SaveButton_Action gathers all nine back into one PrefOptions, stores it, writes the file and
 * rebuilds the list of an open document. Closing by any route runs SaveButton_Close, which stores
 * the placement. Shift+F can arrive through the window or through a pop-up, and both lead to
 * openFontDialogFor, which closes this dialog and runs the font dialog.
 */
#include "prefs/PrefWindow.h"

#include <string>

#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/PrefsOptions.h"
#include "core/TextFormat.h"
#include "ledger/MonthlyWindow.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "prefs/PrefDangerWindow.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

const char* const kCancelTag =
    "Click the CANCEL button to exit this dialog without saving any changes to the Preferences.";
const char* const kSaveTag = "Click the SAVE button to save any changes to the Preferences and exit this dialog.";
const char* const kSkipTag =
    "This checkbox, if checked, instructs LeafQuill Pro to skip accounts that you haven't yet named when printing or "
    "saving Account Lists.";
const char* const kStartOnCommentTag =
    "When entering a new transaction, the first field in the dialog (Day) is highlighted. However, since the program "
    "often \"guesses\" correctly at what the Day field should show, you can place the cursor on the next field "
    "(Comment) when the dialog first appears. To do so, check this checkbox.";
const char* const kDayTag =
    "When you enter a new income or expense item, the Day field can either be blank, automatically filled in with "
    "today's date, or the date of the previously saved entry can be used. Use this popup menu to customize the "
    "behavior of the Day field.";
const char* const kSoundTag =
    "LeafQuill Pro includes a few sound effects that are associated with certain actions (such as deleting an entry, "
    "sorting, etc.) Use this checkbox to enable or disable the sound effects.";
const char* const kSortTag =
    "By default, newly entered transactions appear at the end of the Monthly List. Use this popup menu to "
    "automatically sort new or modified entries as desired.";
const char* const kCheckmarkDuplicateTag =
    "Normally, when you duplicate an item in a monthly list, the checkmark of the duplicated item is cleared. If you "
    "wish to have the duplicated item show the same checkmark status as the original item, this checkbox should be "
    "checked.";
const char* const kCheckmarkRecurTag =
    "Normally, when you recur an item in the monthly list, the checkmark of the recurred item(s) is cleared. If you "
    "wish to have the recurred item(s) show the same checkmark status as the original item, this checkbox should be "
    "checked.";
const char* const kOpenToLastSavedMonthTag =
    "Normally, a new or opened document will automatically be set to the month closest to the current date. Check "
    "this checkbox to open documents to the month in which a transaction was last modified.";

}  // namespace

PrefWindow::PrefWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Preferences Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setMaximumSize(32000, 32000);
  setResizable(false);
  CreateControls();
}

void PrefWindow::CreateControls() {
  // Makes a check box in the left column and ties it to its loader. The member pointer is captured
  // by value, because the handler runs long after this helper's parameter is gone.
  auto checkbox = [this](const std::string& caption, int top, int width, const char* tag, void (PrefWindow::*open)()) {
    auto* c = make<pf::CheckBox>(caption, 20, top, width, 20);
    c->setHelpTag(tag);
    c->Open = [this, open] { (this->*open)(); };
    return c;
  };
  // Makes a pop-up whose row numbers follow the order of items. Row 0 is selected at first, and
  // the Open handler then replaces it with the stored choice.
  auto popup = [this](int left, int top, int width, std::initializer_list<const char*> items,
                      void (PrefWindow::*open)()) {
    auto* p = make<pf::PopupMenu>(left, top, width, 20);
    for (const char* item : items) p->addRow(item);
    p->setListIndex(0);
    p->Open = [this, open] { (this->*open)(); };
    // A pop-up with the focus would take the letter to choose a row.
    p->KeyDown = [this](const std::string& key) { return openFontDialogFor(key); };
    return p;
  };

  CancelButton = make<pf::PushButton>("Cancel", 551, 349, 92, 20);
  CancelButton->setHelpTag(kCancelTag);
  CancelButton->Action = [this] { CancelButton_Action(); };
  SaveButton = make<pf::PushButton>("Save", 551, 317, 92, 20);
  SaveButton->setHelpTag(kSaveTag);
  SaveButton->Action = [this] { SaveButton_Action(); };
  // The button's own Close event serves as the hook for the dialog's closing; it is not tied to
  // the button being pressed.
  SaveButton->Close = [this] { SaveButton_Close(); };
  Canvas1 = make<pf::Canvas>(20, 14, 614, 64);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  SkipCheckBox = checkbox("Skip un-named accounts when printing/saving Accounts or Bottom Line lists", 157, 519,
                          kSkipTag, &PrefWindow::SkipCheckBox_Open);
  StartOnCommentCheckBox = checkbox("On item entry, start on the Comment field", 122, 469, kStartOnCommentTag,
                                    &PrefWindow::StartOnCommentCheckBox_Open);
  // The row number is the option's value, passed unchanged between dayItem and the list: 0 is
  // Blank, 1 is Set to Today, 2 is Same as Last Entry. Reordering the rows would change what each
  // number means to the user.
  DayPopupMenu = popup(321, 90, 177, {"Blank", "Set to Today", "Same as Last Entry"}, &PrefWindow::DayPopupMenu_Open);
  DayPopupMenu->setHelpTag(kDayTag);
  StaticText2 = make<pf::Label>("On new item entry, the Day field should be:", 20, 90, 289, 20);
  SoundCheckbox = checkbox("Sound Effects", 189, 469, kSoundTag, &PrefWindow::SoundCheckbox_Open);
  StaticText3 = make<pf::Label>("Sort New/Modified Items by...", 20, 222, 204, 20);
  // Rows run from 0 (None) to 6 (Transaction Type), and sortItem holds that number; Account
  // Number, for example, is 4.
  SortPopupMenu =
      popup(236, 221, 179, {"None", "Date", "Comment", "Payment Type", "Account Number", "Amount", "Transaction Type"},
            &PrefWindow::SortPopupMenu_Open);
  SortPopupMenu->setHelpTag(kSortTag);
  CheckmarkDuplicateCheckbox = checkbox("Include Checkmark when duplicating an entry", 253, 395, kCheckmarkDuplicateTag,
                                        &PrefWindow::CheckmarkDuplicateCheckbox_Open);
  CheckmarkRecurCheckbox = checkbox("Include Checkmark when recurring an entry", 285, 395, kCheckmarkRecurTag,
                                    &PrefWindow::CheckmarkRecurCheckbox_Open);
  Label1 = make<pf::Label>("Report Date Format:", 20, 317, 144, 20);
  // Row 0 is month first and row 1 is day first, matching dateItem.
  mmddPopupMenu = popup(176, 316, 116, {"MM/DD/YY", "DD/MM/YY"}, &PrefWindow::mmddPopupMenu_Open);
  OpenToLastSavedMonthCheckbox =
      checkbox("When applicable, open documents to the month most recently modified", 349, 510,
               kOpenToLastSavedMonthTag, &PrefWindow::OpenToLastSavedMonthCheckbox_Open);

  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);
}

// ---- Loading the options ----

void PrefWindow::SkipCheckBox_Open() { SkipCheckBox->setValue(LQM::prefOptionsOf(LQM::ps).skipUnnamed); }
// Like the other loaders here, this one reads the options afresh from LQM::ps and sets only its
// own control, so the order in which the Open events arrive does not matter.
void PrefWindow::StartOnCommentCheckBox_Open() {
  StartOnCommentCheckBox->setValue(LQM::prefOptionsOf(LQM::ps).startOnComment);
}
// The stored item is used directly as a row number, so it has to agree with the order of the rows
// given in CreateControls.
void PrefWindow::DayPopupMenu_Open() { DayPopupMenu->setListIndex(LQM::prefOptionsOf(LQM::ps).dayItem); }
void PrefWindow::SoundCheckbox_Open() { SoundCheckbox->setValue(LQM::prefOptionsOf(LQM::ps).sound); }
void PrefWindow::SortPopupMenu_Open() { SortPopupMenu->setListIndex(LQM::prefOptionsOf(LQM::ps).sortItem); }
void PrefWindow::CheckmarkDuplicateCheckbox_Open() {
  CheckmarkDuplicateCheckbox->setValue(LQM::prefOptionsOf(LQM::ps).checkmarkDuplicate);
}
void PrefWindow::CheckmarkRecurCheckbox_Open() {
  CheckmarkRecurCheckbox->setValue(LQM::prefOptionsOf(LQM::ps).checkmarkRecur);
}
void PrefWindow::mmddPopupMenu_Open() { mmddPopupMenu->setListIndex(LQM::prefOptionsOf(LQM::ps).dateItem); }
void PrefWindow::OpenToLastSavedMonthCheckbox_Open() {
  OpenToLastSavedMonthCheckbox->setValue(LQM::prefOptionsOf(LQM::ps).openToLastSavedMonth);
}

// ---- Buttons and keys ----

void PrefWindow::SaveButton_Action() {
  // Every option is read from its control, since the whole set is stored at once. A new option
  // needs a line here as well as a loader; without the line, storePrefOptions would receive the
  // default member value and not the user's choice.
  LQM::PrefOptions o;
  o.skipUnnamed = SkipCheckBox->value();
  o.dayItem = DayPopupMenu->listIndex();
  o.startOnComment = StartOnCommentCheckBox->value();
  o.sound = SoundCheckbox->value();
  o.sortItem = SortPopupMenu->listIndex();
  o.checkmarkDuplicate = CheckmarkDuplicateCheckbox->value();
  o.checkmarkRecur = CheckmarkRecurCheckbox->value();
  o.openToLastSavedMonth = OpenToLastSavedMonthCheckbox->value();
  o.dateItem = mmddPopupMenu->listIndex();
  LQM::storePrefOptions(LQM::ps, o);
  // A failed write is told, naming the file and why; the options stay in force and reach the file
  // with its next write.
  LQM::savePrefsOrSayWhy();
  // Comes after the store, so that the rebuilt list can follow the new options, such as the sort
  // order. Without an open document there is no list to rebuild.
  if (LQM::docflag == 1) LQM::generatethelist(-1);
  close();
}

// The controls are the only place that holds the edits, so closing is enough to drop them; only
// the placement is kept, through SaveButton_Close.
void PrefWindow::CancelButton_Action() { close(); }

// Updates LQM::ps without writing the file. On Save the file is written before close() is called,
// so the new placement goes out with a later write.
void PrefWindow::SaveButton_Close() { LQM::ps.setPlacement(lq::PrefWindow::PrefWindow, LQM::placementof(*this)); }

bool PrefWindow::Event_KeyDown(const std::string& key) {
  // The result is dropped on purpose: the key is reported as unhandled even when it opened the
  // font dialog. The pop-ups' KeyDown handlers, by contrast, pass the result on, so Shift+F does
  // not also choose a row there.
  openFontDialogFor(key);
  return false;
}

bool PrefWindow::openFontDialogFor(const std::string& key) {
  // Both f and F match, but Shift must be down as well. A plain f gives false, which leaves a
  // pop-up free to use the letter for choosing a row.
  if (lq::CompareNoCase(key, "F") != 0 || !pf::shiftKey()) return false;
  // The dialog is deleted only once this key's handler has returned, so it may go on after closing.
  close();
  // Called after close(), so the two dialogs do not stay up together. This call returns when the
  // font dialog has closed, and nothing after it touches a member of this window.
  PrefDangerWindow::Instance()->showModal();
  return true;
}

void PrefWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, lqppreferenceswindow());
  // Leaves the drawing colour black once the picture is drawn, whatever was set before.
  LQM::setblackcolor(g);
}

namespace LQM {

// Reads the placement under the same key that SaveButton_Close stores it, so the dialog reopens
// where it was last closed.
void showPrefWindow() { showmodalatplacement(*PrefWindow::Instance(), lq::PrefWindow::PrefWindow); }

}  // namespace LQM
