#pragma once
// Menu shortcuts: a key typed with Ctrl in a window that carries the menu bar runs the menu
// command it is the shortcut of, before any control sees the key.

namespace pf::detail {

// Hands the key filter (System.h) the dispatch of menu shortcuts; once, with Qt's application.
void installShortcutFilter();

}  // namespace pf::detail
