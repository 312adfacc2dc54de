// A window with one control of each simple kind, grabbed to a picture: every control must have
// drawn something. With LQ_SCREENSHOT_DIR set the picture is kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/Separator.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "support/UiTest.h"

namespace {

using ScreenshotTest = UiTest;

TEST_F(ScreenshotTest, EveryControlDraws) {
  auto* w = new pf::Window(pf::Window::Frame::MovableModal);
  w->setTitle("Controls");
  w->setBounds(100, 100, 520, 330);
  auto* label = w->make<pf::Label>("Transaction Comment/Description:", 20, 14, 260, 20);
  auto* field = w->make<pf::TextField>(20, 40, 150, 22);
  field->setText("1234.56");
  field->setAlignment(pf::Align::Right);
  auto* combo = w->make<pf::ComboBox>(190, 40, 200, 22);
  combo->addRows({"Groceries", "Rent"});
  combo->setText("Office supplies");
  auto* popup = w->make<pf::PopupMenu>(20, 76, 150, 22);
  popup->addRows({"Blank Space", "Question Marks"});
  popup->setListIndex(1);
  auto* check = w->make<pf::CheckBox>("Extract taxes", 190, 76, 150, 20);
  check->setValue(true);
  auto* radio = w->make<pf::RadioButton>("Miles", 0, 360, 76, 80, 20);
  radio->setValue(true);
  auto* sep = w->make<pf::Separator>(20, 110, 480, 8);
  auto* area = w->make<pf::TextArea>(20, 126, 480, 120);
  area->setText("LeafQuill Pro\rHelp text in a read-only area.");
  area->setReadOnly(true);
  // The last two numbers are the far end here, not a size as in the calls above: the line runs
  // level from 20,256 to 500,256. With no height to speak of it is left out of the loop below and
  // gets a pixel check of its own.
  auto* line = w->make<pf::Line>(20, 256, 500, 256);
  auto* cancel = w->make<pf::PushButton>("Cancel", 320, 290, 80, 24);
  auto* save = w->make<pf::PushButton>("Save", 420, 290, 80, 24);
  w->setDefaultButton(save);
  w->setCancelButton(cancel);
  w->show();
  // Lets the pending events, painting among them, run before the window is grabbed.
  pf::test::processEvents();

  pf::test::Picture img = pf::test::grab(*w);
  // Must equal the width given to setBounds. The checks below use control coordinates as pixel
  // positions, which works only at one pixel per unit, so a mismatch stops the test here.
  ASSERT_EQ(img.width, 520);
  for (const pf::Control* c :
       {static_cast<pf::Control*>(label), static_cast<pf::Control*>(field), static_cast<pf::Control*>(combo),
        static_cast<pf::Control*>(popup), static_cast<pf::Control*>(check), static_cast<pf::Control*>(radio),
        static_cast<pf::Control*>(sep), static_cast<pf::Control*>(area), static_cast<pf::Control*>(save)}) {
    // A control that paints nothing leaves a rectangle of one plain background colour, a count of
    // 1, so at least two colours are needed to pass.
    EXPECT_GT(img.colours(c->left(), c->top(), c->width(), c->height()), 1)
        << "blank control at " << c->left() << "," << c->top();
  }
  // Samples x = 20 + 100 = 120 at y = 256, well inside the two ends.
  EXPECT_EQ(img.at(line->left() + 100, line->top()), 0u);  // a black line, one pixel high
  // getenv gives null when the variable is unset, and then nothing is written. The name is joined
  // with a slash, so /tmp/shots gives /tmp/shots/controls.png.
  if (const char* dir = std::getenv("LQ_SCREENSHOT_DIR")) {
    EXPECT_TRUE(pf::test::saveScreenshot(*w, std::string(dir) + "/controls.png"));
  }
}

}  // namespace
