#pragma once
// What the program's windows share about their controls: the edges a control keeps its distance
// to when its window is resized, and the keys that push a window's buttons.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Control.h"

namespace pf {
class PushButton;
}

namespace LQM {

inline constexpr pf::Anchors kGrowBoth{true, true, true, true};
inline constexpr pf::Anchors kGrowWideAtBottom{true, false, true, true};
inline constexpr pf::Anchors kGrowWideAtTop{true, true, true, false};
inline constexpr pf::Anchors kTopLeft{true, true, false, false};
inline constexpr pf::Anchors kTopRight{false, true, true, false};
inline constexpr pf::Anchors kBottomLeft{true, false, false, true};
inline constexpr pf::Anchors kBottomRight{false, false, true, true};

// A window's key: a letter of one of its buttons' captions (either case) pushes that button;
// otherwise a left or right arrow key held down now pushes previous or next, whatever text came
// with the key. True when the key was one of these (a disabled button ignores its push).
bool pushButtonForKey(const std::string& key, std::initializer_list<std::pair<char, pf::PushButton*>> letters,
                      pf::PushButton* previous, pf::PushButton* next);

}  // namespace LQM
