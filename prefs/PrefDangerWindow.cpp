/*
 * Lets the user edit the fixed-width font and nine font sizes, and holds the edits in the controls
 * until Save. Event_Open loads the stored values, and RestoreButton_Action puts the defaults in
 * the same controls. SaveButton_Action checks all sizes first, then stores, writes the file,
 * refreshes the open lists and closes. The nine sizes travel as a row-ordered array of texts, so
 * the captions, the tops, sizeFields and the texts must all keep one order.
 */
#include "prefs/PrefDangerWindow.h"

#include <cstddef>

#include "core/Host.h"
#include "core/LQM.h"
#include "core/PrefsFonts.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "ledger/MonthlyWindow.h"
#include "platform/System.h"
#include "reports/ReportsWindow.h"
#include "ui/WindowControls.h"

namespace {

const char* const kWarning1 =
    "WARNING! WARNING! This dialog allows you to adjust the font and font sizes associated with various parts of "
    "LeafQuill Pro. This can be somewhat dangerous, as you'll see. Do be careful!";
const char* const kWarning2 =
    "In LeafQuill Pro, many lists, reports and parts of invoices require Fixed Width (monospaced) fonts. LeafQuill "
    "Pro uses the Courier font as its preferred Fixed Width Font. Also, font sizes were purposely chosen to allow "
    "required information to fit on a printed or displayed page. Please use extreme care if modifying these "
    "settings.";
const char* const kRestartMessage =
    "In order for these changes to take effect, you must re-start LeafQuill Pro. Please quit LeafQuill Pro now and "
    "re-start it.";

// Two characters still admit a number such as 99, so the range check is left to Save.
constexpr int kSizeChars = 2;
constexpr const char* kSizeMask = "##";
// Tops of the size rows' labels and fields.
constexpr int kLabelTops[LQM::kListFontSizes] = {182, 214, 246, 278, 310, 342, 374, 406, 442};
// Each field sits 1 to 5 above its label's top, by a different amount from row to row, so the tops
// are listed and not computed.
constexpr int kFieldTops[LQM::kListFontSizes] = {181, 212, 245, 275, 308, 340, 372, 403, 437};

// The lists on screen take the new font and sizes now; the print-outs read them each time they print.
void refreshListFonts() {
  // Only windows that already exist are touched; none is created for this. The sizes come from
  // LQM::ps, so this must run after the new ones are stored there.
  if (auto* m = pf::existing<MonthlyWindow>()) LQM::setFixedWidthFont(*m->MonthlyList, LQM::ps.MonthlyListFontSize());
  if (auto* r = pf::existing<ReportsWindow>()) LQM::setFixedWidthFont(*r->ReportList, LQM::ps.ReportsListFontSize());
}

}  // namespace

PrefDangerWindow::PrefDangerWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Dangerous Font Preferences Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setMaximumSize(32000, 32000);
  setResizable(false);
  CreateControls();
}

void PrefDangerWindow::CreateControls() {
  const std::string eol(lq::EndOfLine());
  StaticText1 = make<pf::Label>(kWarning1 + eol + eol + kWarning2, 20, 14, 619, 123);
  StaticText1->setMultiline(true);
  StaticText17 = make<pf::Label>("Choose Fixed-Width Font Only:", 20, 149, 262, 20);

  // Pointers to the members themselves, so that the loop can set them. Entry i of both arrays
  // belongs to caption i and to the tops at i; index 2, for example, is StaticText7 with
  // ALDsizeTextField, at 246 and 245.
  pf::Label** labels[] = {&StaticText5,  &StaticText6,  &StaticText7,  &StaticText8, &StaticText9,
                          &StaticText10, &StaticText11, &StaticText12, &StaticText16};
  pf::TextField** fields[] = {&MLDsizeTextField, &MLPsizeTextField, &ALDsizeTextField,
                              &ALPsizeTextField, &BLDsizeTextField, &BLPsizeTextField,
                              &RLDsizeTextField, &RLPsizeTextField, &IDPsizeTextField};
  for (int i = 0; i < LQM::kListFontSizes; ++i) {
    const auto at = static_cast<std::size_t>(i);
    *labels[at] = make<pf::Label>(LQM::kFontSizeCaptions[at], 20, kLabelTops[at], 262, 20);
    auto* f = make<pf::TextField>(294, kFieldTops[at], 56, 22);
    f->setLimitText(kSizeChars);
    f->setMask(kSizeMask);
    *fields[at] = f;
  }

  FontPopupMenu = make<pf::PopupMenu>(294, 148, 195, 20);
  // Choosing a row replaces the pending font, so the note about it goes. An index of -1 means no
  // choice was made and leaves the note as it is.
  FontPopupMenu->Change = [this] {
    if (FontPopupMenu->listIndex() >= 0) ProportionalFontNote->setVisible(false);
  };
  // Beside the size fields, in the room their rows leave free.
  ProportionalFontNote = make<pf::Label>("", 370, 181, 269, 130);
  ProportionalFontNote->setMultiline(true);
  ProportionalFontNote->setVisible(false);

  SaveButton = make<pf::PushButton>("Save", 537, 474, 102, 20);
  SaveButton->setHelpTag("Click the SAVE button to save any changes to the Preferences and exit this dialog.");
  SaveButton->Action = [this] { SaveButton_Action(); };
  RestoreButton = make<pf::PushButton>("Restore Default Font Settings", 294, 506, 231, 20);
  RestoreButton->Action = [this] { RestoreButton_Action(); };
  CancelButton = make<pf::PushButton>("Cancel", 537, 506, 102, 20);
  CancelButton->setHelpTag(
      "Click the CANCEL button to exit this dialog without saving any changes to the Preferences.");
  CancelButton->Action = [this] { CancelButton_Action(); };

  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);
}

// The order must match the fields array in CreateControls, because texts are copied to and from
// these fields by index. The pointers are null until CreateControls has run.
std::vector<pf::TextField*> PrefDangerWindow::sizeFields() const {
  return {MLDsizeTextField, MLPsizeTextField, ALDsizeTextField, ALPsizeTextField, BLDsizeTextField,
          BLPsizeTextField, RLDsizeTextField, RLPsizeTextField, IDPsizeTextField};
}

void PrefDangerWindow::fillFonts(const std::string& name) {
  // The names are kept as well as shown, because Save turns the selected row back into a name
  // through fontRows. Both must therefore be refilled together.
  fontRows = LQM::choosableFonts(pf::installedFonts(), pf::fixedPitchFont);
  FontPopupMenu->deleteAllRows();
  FontPopupMenu->addRows(fontRows);
  FontPopupMenu->setListIndex(LQM::fontRowFor(fontRows, name));
  pendingFont = name;
  // An empty name means no stored font to warn about. The note is set after the row is selected,
  // so a Change event raised by that selection could not leave it hidden.
  const bool proportional = !name.empty() && !pf::fixedPitchFont(name);
  ProportionalFontNote->setText(proportional ? LQM::proportionalFontNote(name) : "");
  ProportionalFontNote->setVisible(proportional);
}

void PrefDangerWindow::Event_Open() {
  fillFonts(LQM::domydef(LQM::ps.FixedWidthFontName()));
  // Shown as stored, even a size the field's mask would not let the user type; Save refuses it.
  const LQM::FontSizeTexts texts = LQM::fontSizeTexts(LQM::ps);
  const auto fields = sizeFields();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(texts[i]);
}

void PrefDangerWindow::SaveButton_Action() {
  const auto fields = sizeFields();
  LQM::FontSizeTexts texts;
  for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->text();
  // The index of the first refused text, or -1 when all pass; it picks the field at the same
  // place. Returning here, before anything is stored, keeps a save from taking effect in part: one
  // bad size holds back the font and the other eight.
  const int bad = LQM::firstBadFontSize(texts);
  if (bad != -1) {
    lq::host().beep();
    pf::TextField* f = fields[static_cast<std::size_t>(bad)];
    f->selectAll();
    f->setFocus();
    return;
  }
  const int row = FontPopupMenu->listIndex();
  // With no row selected the pending name is stored again, so saving new sizes does not replace a
  // proportional font the user left alone. The row is tested as an int before the cast, since -1
  // would become a huge index.
  const std::string font =
      row >= 0 && row < static_cast<int>(fontRows.size()) ? fontRows[static_cast<std::size_t>(row)] : pendingFont;
  LQM::storeFontPrefs(LQM::ps, font, texts);
  // A failed write is told, naming the file and why; the settings stay in force and reach the file
  // with its next write, so a restart now would lose them.
  const bool saved = LQM::savePrefsOrSayWhy();
  // Runs even when the write failed, because the new settings are already in force in LQM::ps.
  refreshListFonts();
  if (saved) lq::host().messageBox(kRestartMessage);
  close();
}

// Changes the controls only: the defaults take effect through Save, and Cancel still drops them.
// Calling fillFonts also resets the pending font and the note, which would otherwise still speak
// of the old font.
void PrefDangerWindow::RestoreButton_Action() {
  const auto fields = sizeFields();
  const LQM::FontSizeTexts texts = LQM::defaultFontSizeTexts();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(texts[i]);
  fillFonts(LQM::kDefaultFixedWidthFont);
}

void PrefDangerWindow::CancelButton_Action() { close(); }
