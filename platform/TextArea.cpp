/*
 * Puts a multi-line editor behind Control's interface; the Qt widget itself holds the text, the
 * read-only state and the scroll position. Text from the program has its line ends made "\n"
 * before it goes in, and the editor's own change signal fires TextChange, so typing and program
 * changes are reported by one path.
 */
#include "platform/TextArea.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/QtSupport.h"
#include "platform/Window.h"

namespace pf {

namespace {
QPlainTextEdit* area(const Control& c) { return static_cast<QPlainTextEdit*>(c.widget()); }
QString lines(const std::string& text) {
  QString t = qs(text);
  // The pair goes first: replacing '\r' first would turn "a\r\nb" into "a\n\nb", with an empty
  // line.
  return t.replace("\r\n", "\n").replace('\r', '\n');
}
}  // namespace

TextArea::TextArea(Window& window, int left, int top, int width, int height)
    : Control(window, new QPlainTextEdit(window.content())) {
  area(*this)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area(*this)->setTabChangesFocus(true);
  setBounds(left, top, width, height);
  QObject::connect(area(*this), &QPlainTextEdit::textChanged, [this] { fire(TextChange); });
}

std::string TextArea::text() const { return ss(area(*this)->toPlainText()); }

void TextArea::setText(const std::string& text) { area(*this)->setPlainText(lines(text)); }

void TextArea::appendText(const std::string& text) {
  // A cursor of its own inserts at the end wherever the user's insertion point is, and adds no
  // line break before the text.
  QTextCursor c(area(*this)->document());
  c.movePosition(QTextCursor::End);
  c.insertText(lines(text));
}

bool TextArea::readOnly() const { return area(*this)->isReadOnly(); }
void TextArea::setReadOnly(bool on) { area(*this)->setReadOnly(on); }

void TextArea::scrollToTop() {
  QPlainTextEdit* a = area(*this);
  a->moveCursor(QTextCursor::Start);
  a->verticalScrollBar()->setValue(0);
}

int TextArea::scrollPosition() const { return area(*this)->verticalScrollBar()->value(); }

}  // namespace pf
