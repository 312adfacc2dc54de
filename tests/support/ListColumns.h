#pragma once
// Whether the user can bring every column of a list into view: each column is at least as wide as
// its heading and every cell's text in the list's font at the size it is drawn, and the list shows its columns or
// scrolls sideways as far as they reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/TestProbe.h"

namespace lqtest {

inline ::testing::AssertionResult columnsReachable(const pf::ListBox& list) {
  int columns = 0;
  for (int c = 0; c < list.columnCount(); ++c) {
    const int room = list.columnWidth(c);
    columns += room;
    std::vector<std::string> texts;
    if (list.hasHeading()) texts.push_back(list.heading(c));
    for (int r = 0; r < list.listCount(); ++r) texts.push_back(list.cell(r, c));
    for (const std::string& text : texts) {
      const double needed = pf::measureText(list.textFont(), list.shownTextSize(), false, text);
      if (needed > room)
        return ::testing::AssertionFailure()
               << "column " << c << " is " << room << " pixels wide, \"" << text << "\" needs " << needed;
    }
  }
  const int reach = pf::test::rowArea(list).width + list.horizontalScrollRange();
  if (columns > reach)
    return ::testing::AssertionFailure() << "the columns take " << columns << " pixels, the list reaches " << reach;
  return ::testing::AssertionSuccess();
}

}  // namespace lqtest
