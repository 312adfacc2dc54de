#include "platform/ComboBox.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include "platform/QtSupport.h"
#include "platform/TextRules.h"
#include "platform/Window.h"

namespace pf {

namespace {

QComboBox* combo(const Control& c) { return static_cast<QComboBox*>(c.widget()); }

// Its rows are the user's own texts, of any length: the field scrolls as a text field does, while
// the list shows each row whole.
class Field : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    fitDropDownToRows(this);
    QComboBox::showPopup();
  }
};

}  // namespace

ComboBox::ComboBox(Window& window, int left, int top, int width, int height)
    : Control(window, new Field(window.content())) {
  QComboBox* c = combo(*this);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCurrentIndex(-1);
  setAutoComplete(true);
  // Leaving the field or pressing Return makes Qt choose the row its completer matches, in the
  // row's own spelling ("Visa" became "VISA" without a key typed). Completion is for what the user
  // types; text merely passed through stays as it is.
  QObject::disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
  QObject::disconnect(c->lineEdit(), &QLineEdit::returnPressed, c, nullptr);
  setBounds(left, top, width, height);
  QObject::connect(c, &QComboBox::editTextChanged, [this] {
    if (!quiet_) fire(TextChanged);
  });
  QObject::connect(c, &QComboBox::currentIndexChanged, [this] {
    if (!quiet_) fire(Change);
  });
}

std::string ComboBox::text() const { return ss(combo(*this)->currentText()); }
void ComboBox::setText(const std::string& text) {
  QComboBox* c = combo(*this);
  detail::setProgramText(c->lineEdit(), [&] { c->setEditText(qs(text)); });
}
void ComboBox::selectAll() { combo(*this)->lineEdit()->selectAll(); }

int ComboBox::selStart() const {
  QLineEdit* e = combo(*this)->lineEdit();
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int ComboBox::selLength() const { return combo(*this)->lineEdit()->selectionLength(); }

void ComboBox::addRow(const std::string& text) {
  QComboBox* c = combo(*this);
  QString keep = c->currentText();
  int index = c->currentIndex();
  quiet_ = true;
  c->addItem(qs(text));
  // Qt chooses the first row added to an empty box; the text stays as it was.
  if (index < 0) {
    c->setCurrentIndex(-1);
    c->setEditText(keep);
  }
  quiet_ = false;
}

void ComboBox::addRows(const std::vector<std::string>& texts) {
  for (const auto& t : texts) addRow(t);
}

void ComboBox::deleteAllRows() {
  QComboBox* c = combo(*this);
  QString keep = c->currentText();
  quiet_ = true;
  c->clear();
  c->setEditText(keep);
  quiet_ = false;
}

int ComboBox::listCount() const { return combo(*this)->count(); }

std::string ComboBox::list(int index) const { return rowText(combo(*this), index); }

int ComboBox::listIndex() const { return combo(*this)->currentIndex(); }

void ComboBox::setListIndex(int index) {
  QComboBox* c = combo(*this);
  if (index >= 0 && index < c->count()) {
    c->setCurrentIndex(index);
  } else {
    QString keep = c->currentText();
    c->setCurrentIndex(-1);
    quiet_ = true;
    c->setEditText(keep);
    quiet_ = false;
  }
}

void ComboBox::setAutoComplete(bool on) {
  autoComplete_ = on;
  QComboBox* c = combo(*this);
  if (!on) {
    c->setCompleter(nullptr);
    return;
  }
  auto* comp = new QCompleter(c->model(), c);
  comp->setCompletionMode(QCompleter::InlineCompletion);
  comp->setCaseSensitivity(Qt::CaseInsensitive);
  c->setCompleter(comp);
}

void ComboBox::setRecordText(bool on) {
  recordText_ = on;
  detail::TextRules rules;
  rules.recordText = on;
  detail::applyTextRules(combo(*this)->lineEdit(), rules);
}

}  // namespace pf
