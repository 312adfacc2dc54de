#pragma once
// Where a window goes on the screens: wholly inside one, the window manager's frame included (see
// Window::show). Internal to platform/.
#include <QRect>

namespace pf::detail {
class WindowFrame;

// The room a window laid out to fit its screen takes, inside the window manager's frame. Before any
// window's frame is known, room is kept for a usual one (a title bar and thin edges): a window laid
// out to the screen's very edge would scroll once its frame came.
QRect roomFor(const WindowFrame& frame);

}  // namespace pf::detail
