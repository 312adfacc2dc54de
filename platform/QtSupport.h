#pragma once
// Helpers shared by the layer's Qt code: string conversion, the key text handed to KeyDown events,
// and the link from a Qt widget back to the control that owns it. Internal to platform/.
#include <QColor>
#include <QString>
#include <Qt>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Host.h"
#include "platform/Align.h"

class QComboBox;
class QFileDialog;
class QKeyEvent;
class QMessageBox;
class QWidget;

namespace lq {
struct FileType;
}

namespace pf {

class Control;

// A pen colour 0x00RRGGBB as an opaque QColor.
QColor colorFromRgb(std::uint32_t rgb);

// Text as it is shown. A byte that is no part of valid UTF-8 (a file's name may hold one: the file
// system names files in bytes) shows as "\xE9", so the name stays readable and told apart from
// others, where decoding would show a replacement character.
QString qs(const std::string& s);
inline std::string ss(const QString& s) { return s.toStdString(); }

// The key of a key event as text, with the classic codes for keys that type nothing: Return 13,
// Enter 3, Tab 9, Backspace 8, forward Delete 127, Escape 27, Left 28, Right 29, Up 30, Down 31,
// Home 1, End 4, Page Up 11, Page Down 12. Empty for a bare modifier key. With Command (Ctrl) held
// the key is a shortcut, never text: the key's own character, and on the main keyboard's digit row
// the character of its place (digitRowPlace), so Ctrl+1 reads "1" on every layout.
std::string keyText(const QKeyEvent& e);
// Shift-Tab arrives as Qt::Key_Backtab; both are Tab (9) here, with Shift in the key state.

// A key of the main keyboard's top row, from the "1" key to the "=" key, read by its place there:
// '1' .. '9', '0', '-' or '=', as a US keyboard prints them. 0 where the layout types a digit on the
// key anyway (Shift on a French keyboard), for every other key, and for an event that carries no
// native key code (the offscreen platform, a key the program made).
char digitRowPlace(const QKeyEvent& e);

// The menu shortcuts a key press with Command held may stand for, in the order to try them, in the
// menu notation ("Cmd+1", "Cmd+Control+Shift+="): the key by its place on the digit row where the
// layout types no digit there (digitRowPlace), then the key as the layout types it, then, where
// Shift typed that symbol (not a letter), the symbol without Shift: Ctrl+Shift+0 is Ctrl+= on a
// German keyboard, Ctrl+Shift+1 is Ctrl+1 on a French one. Empty for a bare modifier key.
std::vector<std::string> shortcutNotations(const QKeyEvent& e);

// A caption naming the Mac's modifier keys names this platform's instead, as the menus do:
// "Tax#1 (\u23181)" shows "Tax#1 (Ctrl+1)", Option (\u2325) shows Alt+.
QString withThisPlatformsKeys(const std::string& caption);

// Text alignment both ways; vertically centred or at the top as `vertical` says.
Qt::Alignment toQt(Align a, Qt::Alignment vertical);
Align fromQt(Qt::Alignment a);

// The text of a combo box row; empty outside the rows.
std::string rowText(const QComboBox* c, int index);
// Makes a chooser's drop-down list at least as wide as its widest row, scroll bar included; a
// chooser calls it as its list opens.
void fitDropDownToRows(QComboBox* c);
// The selected row as a closed pop-up menu shows it beside its arrow: whole, or cut short with "…"
// at the end where it is wider than the room there.
QString shownRow(const QComboBox& c);

namespace detail {
// The system's message box as msgBox (OK) or askYesNoCancel (Yes, No, Cancel) shows it, not yet
// shown.
std::unique_ptr<QMessageBox> newMessageBox(const std::string& text, bool question,
                                           lq::Host::Answer onReturn = lq::Host::Answer::Yes);
// The choosers as chooseOpenFile and chooseSaveFile show them, not yet shown.
std::unique_ptr<QFileDialog> newOpenChooser(const std::string& title, const lq::FileType& type,
                                            const std::string& prompt);
std::unique_ptr<QFileDialog> newSaveChooser(const std::string& title, const std::string& prompt,
                                            const std::string& suggestedName, const lq::FileType& type);
// The control behind a widget, or nullptr once the control is gone.
Control* controlOf(const QWidget* w);
void setControlOf(QWidget* w, Control* c);
}  // namespace detail

}  // namespace pf
