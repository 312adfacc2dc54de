/*
 * Keeps the program's text in text_ and derives from it what the QLabel displays, so text() does
 * not return the doubled "&" of the display. A new text and a new named control both end in
 * showText(), which rebuilds the display from text_ and the current buddy. Alignment, wrapping and
 * font are held by the QLabel alone.
 */
#include "platform/Label.h"

#include <QApplication>
#include <QLabel>

#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/Window.h"

namespace pf {

namespace {
QLabel* label(const Control& c) { return static_cast<QLabel*>(c.widget()); }
}  // namespace

Label::Label(Window& window, const std::string& text, int left, int top, int width, int height)
    : Control(window, new QLabel(window.content())) {
  label(*this)->setTextFormat(Qt::PlainText);
  setAlignment(Align::Left);
  setText(text);
  setBounds(left, top, width, height);
}

std::string Label::text() const { return text_; }

void Label::setText(const std::string& text) {
  QString t = qs(text);
  // "\r\n" goes first: "a\r\nb" gets one break, where replacing "\r" first would leave two.
  text_ = ss(t.replace("\r\n", "\n").replace('\r', '\n'));
  showText();
  // Room for the new text; the controls it names read it.
  if (window().visible()) {
    detail::fitText(*this);
    detail::labelsChanged(window());
  }
}

void Label::setNamedControl(const Control* c) {
  QWidget* buddy = c ? c->widget() : nullptr;
  if (label(*this)->buddy() == buddy) return;
  label(*this)->setBuddy(buddy);
  // The doubling of "&" depends on the buddy, so this follows setBuddy().
  showText();
}

// A label that names a control reads "&" as the mark of a key, so an "&" of its text is doubled.
void Label::showText() {
  QString t = qs(text_);
  if (label(*this)->buddy()) t.replace('&', "&&");
  label(*this)->setText(t);
}

bool Label::multiline() const { return label(*this)->wordWrap(); }
void Label::setMultiline(bool on) { label(*this)->setWordWrap(on); }

Align Label::alignment() const { return fromQt(label(*this)->alignment()); }
void Label::setAlignment(Align a) { label(*this)->setAlignment(toQt(a, Qt::AlignTop)); }

void Label::setBold(bool on) {
  QFont f = label(*this)->font();
  f.setBold(on);
  label(*this)->setFont(f);
}

void Label::setTextSize(int pixels) {
  // 0 or less starts from the application's font; bold carries over from the label either way.
  QFont f = pixels > 0 ? label(*this)->font() : QApplication::font();
  if (pixels > 0) f.setPixelSize(pixels);
  f.setBold(label(*this)->font().bold());
  label(*this)->setFont(f);
}

}  // namespace pf
