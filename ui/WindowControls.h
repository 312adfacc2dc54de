#pragma once
// The keys that push a window's buttons, and the font and the reader's columns of the lists that
// show fixed-width columns.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/Ledger.h"
#include "platform/Control.h"

namespace pf {
class ListBox;
class PushButton;
}  // namespace pf

namespace LQM {

// A window's key: a letter of one of its buttons' captions (either case) pushes that button;
// otherwise a left or right arrow key held down now pushes previous or next, whatever text came
// with the key. True when the key was one of these (a disabled button ignores its push).
bool pushButtonForKey(const std::string& key, std::initializer_list<std::pair<char, pf::PushButton*>> letters,
                      pf::PushButton* previous, pf::PushButton* next);

// The font the lists and listings, on screen and on paper, and the invoice's data draw in: the
// preferences' fixed-width font, or the default one while the stored font is proportional (kept
// from an earlier choice), whose columns would not line up. The empty text while no name is stored.
std::string listingFont();
// Gives a list listingFont at size pixels; a list keeps its font while no font name is stored.
void setFixedWidthFont(pf::ListBox& list, std::int32_t size);

// Hands a screen reader the columns of a list's fixed-width rows.
void setReaderColumns(pf::ListBox& list, const std::vector<ListRowColumn>& columns);

}  // namespace LQM
