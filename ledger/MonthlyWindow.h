#pragma once
// The main window: the current period's entries of the open document. Created hidden at
// start-up; shown once a document is open.
#include <cstdint>

#include "platform/ListBox.h"
#include "platform/Window.h"

class MonthlyWindow : public pf::Window {
 public:
  MonthlyWindow();
  static MonthlyWindow* Instance() { return pf::instance<MonthlyWindow>(); }

  pf::ListBox* MonthlyList = nullptr;
};

namespace LQM {
// The first selected row of the main list; -1 when none is selected or the window does not exist.
std::int32_t getselecteditem();
}  // namespace LQM
