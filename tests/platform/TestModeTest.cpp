#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Host.h"
#include "platform/Dialogs.h"
#include "platform/PrintTest.h"
#include "platform/PushButton.h"
#include "platform/System.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

using TestModeTest = UiTest;
using Answer = lq::Host::Answer;

TEST_F(TestModeTest, ScriptedAnswersAreUsedInOrderAndLogged) {
  pf::test::answerMessageBox();
  // Question answers form a queue, first in, first out: Delete? takes this No and Really? takes
  // the Yes after it.
  pf::test::answerQuestion(Answer::No);
  pf::test::answerQuestion(Answer::Yes);
  pf::test::answerOpenChooser("/tmp/a.LQ8");
  // An empty optional plays the user cancelling, for choosers and the colour picker alike.
  pf::test::answerSaveChooser(std::nullopt);
  pf::test::answerColor(0x123456);
  pf::test::answerColor(std::nullopt);

  lq::FileType doc{"LeafQuill Document", "LQ8", "LQD8", "L8qv", ""};
  // Through the core's host, as the document code reaches them.
  lq::host().messageBox("Saved.");
  // The Yes passed in is only the default button; the scripted No is what comes back.
  EXPECT_EQ(lq::host().yesNoCancel("Delete?", Answer::Yes), Answer::No);
  EXPECT_EQ(pf::askYesNoCancel("Really?"), Answer::Yes);
  EXPECT_EQ(lq::host().chooseOpenFile("Open", doc), "/tmp/a.LQ8");
  EXPECT_EQ(lq::host().chooseSaveFile("Backup", "Save as:", "Backup 1.LQ8", doc), std::nullopt);
  std::uint32_t color = 0xFFFFFF;
  // The variable is both input and output: it goes in as FFFFFF and comes out as 123456, with true
  // for a choice made.
  EXPECT_TRUE(pf::chooseColor(color));
  EXPECT_EQ(color, 0x123456u);
  EXPECT_FALSE(pf::chooseColor(color));
  EXPECT_EQ(color, 0x123456u);  // kept when cancelled
  lq::host().beep();
  pf::beep();
  EXPECT_EQ(pf::test::beeps(), 2);

  // The whole log is compared, so an extra or missing line fails too. The colour picker logs the
  // colour it was opened with, not the one chosen, hence FFFFFF and then 123456. A save chooser
  // logs its title and suggested name but not its prompt.
  EXPECT_EQ(pf::test::logLines(),
            (std::vector<std::string>{"MsgBox: Saved.", "Question: Delete?", "Answer: No", "Question: Really?",
                                      "Answer: Yes", "Open chooser: Open", "Save chooser: Backup [Backup 1.LQ8]",
                                      "Color picker: FFFFFF", "Color picker: 123456", "Beep", "Beep"}));
}

// The fixture's check that every scripted answer was asked for covers every kind, printing's too,
// and a reset forgets them all.
TEST_F(TestModeTest, AnswersNobodyAskedForAreReportedAndResetForgetsThem) {
  // The argument is a count of boxes to dismiss, not an answer, as the first line of the report
  // shows.
  pf::test::answerMessageBox(2);
  pf::test::answerQuestion(Answer::Cancel);
  pf::test::answerOpenChooser(std::nullopt);
  pf::test::answerSaveChooser("/tmp/b.LQ8");
  pf::test::answerColor(0xFF0000);
  pf::test::onModal([](pf::Window& w) { w.close(); });
  pf::printtest::answerPageSetup(false);
  pf::printtest::answerPrint("/tmp/out.pdf");
  // Message boxes, colours and modal drivers are reported as counts, the other kinds one by one
  // with the answer that was left over.
  EXPECT_EQ(
      pf::test::unusedAnswers(),
      (std::vector<std::string>{"2 message box answer(s)", "question answer Cancel", "open chooser answer (cancel)",
                                "save chooser answer /tmp/b.LQ8", "1 colour answer(s)", "1 modal driver(s)",
                                "page setup answer Cancel", "print answer /tmp/out.pdf"}));
  // Needed for the fixture as well, whose own check would otherwise find these leftovers and fail
  // the test.
  pf::test::reset();
  EXPECT_TRUE(pf::test::unusedAnswers().empty());
}

TEST_F(TestModeTest, InjectedClockKeysRandomAndFonts) {
  pf::test::setClock(lq::DateTime{2009, 3, 31, 23, 59, 58});
  EXPECT_EQ(pf::now().day, 31);
  EXPECT_EQ(lq::host().now().year, 2009);
  pf::KeyState keys;
  keys.option = true;
  keys.leftArrow = true;
  pf::test::setKeyState(keys);
  EXPECT_TRUE(pf::optionKey());
  EXPECT_FALSE(pf::commandKey());
  // 123 is the code that follows leftArrow, and 124 the one for the right arrow, which was left
  // up.
  EXPECT_TRUE(pf::keyDownNow(123));
  EXPECT_FALSE(pf::keyDownNow(124));
  pf::test::setRandomSource([] { return 0.25; });
  EXPECT_EQ(pf::randomUnit(), 0.25);
  pf::test::setFontList(std::vector<std::string>{"Courier", "Helvetica"});
  EXPECT_EQ(pf::installedFonts().size(), 2u);
  // Replaces the fixed-pitch list outright, so Courier stops counting until the reset. Lookup
  // ignores case: helvetica finds Helvetica.
  pf::test::setFixedPitchFonts(std::vector<std::string>{"Helvetica"});
  EXPECT_TRUE(pf::fixedPitchFont("helvetica"));
  EXPECT_FALSE(pf::fixedPitchFont("Courier"));

  pf::test::reset();
  // The real source is random, so only its range can be checked: 0 may occur, 1 may not.
  for (int i = 0; i < 1000; ++i) {
    double r = pf::randomUnit();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
  EXPECT_FALSE(pf::installedFonts().empty());
  EXPECT_TRUE(pf::fixedPitchFont("Courier"));
  EXPECT_GE(pf::now().year, 2024);
}

TEST_F(TestModeTest, ArrowKeysHeldAreTrackedAndAutoRepeatIgnored) {
  auto* w = new pf::Window;
  w->show();
  pf::test::activate(*w);
  EXPECT_FALSE(pf::keyDownNow(124));
  pf::test::holdKey("Right", true);
  EXPECT_TRUE(pf::keyDownNow(124));
  EXPECT_FALSE(pf::keyDownNow(123));
  // While a key is held the system repeats it as release and press pairs marked auto-repeat.
  pf::test::holdKey("Right", false, true);
  // The third argument marks auto-repeat. Left out, as in the last call, it means a real release,
  // and only that clears the key.
  pf::test::holdKey("Right", true, true);
  EXPECT_TRUE(pf::keyDownNow(124));
  pf::test::holdKey("Right", false);
  EXPECT_FALSE(pf::keyDownNow(124));
}

TEST_F(TestModeTest, ModifierKeysAreThoseOfTheCurrentKey) {
  auto* w = new pf::Window(pf::Window::Frame::MovableModal);
  auto* field = w->make<pf::TextField>(10, 10, 100, 22);
  std::string seen;
  // Runs inside pressKey, while the modifiers of that key are still down, so it records what a
  // handler would see at that moment.
  field->KeyDown = [&](const std::string& key) {
    seen += key + (pf::commandKey() ? "+cmd" : "") + (pf::optionKey() ? "+opt" : "") +
            (pf::shiftKey() ? "+shift" : "") + " ";
    return true;
  };
  w->show();
  // Keys are sent to the window, not to the field, so the field has to hold the focus to receive
  // them.
  field->setFocus();
  pf::test::pressKey(*w, "Cmd+T");
  pf::test::pressKey(*w, "t");
  pf::test::pressKey(*w, "Option+Shift+Left");
  // The bare t in the middle shows that Command did not stick from the key before. The Left key
  // arrives as the single character \x1c.
  EXPECT_EQ(seen, "t+cmd t \x1c+opt+shift ");
  EXPECT_FALSE(pf::optionKey());  // all keys are up again
  EXPECT_FALSE(pf::shiftKey());
}

// The boxes the user sees outside test mode: the text exactly as given (a name the user typed may
// look like markup), OK alone, or Yes, No and Cancel with the question icon, Yes on Return and
// Cancel on Escape and on the close button of the title bar.
TEST(MessageBoxes, ShowTheirTextAsItIsWithTheirButtons) {
  // Holds both a tag and an entity: shown as markup, the tags would vanish and &amp; would shrink
  // to a lone ampersand.
  const std::string text = "<b>Baker & Sons</b> &amp; more";
  pf::test::MessageBoxFacts ok = pf::test::messageBoxFacts(text, false);
  EXPECT_EQ(ok.title, "LeafQuill Pro");
  EXPECT_EQ(ok.text, text);
  EXPECT_TRUE(ok.plainText);
  EXPECT_FALSE(ok.questionIcon);
  EXPECT_EQ(ok.buttons, std::vector<std::string>{"OK"});

  pf::test::MessageBoxFacts ask = pf::test::messageBoxFacts(text, true);
  EXPECT_TRUE(ask.plainText);
  EXPECT_TRUE(ask.questionIcon);
  // Button order is not part of the check, so the names are sorted to match the alphabetical list.
  std::sort(ask.buttons.begin(), ask.buttons.end());
  EXPECT_EQ(ask.buttons, (std::vector<std::string>{"Cancel", "No", "Yes"}));
  EXPECT_EQ(ask.defaultButton, "Yes");
  EXPECT_EQ(ask.escapeButton, "Cancel");
  // A question whose Yes destroys something answers Return with No.
  EXPECT_EQ(pf::test::messageBoxFacts(text, true, lq::Host::Answer::No).defaultButton, "No");

  // The close button of the title bar answers as Escape does.
  EXPECT_EQ(ok.closeButton, "OK");
  EXPECT_EQ(ask.closeButton, "Cancel");
}

TEST(FileTypes, FiltersMatchExtensionsInAnyCase) {
  lq::FileType text{"Text", "txt;TEXT", "TEXT", "ttxt", ""};
  // Extensions are split at the semicolon, and each is listed as given and then in the opposite
  // case: txt adds TXT, TEXT adds text.
  EXPECT_EQ(pf::chooserFilter(text), "Text (*.txt *.TXT *.TEXT *.text)");
  // Only the last extension counts, so a.txt.bak fails, and a bare txt has no dot and so no
  // extension. Mixed case such as b.Text matches although the filter does not spell it out.
  const std::pair<const char*, bool> cases[] = {{"a.txt", true},      {"a.TXT", true}, {"b.Text", true},
                                                {"a.txt.bak", false}, {"txt", false},  {"a.LQ8", false}};
  for (auto [name, match] : cases) EXPECT_EQ(pf::matchesFileType(name, text), match) << name;
  EXPECT_TRUE(pf::matchesFileType("Books 2009.lq8", lq::FileType{"LeafQuill Document", "LQ8", "LQD8", "L8qv", ""}));
}

// Anything that would wait for a person with no scripted answer ends the test at once, saying why.
TEST(TestModeDeathTest, UnansweredDialogsFailAtOnce) {
  // In this style the child process starts the test program afresh instead of carrying on from a
  // fork, which is sounder when threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  pf::test::reset();
  // The statement runs in a child process, so its end does not stop the other tests. The second
  // argument is a pattern searched for in the child's error output.
  EXPECT_DEATH(pf::msgBox("Please check the day."), "message box with no scripted answer: \"Please check the day.\"");
  EXPECT_DEATH(lq::host().yesNoCancel("Delete this month?", Answer::Yes), "question with no scripted answer");
  EXPECT_DEATH(pf::chooseOpenFile("Open", lq::FileType{}), "open chooser with no scripted answer");
  EXPECT_DEATH(
      {
        auto* w = new pf::Window(pf::Window::Frame::MovableModal);
        w->setTitle("Enter");
        w->showModal();
      },
      "modal window \"Enter\" shown with no driver");
  // Having a driver is not enough: it must also close the window, and this empty one returns with
  // it still open.
  EXPECT_DEATH(
      {
        pf::test::onModal([](pf::Window&) {});
        (new pf::Window(pf::Window::Frame::MovableModal))->showModal();
      },
      "still open after its driver ran");
}

// The exception leaves the button's Action during push(), and its what() text, boom, must appear
// in the failure message.
TEST(TestModeDeathTest, AnExceptionNobodyHandlesFailsTheTest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        auto* w = new pf::Window;
        auto* b = w->make<pf::PushButton>("Go");
        b->Action = [] { throw std::runtime_error("boom"); };
        b->push();
      },
      "unhandled exception Unknown: boom");
}

}  // namespace
