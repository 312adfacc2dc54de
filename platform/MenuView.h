#pragma once
// The Qt side of the menu model: a QMenuBar on every document window and on the menu host, filled
// afresh from the model each time a menu opens. Internal to platform/.
class QWidget;

namespace pf {
class Window;
}

namespace pf::detail {

// Lets the menu side hear from the windows and the application (MenuSignals.h); once, with Qt's
// application.
void installMenuView();
// Whether key events of this top-level widget look for menu shortcuts.
bool carriesMenuBar(QWidget* window);

}  // namespace pf::detail
