#include <gtest/gtest.h>

#include "platform/PushButton.h"
#include "platform/Window.h"

namespace {

class PlainWindow : public pf::Window {
 public:
  PlainWindow() {
    setBounds(100, 120, 300, 200);
    ok = make<pf::PushButton>("OK", 10, 10, 80, 20);
  }
  pf::PushButton* ok;
};

TEST(Window, GeometryRoundTrip) {
  auto* w = pf::instance<PlainWindow>();
  w->setBounds(37, 81, 413, 227);
  EXPECT_EQ(w->left(), 37);
  EXPECT_EQ(w->top(), 81);
  EXPECT_EQ(w->width(), 413);
  EXPECT_EQ(w->height(), 227);
  w->close();
}

}  // namespace
