/*
 * Drives text fields, buttons, choosers and labels on a form as a user and the program would, and
 * checks the state and events that follow. A test typically hangs a counter or log on an event,
 * acts through setters or simulated keys and clicks, and compares the exact result, so an extra
 * event fails as surely as a missing one. Keys sent to the form reach the control that has the
 * focus, so setFocus has to come before them. Controls that a single test needs are made on the
 * form inside that test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/ControlArray.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/System.h"
#include "platform/TestProbe.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

class Form : public pf::Window {
 public:
  Form() {
    setBounds(50, 50, 500, 400);
    field = make<pf::TextField>(10, 10, 150, 22);
    // The Tab test relies on this being the control that follows field in the focus order.
    other = make<pf::TextField>(10, 40, 150, 22);
    button = make<pf::PushButton>("Go", 10, 70, 80, 20);
  }
  pf::TextField *field, *other;
  pf::PushButton* button;
};

using ControlsTest = ShownFormTest<Form>;

TEST_F(ControlsTest, ButtonCaptionsNameThisPlatformsModifierKeys) {
  struct Case {
    const char* given;
    const char* shown;
  };
  const Case cases[] = {
      {"Tax#1 (\u23181)", "Tax#1 (Ctrl+1)"},
      {"All Taxes (\u2318T)", "All Taxes (Ctrl+T)"},
      {"Keep (\u2325\u2318K)", "Keep (Alt+Ctrl+K)"},
      {"Go", "Go"},
  };
  for (const Case& c : cases) {
    form->button->setCaption(c.given);
    EXPECT_EQ(form->button->caption(), c.shown);
    // A caption given at construction goes through the same change as one set later.
    EXPECT_EQ(form->make<pf::PushButton>(c.given)->caption(), c.shown);
  }
}

TEST_F(ControlsTest, TextChangeRunsForTextSetByTheProgramAndForTyping) {
  int changes = 0;
  form->field->TextChange = [&] { ++changes; };
  form->field->setText("12.50");
  EXPECT_EQ(changes, 1);
  form->field->setText("12.50");  // no change, no event
  EXPECT_EQ(changes, 1);
  form->field->setFocus();
  // With all of 12.50 selected, the typed 7 replaces it, and the replacement counts as a single
  // change.
  form->field->selectAll();
  pf::test::typeText(*form, "7");
  EXPECT_EQ(form->field->text(), "7");
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, KeyDownSeesKeysFirstAndConsumesThem) {
  std::string seen;
  form->field->KeyDown = [&](const std::string& key) {
    seen += key;
    // Returning true consumes the key. It is still added to seen, which is why seen holds all four
    // keys while the field ends up with only a and b.
    return key == "x" || key == "\t";
  };
  form->field->setFocus();
  pf::test::typeText(*form, "axb");
  pf::test::pressKey(*form, "Tab");  // consumed: the focus stays
  EXPECT_EQ(seen, "axb\t");
  EXPECT_EQ(form->field->text(), "ab");
  EXPECT_TRUE(form->field->hasFocus());
  form->field->KeyDown = [](const std::string&) { return false; };
  pf::test::pressKey(*form, "Tab");
  EXPECT_TRUE(form->other->hasFocus());
}

TEST_F(ControlsTest, MaskAndLimitRestrictTypingButNotTheProgram) {
  form->field->setMask("##");
  form->field->setLimitText(2);
  form->field->setFocus();
  pf::test::typeText(*form, "1a23.4");  // the digit past the limit, and the fraction, are refused
  EXPECT_EQ(form->field->text(), "12");
  form->field->setText("123x");  // the program's text is kept as given
  EXPECT_EQ(form->field->text(), "123x");

  form->other->setMask("999999.99");
  form->other->setLimitText(9);
  form->other->setFocus();
  // Six digits fit before the point, so the 7 is refused; the point and the 8 go in, the second
  // point is refused, the 9 goes in, and the 5 would be a third decimal. That leaves 123456.89,
  // nine characters, just at the limit.
  pf::test::typeText(*form, "1234567.8.95");
  EXPECT_EQ(form->other->text(), "123456.89");
}

// A mask is an upper bound, not a shape to be filled: an empty or shorter text fits. The limit
// counts characters, with 0 for no limit, and applies beside the mask, so 311 fails "##" even
// without a limit. An empty mask leaves only the limit to check.
TEST(Masks, WhatFitsAMask) {
  struct Case {
    const char* text;
    const char* mask;
    int limit;
    bool fits;
  };
  // Digits are counted on either side of the point: .5 fits 999999.99 with nothing before it,
  // 1.234 has a decimal too many, and 12.5 has one digit too many for #.########. In the name
  // masks, A refuses a leading point that & accepts further on.
  const Case cases[] = {
      {"", "##", 2, true},
      {"7", "##", 2, true},
      {"31", "##", 2, true},
      {"311", "##", 0, false},
      {"3a", "##", 2, false},
      {"-1", "##", 2, false},
      {"2009", "####", 4, true},
      {"20090", "####", 0, false},
      {"999999.99", "999999.99", 9, true},
      {"12.5", "999999.99", 9, true},
      {".5", "999999.99", 9, true},
      {"1.234", "999999.99", 9, false},
      {"1234567", "999999.99", 0, false},
      {"0.56", "#.########", 10, true},
      {"0.12345678", "#.########", 10, true},
      {"12.5", "#.########", 10, false},
      {"logo.jpg", "A&&&&&&&&&", 32, true},
      {".logo", "A&&&&", 32, false},
      {"abcdef", "", 5, false},
      {"anything at all", "", 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::fitsMask(c.text, c.mask, c.limit), c.fits) << '"' << c.text << "\" with \"" << c.mask << '"';
}

TEST_F(ControlsTest, FocusEventsReportMovesBetweenControlsOnly) {
  std::vector<std::string> log;
  for (pf::Control* c : form->controls()) {
    // The tag is read when the event runs, not here, so the tags set after this loop still appear
    // in the log. The control is captured by value because the loop variable changes with each
    // pass.
    c->GotFocus = [&log, c] { log.push_back(c->helpTag() + " got"); };
    c->LostFocus = [&log, c] { log.push_back(c->helpTag() + " lost"); };
  }
  form->field->setHelpTag("field");
  form->other->setHelpTag("other");
  form->button->setHelpTag("button");
  form->other->setFocus();
  form->field->setFocus();
  form->button->setFocus();
  // The first entry shows that field had the focus when the form came up. A loss is logged before
  // the gain that goes with it.
  EXPECT_EQ(log, (std::vector<std::string>{"field lost", "other got", "other lost", "field got", "field lost",
                                           "button got"}));
  // Another window coming to the front, and going again, is no focus change of this window.
  form->field->setFocus();
  log.clear();
  auto* front = new Form;
  front->show();
  pf::test::activate(*front);
  front->close();
  pf::test::activate(*form);
  EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(ControlsTest, FocusGivenBeforeTheWindowShowsIsReportedWhenItComesToTheFront) {
  auto* w = new Form;
  std::vector<std::string> log;
  w->other->GotFocus = [&] { log.push_back("other got"); };
  // The first focus of a form otherwise falls on field, so an event from other shows that the
  // request made while hidden survived the showing. The log must hold it once, not once for the
  // request and again for the activation.
  w->other->setFocus();  // as an Open handler does, while the window is hidden
  w->show();
  pf::test::activate(*w);
  EXPECT_EQ(log, std::vector<std::string>{"other got"});
}

TEST_F(ControlsTest, SelectionInCharacters) {
  form->field->setText("hello world");
  form->field->setSelStart(6);
  // Positions count from 0, so 6 is the w of world. The length is set after the start, since
  // moving the start can drop the selection, as the move past the end below does.
  form->field->setSelLength(5);
  EXPECT_EQ(form->field->selText(), "world");
  EXPECT_EQ(form->field->selStart(), 6);
  form->field->setSelStart(99);  // past the end: the insertion point at the end
  EXPECT_EQ(form->field->selStart(), 11);
  EXPECT_EQ(form->field->selLength(), 0);
}

TEST_F(ControlsTest, PushDoesNothingWhileTheButtonIsDisabled) {
  int pushes = 0;
  form->button->Action = [&] { ++pushes; };
  form->button->push();
  form->button->setEnabled(false);
  form->button->push();
  pf::test::click(*form->button);
  // Only the first push counts; the push by the program and the click on the disabled button add
  // nothing.
  EXPECT_EQ(pushes, 1);
  form->button->setEnabled(true);
  bool option = false;
  form->button->Action = [&] {
    ++pushes;
    // Read inside the handler, because the simulated key is held only for the click that runs it.
    option = pf::optionKey();  // an Option-click widens some commands
  };
  pf::test::click(*form->button, "Option");
  EXPECT_EQ(pushes, 2);
  EXPECT_TRUE(option);
}

// Window managers take Alt+click to move the window: Shift held on a mouse click counts as Option
// for the command that click runs, and only there. A key that pushes the button is no click, Shift
// or not, and menus (optionKey) keep Alt alone.
TEST_F(ControlsTest, ShiftOnAMouseClickIsOptionForTheCommandItRuns) {
  std::vector<std::string> seen;
  // Both questions are asked while the command runs, since the answer for the click no longer
  // holds once it has ended.
  form->button->Action = [&] {
    seen.push_back(std::string(pf::optionClick() ? "option click" : "plain click") +
                   (pf::optionKey() ? ", option key" : ""));
  };
  form->show();
  pf::test::activate(*form);
  form->button->setFocus();
  const struct {
    const char* how;
    std::function<void()> push;
    const char* seen;
  } cases[] = {
      {"clicked", [&] { pf::test::click(*form->button); }, "plain click"},
      {"clicked with Shift", [&] { pf::test::click(*form->button, "Shift"); }, "option click"},
      {"clicked with Option", [&] { pf::test::click(*form->button, "Option"); }, "option click, option key"},
      {"clicked with Shift and Ctrl", [&] { pf::test::click(*form->button, "Cmd+Shift"); }, "option click"},
      {"Space", [&] { pf::test::pressKey(*form->button, " "); }, "plain click"},
      {"Space with Shift", [&] { pf::test::pressKey(*form->button, "Shift+ "); }, "plain click"},
      {"pushed by the program with Shift held",
       [&] {
         // Sets the key state by hand, as push by itself carries no modifiers. It has to be
         // cleared again afterwards, or Shift would stay held beyond this case.
         pf::test::setKeyState(pf::KeyState{.shift = true});
         form->button->push();
         pf::test::setKeyState(std::nullopt);
       },
       "plain click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    seen.clear();
    c.push();
    EXPECT_EQ(seen, std::vector<std::string>{c.seen});
    EXPECT_EQ(pf::optionClick(), pf::optionKey()) << "the click's Shift ends with its command";
  }
}

TEST_F(ControlsTest, PopupMenuRowsAndSelection) {
  auto* popup = form->make<pf::PopupMenu>(200, 10, 150, 20);
  int changes = 0;
  popup->Change = [&] { ++changes; };
  popup->addRows({"Blank Space", "Question Marks", "Original Data"});
  EXPECT_EQ(popup->listIndex(), -1);  // adding rows selects nothing
  EXPECT_EQ(changes, 0);
  popup->setListIndex(2);
  EXPECT_EQ(popup->text(), "Original Data");
  EXPECT_EQ(changes, 1);
  // The selected row moves from 2 to 3 because a row goes in above it.
  popup->insertRow(0, "First");  // the selection follows its row
  EXPECT_EQ(popup->listIndex(), 3);
  popup->setListIndex(7);  // outside the rows: none
  EXPECT_EQ(popup->listIndex(), -1);
  // The rows are now First, Blank Space, Question Marks and Original Data. Removing the selected
  // one leaves nothing selected instead of passing the selection to a neighbour.
  popup->setListIndex(1);
  popup->removeRow(1);
  EXPECT_EQ(popup->listIndex(), -1);
  popup->deleteAllRows();
  EXPECT_EQ(popup->listCount(), 0);
  // Asking for a row that does not exist gives an empty text, not an error.
  EXPECT_EQ(popup->list(0), "");
}

TEST_F(ControlsTest, ChoosersKeepTheirWidthAndShowLongRowsWholeInTheirLists) {
  const std::string longRow = "YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)";

  // A pop-up menu with a button right beside it keeps its width however long its rows are, so the
  // button stays in sight; the selected row shows whole where it has room, else cut short.
  auto* popup = form->make<pf::PopupMenu>(20, 100, 150, 20);
  auto* beside = form->make<pf::PushButton>("Print...", 170, 100, 100, 20);
  popup->addRows({"Portrait", "Landscape"});
  popup->insertRow(1, longRow);
  popup->setListIndex(0);
  EXPECT_EQ(pf::test::shownRow(*popup), "Portrait");
  popup->setListIndex(1);
  const std::string cut = pf::test::shownRow(*popup);
  // The ellipsis is several bytes long in UTF-8, so its size is measured, not taken as 1. Without
  // this assertion a shorter text would make the unsigned subtraction below wrap around.
  ASSERT_GE(cut.size(), std::string("…").size());
  EXPECT_EQ(cut.substr(cut.size() - std::string("…").size()), "…");
  // Searching backwards from position 0 can match only at the start, so this asks whether the long
  // row begins with the part shown before the ellipsis.
  EXPECT_EQ(longRow.rfind(cut.substr(0, cut.size() - std::string("…").size()), 0), 0u) << cut;
  popup->removeRow(0);
  popup->addRow(longRow + " again");
  EXPECT_EQ(popup->width(), 150);
  // The menu runs from 20 to 170, exactly where the button begins, so any growth would cover it.
  EXPECT_EQ(popup->left() + popup->width(), beside->left());

  // Its list opens as wide as its widest row, as a combo box's does, whose field scrolls its text.
  auto* combo = form->make<pf::ComboBox>(20, 160, 150, 20);
  combo->addRows({"Rent", longRow});
  EXPECT_EQ(combo->width(), 150);
  for (pf::Control* chooser : {static_cast<pf::Control*>(popup), static_cast<pf::Control*>(combo)}) {
    const pf::test::DropDown list = pf::test::openDropDown(*chooser);
    EXPECT_GT(list.rowsWidth, chooser->width());
    EXPECT_EQ(list.cutRows, std::vector<std::string>{});
  }
}

TEST_F(ControlsTest, PopupMenuKeyDownSeesKeysBeforeTheyChooseARow) {
  auto* popup = form->make<pf::PopupMenu>(200, 10, 150, 20);
  popup->addRows({"Blank", "Set to Today", "Same as Last Entry"});
  popup->setListIndex(0);
  std::string seen;
  popup->KeyDown = [&](const std::string& key) {
    seen += key;
    return key == "S";
  };
  popup->setFocus();
  pf::test::pressKey(*form, "Shift+S");  // consumed
  EXPECT_EQ(popup->listIndex(), 0);
  // Two rows begin with S; the key picks the first of them, at 1, without regard to case.
  pf::test::pressKey(*form, "s");  // the pop-up's own: the first row starting with it
  EXPECT_EQ(popup->listIndex(), 1);
  EXPECT_EQ(seen, "Ss");
}

TEST_F(ControlsTest, ComboBoxStaysEmptyWhenFilledAndCompletesFromItsRows) {
  auto* combo = form->make<pf::ComboBox>(200, 40, 200, 20);
  int textChanges = 0;
  combo->TextChanged = [&] { ++textChanges; };
  combo->addRows({"Groceries", "Gas", "Rent"});
  EXPECT_EQ(combo->text(), "");
  EXPECT_EQ(combo->listIndex(), -1);
  EXPECT_EQ(textChanges, 0);
  combo->setText("Rent");
  EXPECT_EQ(textChanges, 1);
  combo->setText("");
  combo->setFocus();
  pf::test::typeText(*form, "gr");
  // The typed letters keep their case and only the rest comes from the row Groceries. Of its nine
  // letters two were typed, so seven are selected. Choosing a row by index, further down, gives
  // the row's own spelling instead.
  EXPECT_EQ(combo->text(), "groceries");  // completed, the rest selected for typing over
  EXPECT_EQ(combo->selLength(), 7);
  combo->setListIndex(2);
  EXPECT_EQ(combo->text(), "Rent");
}

// A row differing only in case is no reason to change a text the user passed through.
TEST_F(ControlsTest, AComboBoxTextLeftWithoutTypingStaysAsItIs) {
  auto* combo = form->make<pf::ComboBox>(200, 40, 200, 20);
  combo->addRows({"VISA", "Cash"});
  int changes = 0;
  combo->Change = [&] { ++changes; };
  for (const char* key : {"Tab", "Return"}) {
    SCOPED_TRACE(key);
    // Set afresh on each pass, so that both keys meet the same text. It matches VISA only when
    // case is ignored, which is not enough to select that row.
    combo->setText("Visa");
    combo->setFocus();
    pf::test::pressKey(*form, key);
    EXPECT_EQ(combo->text(), "Visa");
    EXPECT_EQ(combo->listIndex(), -1);
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, ReturnAndEscapeInAFieldOrComboBoxReachTheDefaultAndCancelButtons) {
  auto* combo = form->make<pf::ComboBox>(200, 40, 200, 20);
  combo->addRows({"Rent"});
  auto* cancel = form->make<pf::PushButton>("Cancel", 100, 70, 80, 20);
  form->setDefaultButton(form->button);
  form->setCancelButton(cancel);
  std::string pushed;
  form->button->Action = [&] { pushed += "default "; };
  cancel->Action = [&] { pushed += "cancel "; };
  // Return and Escape are sent once from each control, so the expected text holds the pair twice.
  // A combo box has a list of its own, yet must let both keys through while that list is closed.
  for (pf::Control* c : {static_cast<pf::Control*>(form->field), static_cast<pf::Control*>(combo)}) {
    c->setFocus();
    pf::test::pressKey(*form, "Return");
    pf::test::pressKey(*form, "Escape");
  }
  EXPECT_EQ(pushed, "default cancel default cancel ");
}

TEST_F(ControlsTest, RadioGroupsExcludeWithinTheirGroupOnly) {
  // The number after the caption is the group: A and B share 0, while C is alone in 1. Turning B
  // on therefore turns A off and leaves C on.
  auto* a = form->make<pf::RadioButton>("A", 0, 200, 100);
  auto* b = form->make<pf::RadioButton>("B", 0, 200, 120);
  auto* c = form->make<pf::RadioButton>("C", 1, 200, 140);
  int actions = 0;
  b->Action = [&] { ++actions; };
  a->setValue(true);
  c->setValue(true);
  b->setValue(true);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
  EXPECT_TRUE(c->value());
  EXPECT_EQ(actions, 1);
  // A group may be left with no button on; switching B off does not bring A back.
  b->setValue(false);
  EXPECT_FALSE(b->value());
}

TEST_F(ControlsTest, ControlArrayHandlersReceiveTheIndex) {
  pf::ControlArray<pf::CheckBox> boxes;
  for (int i = 0; i < 3; ++i) boxes.add(form->make<pf::CheckBox>("Box", 300, 100 + 25 * i));
  std::vector<int> hits;
  // One handler serves the whole array: bind takes the event as a pointer to member and passes the
  // handler the index of the box that raised it. Hits are therefore listed in the order the boxes
  // were set, 2 before 0.
  boxes.bind(&pf::CheckBox::Action, [&](int i) { hits.push_back(i); });
  boxes[2]->setValue(true);
  boxes[0]->setValue(true);
  EXPECT_EQ(hits, (std::vector<int>{2, 0}));
  EXPECT_EQ(boxes.indexOf(boxes[1]), 1);
  EXPECT_EQ(boxes.at(3), nullptr);
}

TEST_F(ControlsTest, TextAreaAndLabelTakeEveryLineEnd) {
  auto* area = form->make<pf::TextArea>(10, 100, 300, 60);
  area->setReadOnly(true);
  std::string text;
  // A hundred lines are far more than an area 60 high can show, so scrolling to the top has
  // something to undo.
  for (int i = 0; i < 100; ++i) text += "line\r";
  area->setText(text + "last\r\nend");
  EXPECT_EQ(area->text().substr(0, 10), "line\nline\n");
  // Found only if the carriage return and line feed together became one line end; two would put an
  // empty line between the words.
  EXPECT_NE(area->text().find("last\nend"), std::string::npos);
  area->scrollToTop();
  EXPECT_EQ(area->scrollPosition(), 0);
  auto* label = form->make<pf::Label>("Task:\rsecond line", 10, 200, 300, 44);
  label->setMultiline(true);
  EXPECT_EQ(label->text(), "Task:\nsecond line");
}

}  // namespace

// A reader hears a chooser by the label beside it, whatever row it shows, and a label that names a
// control still shows its "&" as itself.
TEST_F(ControlsTest, AReaderHearsAChooserByItsLabelAndItsRowAsItsValue) {
  auto* popup = form->make<pf::PopupMenu>(300, 100, 150, 20);
  popup->addRows({"Blank Space", "Zeros"});
  popup->setListIndex(1);
  auto* combo = form->make<pf::ComboBox>(300, 130, 150, 20);
  auto* popupLabel = form->make<pf::Label>("", 200, 100, 90, 20);
  auto* comboLabel = form->make<pf::Label>("", 200, 130, 90, 20);
  // The labels were made empty and get their text only now, so the names must follow a later
  // change of text and not just the text at construction.
  comboLabel->setText("Payment:");
  popupLabel->setText("Fill & pad:");  // the controls are named afresh
  pf::test::typeText(*combo, "Visa");

  EXPECT_EQ(pf::test::accessibleRole(*popup), "ComboBox");
  // The spoken name drops the label's final colon, while the label itself, checked through
  // labelledBy, keeps it.
  EXPECT_EQ(pf::test::accessibleName(*popup), "Fill & pad");
  EXPECT_EQ(pf::test::accessibleValue(*popup), "Zeros");
  EXPECT_EQ(pf::test::labelledBy(*popup), "Fill & pad:");
  EXPECT_EQ(pf::test::accessibleName(*combo), "Payment");
  EXPECT_EQ(pf::test::accessibleValue(*combo), "Visa");
  EXPECT_EQ(pf::test::labelledBy(*combo), "Payment:");
  // The part inside the combo box must carry the name too, or a reader that lands on it would hear
  // no label.
  EXPECT_EQ(pf::test::accessiblePartNames(*combo), std::vector<std::string>{"Payment"});

  EXPECT_EQ(popupLabel->text(), "Fill & pad:");
  // Checks what is drawn, not what text returns: an ampersand taken as a shortcut mark would be
  // missing here while text still held it.
  const auto shown = pf::test::shownTexts(*popupLabel);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Fill & pad:");
  EXPECT_TRUE(shown[0].fits());
}
