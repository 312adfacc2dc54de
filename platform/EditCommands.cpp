#include "platform/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pf::detail {

namespace {

bool clipboardHasText() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

QLineEdit* focusedLineEdit() {
  QWidget* f = QApplication::focusWidget();
  if (auto* le = qobject_cast<QLineEdit*>(f)) return le;
  if (auto* cb = qobject_cast<QComboBox*>(f)) return cb->lineEdit();
  return nullptr;
}

// Plain and rich text areas offer the same commands under the same names.
template <class Edit>
bool textEditCommand(Edit* e, const std::string& n, bool run) {
  bool sel = e->textCursor().hasSelection(), ro = e->isReadOnly();
  if (n == "EditUndo") {
    if (!run) return !ro && e->document()->isUndoAvailable();
    e->undo();
  } else if (n == "EditCut") {
    if (!run) return sel && !ro;
    e->cut();
  } else if (n == "EditCopy") {
    if (!run) return sel;
    e->copy();
  } else if (n == "EditPaste") {
    if (!run) return !ro && clipboardHasText();
    e->paste();
  } else if (n == "EditClear") {
    if (!run) return sel && !ro;
    e->textCursor().removeSelectedText();
  } else if (n == "EditSelectAll") {
    if (!run) return !e->document()->isEmpty();
    e->selectAll();
  } else {
    return false;
  }
  return true;
}

bool lineEditCommand(QLineEdit* e, const std::string& n, bool run) {
  bool sel = e->hasSelectedText(), ro = e->isReadOnly();
  bool secret = e->echoMode() != QLineEdit::Normal;
  if (n == "EditUndo") {
    if (!run) return !ro && e->isUndoAvailable();
    e->undo();
  } else if (n == "EditCut") {
    if (!run) return sel && !ro && !secret;
    e->cut();
  } else if (n == "EditCopy") {
    if (!run) return sel && !secret;
    e->copy();
  } else if (n == "EditPaste") {
    if (!run) return !ro && clipboardHasText();
    e->paste();
  } else if (n == "EditClear") {
    if (!run) return sel && !ro;
    e->del();
  } else if (n == "EditSelectAll") {
    if (!run) return !e->text().isEmpty();
    e->selectAll();
  } else {
    return false;
  }
  return true;
}

bool command(const std::string& n, bool run) {
  if (QLineEdit* le = focusedLineEdit()) return lineEditCommand(le, n, run);
  QWidget* f = QApplication::focusWidget();
  if (auto* te = qobject_cast<QTextEdit*>(f)) return textEditCommand(te, n, run);
  if (auto* pe = qobject_cast<QPlainTextEdit*>(f)) return textEditCommand(pe, n, run);
  return false;
}

}  // namespace

bool editCommandAvailable(const std::string& itemName) { return command(itemName, false); }

bool runEditCommand(const std::string& itemName) {
  if (!command(itemName, false)) return false;
  return command(itemName, true);
}

}  // namespace pf::detail
