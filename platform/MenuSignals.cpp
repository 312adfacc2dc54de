/*
 * Forwards window and application events to callbacks held in one shared listener, testing each
 * first because invoking an empty std::function throws.
 */
#include "platform/MenuSignals.h"

#include <QWidget>
#include <utility>

namespace pf::detail {

namespace {
MenuListener& listener() {
  static MenuListener l;
  return l;
}
}  // namespace

// Replaces the whole set, so a callback left empty in l is silent even if an earlier registration
// had filled it.
void listenForMenus(MenuListener l) { listener() = std::move(l); }

void windowsChanged() {
  if (listener().windowsChanged) listener().windowsChanged();
}

void attachMenuBar(Window* w) {
  if (listener().windowMade) listener().windowMade(w);
}

void menuCaptionsChanged() {
  if (listener().captionsChanged) listener().captionsChanged();
}

QWidget* menuHost() { return listener().host ? listener().host() : nullptr; }

bool menuHostVisible() {
  QWidget* h = menuHost();
  return h && h->isVisible();
}

void destroyMenuHost() {
  if (listener().applicationGone) listener().applicationGone();
}

}  // namespace pf::detail
