#pragma once
// What a user gives a text field, as the tables of the typing tests write it: keys typed, text
// pasted through Cmd+V, text an input method commits, or the keypad's decimal key.
#include <string>
#include <utility>

#include "platform/Control.h"
#include "platform/TestMode.h"
#include "platform/TextField.h"

namespace lqtest {

struct Input {
  enum Kind { Type, Paste, Compose, KeypadDecimal, Key, Select };
  Kind how;
  std::string text;
  int start = 0, length = 0;  // Select
};

inline Input typed(std::string t) { return {Input::Type, std::move(t)}; }
inline Input pasted(std::string t) { return {Input::Paste, std::move(t)}; }
inline Input composed(std::string t) { return {Input::Compose, std::move(t)}; }
// The keypad's decimal key (Qt's period key with the keypad modifier) typing what the keyboard
// layout gives for it: "," on a German one.
inline Input keypadDecimal(std::string t) { return {Input::KeypadDecimal, std::move(t)}; }

// A key pressed as pf::test::pressKey names it: "Backspace", "Delete", "Left".
inline Input key(std::string name) { return {Input::Key, std::move(name)}; }
// The characters from start on selected in a text field, as a drag of the mouse selects them.
inline Input selected(int start, int length) { return {Input::Select, {}, start, length}; }

// Gives the input to the control, which has the focus.
inline void give(pf::Control& c, const Input& in) {
  switch (in.how) {
    case Input::Type: pf::test::typeText(c, in.text); break;
    case Input::Paste:
      pf::test::setClipboardText(in.text);
      pf::test::pressKey(c, "Cmd+V");
      break;
    case Input::Compose: pf::test::composeText(c, in.text); break;
    case Input::KeypadDecimal: pf::test::pressKeypadKey(c, ".", in.text); break;
    case Input::Key: pf::test::pressKey(c, in.text); break;
    case Input::Select: {
      auto& field = dynamic_cast<pf::TextField&>(c);
      field.setSelStart(in.start);
      field.setSelLength(in.length);
      break;
    }
  }
}

}  // namespace lqtest
