#pragma once
// The keys that push a window's buttons.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Control.h"

namespace pf {
class PushButton;
}

namespace LQM {

// A window's key: a letter of one of its buttons' captions (either case) pushes that button;
// otherwise a left or right arrow key held down now pushes previous or next, whatever text came
// with the key. True when the key was one of these (a disabled button ignores its push).
bool pushButtonForKey(const std::string& key, std::initializer_list<std::pair<char, pf::PushButton*>> letters,
                      pf::PushButton* previous, pf::PushButton* next);

}  // namespace LQM
