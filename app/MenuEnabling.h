#pragma once
// Which menu commands are on offer, derived afresh before every menu display and every shortcut
// from the window in front, the open document, its entry count, the find text and the selection;
// the Month menu's check mark; the fiscal-year titles of the Month, Move and Copy items.
#include <cstdint>
#include <string>

namespace pf {
class Window;
}

namespace LQM {

// What the enabling rule looks at.
enum class FrontWindow { None, MovableModal, Main, Help, Other };
struct MenuState {
  FrontWindow front = FrontWindow::None;
  std::int32_t docflag = 0;
  std::int32_t numentries = 0;
  bool hasfindtext = false;
  std::int32_t selectedrow = -1;
  std::int32_t period = 0;
};

// Whether the window is of the class of that name; for windows of classes the caller does not
// link against.
bool iswindowclass(const pf::Window& w, const char* className);
// The class of a window as the rule sees it (a hidden window counts as none).
FrontWindow frontwindowkind(const pf::Window* w);
// The state now: the visible window in front, the module's document state, the main list's selection.
MenuState currentmenustate();
// Sets the enabled state of the 80 command items of the File, Utility, Month and Help menus.
void enablemenuitemsfor(const MenuState& state);

// The check mark on the current period's Month item, and on no other; with a period current, the
// Month, Move and Copy items are first titled for the open document's fiscal year.
void checkmonthmenu();
// The 24 Move and Copy items off.
void dimhmenusonnodoc();
// The six Sort items off, or on.
void dimsortbymenuitems();
void litesortbymenuitems();
// The 24 Move and Copy items on, except the current period's in each submenu.
void adjustmovecopyitems();
// Titles the Month, Move and Copy items with the open document's periods ("October 2009") and
// gives each Month item the key of its calendar month. m is the calendar month of period 1;
// outside 1 to 12 nothing changes.
void setfiscalmonthmenu(std::int32_t m);

// Whether a document handed over by the system must be refused now: a document is open, a
// new-document dialog is open, or a dialog, chooser or conversion is still running. Asked from
// within the open-document event.
bool documenthandoverrefused();

}  // namespace LQM
