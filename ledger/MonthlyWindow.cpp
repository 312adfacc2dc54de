#include "ledger/MonthlyWindow.h"

MonthlyWindow::MonthlyWindow() : pf::Window(pf::Window::Frame::Document) {
  setTitle("LeafQuill Pro");
  setBounds(40, 60, 760, 520);
  MonthlyList = make<pf::ListBox>(10, 10, 740, 500);
}

namespace LQM {

std::int32_t getselecteditem() {
  MonthlyWindow* w = pf::existing<MonthlyWindow>();
  return w && w->MonthlyList ? w->MonthlyList->listIndex() : -1;
}

}  // namespace LQM
