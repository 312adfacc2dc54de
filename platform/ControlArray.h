#pragma once
// A control array: controls of one kind reached by index, whose handlers receive the index.
//   rates.add(new pf::TextField(*this, 183, 112 + 30 * i, 112, 22));
//   rates.bind(&pf::TextField::TextChange, [this](int i) { RateText_TextChange(i); });
#include <cstddef>
#include <functional>
#include <vector>

namespace pf {

template <class C>
class ControlArray {
 public:
  // Appends a control (owned by its window) and returns its index.
  int add(C* control) {
    items_.push_back(control);
    return static_cast<int>(items_.size()) - 1;
  }
  C* operator[](int index) const { return at(index); }
  // nullptr outside 0..size()-1.
  C* at(int index) const { return index >= 0 && index < size() ? items_[static_cast<std::size_t>(index)] : nullptr; }
  int size() const { return static_cast<int>(items_.size()); }
  // The index of a control, -1 when it is not in the array.
  int indexOf(const C* control) const {
    for (int i = 0; i < size(); ++i)
      if (items_[static_cast<std::size_t>(i)] == control) return i;
    return -1;
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Binds one event of every control to a handler taking the control's index.
  template <class Event, class Handler>
  void bind(Event C::*event, Handler handler) {
    for (int i = 0; i < size(); ++i) bindOne(items_[static_cast<std::size_t>(i)]->*event, handler, i);
  }

 private:
  template <class R, class... Args, class Handler>
  static void bindOne(std::function<R(Args...)>& slot, Handler handler, int index) {
    slot = [handler, index](Args... args) -> R { return handler(index, args...); };
  }
  std::vector<C*> items_;
};

}  // namespace pf
