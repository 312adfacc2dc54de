#pragma once
// What a user gives a text field, as the tables of the typing tests write it: keys typed, text
// pasted through Cmd+V, text an input method commits, or the keypad's decimal key.
#include <string>
#include <utility>

#include "platform/Control.h"
#include "platform/TestMode.h"

namespace lqtest {

struct Input {
  enum Kind { Type, Paste, Compose, KeypadDecimal };
  Kind how;
  std::string text;
};

inline Input typed(std::string t) { return {Input::Type, std::move(t)}; }
inline Input pasted(std::string t) { return {Input::Paste, std::move(t)}; }
inline Input composed(std::string t) { return {Input::Compose, std::move(t)}; }
// The keypad's decimal key (Qt's period key with the keypad modifier) typing what the keyboard
// layout gives for it: "," on a German one.
inline Input keypadDecimal(std::string t) { return {Input::KeypadDecimal, std::move(t)}; }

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
  }
}

}  // namespace lqtest
