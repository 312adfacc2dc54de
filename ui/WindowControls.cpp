/*
 * Turns keys into button pushes and prepares list boxes for fixed-width rows: listingFont picks
 * the font that setFixedWidthFont applies, and setReaderColumns passes on the column layout.
 */
#include "ui/WindowControls.h"

#include <cctype>

#include "core/LQM.h"
#include "core/Prefs.h"
#include "core/TextHelpers.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/System.h"

namespace LQM {

namespace {
constexpr int kLeftArrowKey = 123;
constexpr int kRightArrowKey = 124;
}  // namespace

bool pushButtonForKey(const std::string& key, std::initializer_list<std::pair<char, pf::PushButton*>> letters,
                      pf::PushButton* previous, pf::PushButton* next) {
  if (key.size() == 1) {
    // Only the key is lowercased, so the letters in the table must be lowercase to match. The
    // unsigned cast keeps tolower defined for bytes above 127.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    for (const auto& [letter, button] : letters)
      if (c == letter) {
        button->push();
        return true;
      }
  }
  // Also reached when a single character matched no letter. With both arrows held, previous wins.
  if (pf::keyDownNow(kLeftArrowKey)) {
    previous->push();
    return true;
  }
  if (pf::keyDownNow(kRightArrowKey)) {
    next->push();
    return true;
  }
  return false;
}

std::string listingFont() {
  const std::string stored = domydef(ps.FixedWidthFontName());
  // An empty name is returned as it is, without a pitch check.
  return stored.empty() || pf::fixedPitchFont(stored) ? stored : kDefaultFixedWidthFont;
}

void setFixedWidthFont(pf::ListBox& list, std::int32_t size) {
  const std::string font = listingFont();
  if (!font.empty()) list.setTextFont(font);
  list.setTextSize(size);
}

void setReaderColumns(pf::ListBox& list, const std::vector<ListRowColumn>& columns) {
  std::vector<pf::ListBox::ReaderColumn> reader;
  reader.reserve(columns.size());
  for (const ListRowColumn& c : columns) reader.push_back({c.name, c.first, c.count});
  list.setReaderColumns(std::move(reader));
}

}  // namespace LQM
