// Ctrl with a key of the top row is the shortcut of that key's place whatever the keyboard layout
// types there: the keys come as the X server reports them under the French (AZERTY), German
// (QWERTZ), Dvorak and US layouts, each with its symbol and its native key code.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/MenuItem.h"
#include "platform/System.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

// X keycodes of the keys the table presses: the top row from the "1" key, and the keys where
// Dvorak and German layouts put "-" and "=".
constexpr unsigned kDigitRow = 10;  // the "1" key; the "=" key is 21
constexpr unsigned kAB01 = 52, kAB10 = 61, kAC11 = 48, kAD12 = 35;

struct Bar : pf::MenuBar {
  Bar() {
    auto* util = append("UtilityMenu", "Utility");
    util->append("SortByDateItem", "Date", "Cmd+Control+1");
    // A shortcut that takes Shift keeps it: Ctrl+Shift with the "2" key on every layout.
    util->append("ShiftTwoItem", "Shift two", "Cmd+Shift+2");
    util->append("LetterItem", "Letter", "Cmd+Z");
    util->append("LeftItem", "Left", "Cmd+Left");
    auto* month = append("MonthMenu", "Month");
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
    for (int i = 0; i < 12; ++i) month->append("Month" + std::to_string(i + 1), "M", std::string("Cmd+") + keys[i]);
  }
};

class LayoutShortcutsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    app.setMenuBar(&bar);
    std::vector<std::string> names = {"SortByDateItem", "ShiftTwoItem", "LetterItem", "LeftItem"};
    for (int i = 1; i <= 12; ++i) names.push_back("Month" + std::to_string(i));
    for (const std::string& name : names)
      app.addMenuHandler(name, [this, name] {
        ran.push_back(name);
        shiftHeld.push_back(pf::shiftKey());
        return true;
      });
    window = new pf::Window;
    window->setBounds(40, 40, 400, 300);
    field = window->make<pf::TextField>(10, 10, 200, 22);
    field->KeyDown = [this](const std::string& key) {
      keysSeen.push_back(key);
      return false;
    };
    window->show();
    pf::test::activate(*window);
    field->setFocus();
  }

  // The one command the key ran, "" for none.
  std::string press(const std::string& key, unsigned keycode) {
    ran.clear();
    pf::test::pressLayoutKey(*window, key, keycode);
    EXPECT_LE(ran.size(), 1u);
    return ran.empty() ? std::string() : ran.front();
  }

  Bar bar;
  pf::Application app;
  pf::Window* window = nullptr;
  pf::TextField* field = nullptr;
  std::vector<std::string> ran, keysSeen;
  std::vector<bool> shiftHeld;
};

std::string month(int n) { return "Month" + std::to_string(n); }

TEST_F(LayoutShortcutsTest, CtrlWithATopRowKeyIsTheShortcutOfItsPlaceOnEveryLayout) {
  using Row = std::array<const char*, 12>;
  const struct {
    const char* layout;
    Row plain, shifted;  // what the layout types on the twelve keys, without and with Shift
    Row withShift;       // the command Ctrl+Shift with each key runs, "" for none
  } layouts[] = {
      {"us",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="},
       {"!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "_", "+"},
       {"", "ShiftTwoItem", "", "", "", "", "", "", "", "", "", ""}},
      // The digits need Shift, so Ctrl+Shift with the key is Ctrl+digit too.
      {"fr",
       {"&", "\u00e9", "\"", "'", "(", "-", "\u00e8", "_", "\u00e7", "\u00e0", ")", "="},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "\u00b0", "+"},
       {"Month1", "ShiftTwoItem", "Month3", "Month4", "Month5", "Month6", "Month7", "Month8", "Month9", "Month10", "",
        ""}},
      // "=" needs Shift with the "0" key: that is Ctrl+= (the key's own place is "0" without Shift).
      {"de",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "\u00df", "\u00b4"},
       {"!", "\"", "\u00a7", "$", "%", "&", "/", "(", ")", "=", "?", "`"},
       {"", "ShiftTwoItem", "", "", "", "", "", "", "", "Month12", "", ""}},
      {"dvorak",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "[", "]"},
       {"!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "{", "}"},
       {"", "ShiftTwoItem", "", "", "", "", "", "", "", "", "", ""}},
  };
  for (const auto& l : layouts) {
    for (unsigned i = 0; i < 12; ++i) {
      SCOPED_TRACE(std::string(l.layout) + " key " + std::to_string(i + 1) + " typing " + l.plain[i] + " or " +
                   l.shifted[i]);
      EXPECT_EQ(press(std::string("Cmd+") + l.plain[i], kDigitRow + i), month(static_cast<int>(i) + 1));
      EXPECT_EQ(press(std::string("Cmd+Shift+") + l.shifted[i], kDigitRow + i), l.withShift[i]);
    }
  }
  EXPECT_EQ(field->text(), "") << "no shortcut reached the field";
}

TEST_F(LayoutShortcutsTest, ASymbolALayoutMovesOffTheTopRowStillMeansItsShortcut) {
  const struct {
    const char* what;
    std::string key;
    unsigned keycode;
    std::string command;
  } cases[] = {
      {"de: the minus key beside the full stop", "Cmd+-", kAB10, "Month11"},
      {"dvorak: minus where US has the quote", "Cmd+-", kAC11, "Month11"},
      {"dvorak: equals where US has the right bracket", "Cmd+=", kAD12, "Month12"},
      {"fr: Ctrl+Alt with the 1 key", "Cmd+Control+&", kDigitRow, "SortByDateItem"},
      {"fr: Ctrl+Alt+Shift with the 1 key, Shift typing the digit", "Cmd+Control+Shift+1", kDigitRow, "SortByDateItem"},
      {"a key event without a native code is read by its symbol alone", "Cmd+1", 0, "Month1"},
      {"and has no place to fall back on", "Cmd+&", 0, ""},
      {"a letter takes no Shift to type: Ctrl+Shift+Z is not Ctrl+Z", "Cmd+Shift+Z", kAB01, ""},
      {"nor does a key beyond the characters", "Cmd+Shift+Left", 113, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(press(c.key, c.keycode), c.command);
  }
}

TEST_F(LayoutShortcutsTest, ShiftThatTypedTheDigitIsNotHeldForTheCommand) {
  ASSERT_EQ(press("Cmd+Shift+1", kDigitRow), "Month1");  // French Ctrl+Shift with the "1" key
  ASSERT_EQ(press("Cmd+Shift+2", kDigitRow + 1), "ShiftTwoItem");
  EXPECT_EQ(shiftHeld, (std::vector<bool>{false, false}));
}

TEST_F(LayoutShortcutsTest, ControlsSeeCtrlWithTheKeyOfThePlaceAndPlainKeysAsTyped) {
  // A window without the menu bar's shortcuts: the key reaches the field's KeyDown.
  auto& dialog = *new pf::Window(pf::Window::Frame::MovableModal);
  auto* entry = dialog.make<pf::TextField>(10, 10, 200, 22);
  std::vector<std::string> seen;
  entry->KeyDown = [&seen](const std::string& key) {
    seen.push_back(key);
    return false;
  };
  dialog.show();
  pf::test::activate(dialog);
  entry->setFocus();
  pf::test::pressLayoutKey(*entry, "Cmd+&", kDigitRow);
  pf::test::pressLayoutKey(*entry, "Cmd+\u00e9", kDigitRow + 1);
  pf::test::pressLayoutKey(*entry, "Cmd+Shift+2", kDigitRow + 1);
  pf::test::pressLayoutKey(*entry, "Cmd+-", kDigitRow + 5);  // French "6" key
  pf::test::pressLayoutKey(*entry, "&", kDigitRow);
  pf::test::pressLayoutKey(*entry, "\u00e9", kDigitRow + 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "2", "6", "&", "\u00e9"}));
  EXPECT_EQ(entry->text(), "&\u00e9") << "typed without Ctrl, the keys type their symbols";
  EXPECT_TRUE(ran.empty());
}

}  // namespace
