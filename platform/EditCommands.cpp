/*
 * Runs an Edit command on the text widget with the keyboard focus, or tells whether it could run
 * now. Both requests take one path: the focused widget is described as an Editable, then a table
 * pairs the command's name with its condition and action. Nothing is kept between calls, so each
 * answer follows the current focus, selection and clipboard.
 */
#include "platform/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

#include "platform/QtSupport.h"
#include "platform/TextRules.h"

namespace pf::detail {

namespace {

bool clipboardHasText() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

// An editable combo box counts through its inner line edit; lineEdit() is nullptr for one that
// only offers a list, so no command applies there.
QLineEdit* focusedLineEdit() {
  QWidget* f = QApplication::focusWidget();
  if (auto* le = qobject_cast<QLineEdit*>(f)) return le;
  if (auto* cb = qobject_cast<QComboBox*>(f)) return cb->lineEdit();
  return nullptr;
}

// What a text widget offers the Edit commands: its state, and the actions.
struct Editable {
  // secret is set for a line edit whose echo mode is not Normal, such as a password: it refuses
  // cut and copy but still allows paste and clear.
  bool selection, readOnly, undoAvailable, empty, secret;
  std::function<void()> undo, cut, copy, paste, clear, selectAll;
};

bool command(const Editable& e, const std::string& n, bool run) {
  struct Command {
    const char* name;
    bool available;
    const std::function<void()>& action;
  };
  // The rows refer to the functions inside e without copying them, so the table must not outlive
  // e.
  const Command commands[] = {
      {"EditUndo", !e.readOnly && e.undoAvailable, e.undo}, {"EditCut", e.selection && !e.readOnly && !e.secret, e.cut},
      {"EditCopy", e.selection && !e.secret, e.copy},       {"EditPaste", !e.readOnly && clipboardHasText(), e.paste},
      {"EditClear", e.selection && !e.readOnly, e.clear},   {"EditSelectAll", !e.empty, e.selectAll},
  };
  for (const Command& c : commands)
    if (n == c.name) {
      // An unavailable command is not run and gives false, as an unknown name does.
      if (run && c.available) c.action();
      return c.available;
    }
  return false;
}

// A paste ends as the same keys typed would (TextRules.h).
void paste(QLineEdit* e) { detail::pasteAsKeys(e, QApplication::clipboard()->text()); }

// The actions capture the bare widget pointer, so an Editable must be used while the widget lives.
Editable editable(QLineEdit* e) {
  return {e->hasSelectedText(),
          e->isReadOnly(),
          e->isUndoAvailable(),
          e->text().isEmpty(),
          e->echoMode() != QLineEdit::Normal,
          [e] { e->undo(); },
          [e] { e->cut(); },
          [e] { e->copy(); },
          [e] { paste(e); },
          [e] { e->del(); },
          [e] { e->selectAll(); }};
}

// Plain and rich text areas offer the same commands under the same names.
template <class Edit>
Editable editable(Edit* e) {
  // textCursor() returns a copy, yet removing the selection through it edits the document itself.
  return {e->textCursor().hasSelection(),
          e->isReadOnly(),
          e->document()->isUndoAvailable(),
          e->document()->isEmpty(),
          false,
          [e] { e->undo(); },
          [e] { e->cut(); },
          [e] { e->copy(); },
          [e] { e->paste(); },
          [e] { e->textCursor().removeSelectedText(); },
          [e] { e->selectAll(); }};
}

bool command(const std::string& n, bool run) {
  if (QLineEdit* le = focusedLineEdit()) return command(editable(le), n, run);
  QWidget* f = QApplication::focusWidget();
  if (auto* te = qobject_cast<QTextEdit*>(f)) return command(editable(te), n, run);
  if (auto* pe = qobject_cast<QPlainTextEdit*>(f)) return command(editable(pe), n, run);
  return false;
}

}  // namespace

bool editCommandAvailable(const std::string& itemName) { return command(itemName, false); }

bool runEditCommand(const std::string& itemName) { return command(itemName, true); }

}  // namespace pf::detail
