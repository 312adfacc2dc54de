#pragma once
// Controls that show a text (labels, push buttons, check boxes, radio buttons, pop-up menus, captions in text
// fields) are sized from their font's metrics, and text fields are as tall as their font needs:
// one whose text needs more room than its layout gives it, under a larger desktop font, grows into the free room beside
// it (to the side its text is aligned from, then the other; a multi-line label downwards), never over another control
// or past its window's content; where that room is not enough, every text of the window is drawn smaller by one share
// of its own size, the largest at which all of them show whole, never below two thirds nor below the desktop's smallest
// readable font (a pop-up menu shows its chosen row whole then, its list every row). What still does not fit grows out
// of line. Internal to platform/.
#include <QFont>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

namespace pf {
class Control;
class ControlHost;
namespace detail {

// The least share of their own sizes a window's layout and its texts are drawn at: a fifth smaller.
// A window that would need less grows past the screen instead, where it scrolls.
inline constexpr double kLeastShare = 0.8;

// Marks a text field whose text is a caption (TextField::setCaption).
inline constexpr const char* kCaptionField = "lqCaptionField";

// The size the widget's text needs as its style draws it; none for a widget that shows no such text.
// A chooser typed into and a text area scroll their text: they need only their font's height, or
// nothing, but are drawn at the window's text size.
// A multi-line label's width is its own: it needs the height its wrapped lines take at that width.
std::optional<QSize> neededTextSize(const QWidget& w);

// The font the widget was given, before its window's texts were drawn smaller to fit.
QFont ownFont(const QWidget& w);

// Gives every control of the window that needs it the room its text needs.
void fitTexts(ControlHost& w);
// The same for one control, whose text or font changed.
void fitText(Control& c);

// What a control lacks, in pixels across and down, to show its text whole at a share of its size.
struct RoomLacking {
  Control* control;
  int across, down;
};
// The controls of the window that do not show their texts whole at that share of their own sizes,
// once each has taken the room on the other side of it too (which it keeps), and what each lacks there.
std::vector<RoomLacking> roomLackingAt(ControlHost& w, double share);

// The share of their own sizes the window's texts are drawn at since they were last fitted (1: whole).
double textShare(const ControlHost& w);
// Whether a text of the window is still cut there, drawn at its least size (no less than what reads
// on a screen) and grown out of line: it needs more room.
bool textsCut(const ControlHost& w);

}  // namespace detail
}  // namespace pf
