/*
 * Builds a tree of menu items in which each parent owns its children, and finds items in it by
 * name or by shortcut. Changes to the row directly under the root are signalled through
 * menuCaptionsChanged; deeper changes are not. Shortcut lookup brings each item's notation into
 * one normal form and compares that with the keys asked for, so the caller must pass keys in the
 * same form.
 */
#include "platform/MenuItem.h"

#include <cctype>

#include "platform/MenuSignals.h"

namespace pf {

MenuItem::MenuItem(const std::string& name, const std::string& caption, const std::string& shortcut, Kind kind)
    : name_(name), caption_(caption), shortcut_(shortcut), kind_(kind) {}

MenuItem::~MenuItem() = default;

void MenuItem::setCaption(const std::string& text) {
  caption_ = text;
  if (parent_ && !parent_->parent_) detail::menuCaptionsChanged();
}

void MenuItem::setShortcut(const std::string& text) { shortcut_ = text; }

// The returned pointer stays good as more items are added, since the vector moves only the owning
// pointers; it dangles once removeChildren or the parent's end destroys the item.
MenuItem* MenuItem::append(std::unique_ptr<MenuItem> item) {
  item->parent_ = this;
  children_.push_back(std::move(item));
  if (!parent_) detail::menuCaptionsChanged();
  return children_.back().get();
}

void MenuItem::removeChildren() {
  children_.clear();
  if (!parent_) detail::menuCaptionsChanged();
}

MenuItem* MenuItem::append(const std::string& name, const std::string& caption, const std::string& shortcut,
                           Kind kind) {
  return append(std::make_unique<MenuItem>(name, caption, shortcut, kind));
}

MenuItem* MenuItem::child(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Depth first, starting with this item itself: of several items with the same name, the first in
// menu order wins.
MenuItem* MenuItem::find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (MenuItem* f = c->find(name)) return f;
  return nullptr;
}

namespace {
MenuItem* findShortcut(MenuItem* item, const std::string& keys) {
  // A hidden item hides its whole submenu from the search.
  if (!item->visible()) return nullptr;
  if (!item->isSeparator() && item->count() == 0 && !item->shortcut().empty() &&
      normalizeShortcut(item->shortcut()) == keys)
    return item;
  for (auto& c : item->children())
    if (MenuItem* f = findShortcut(c.get(), keys)) return f;
  return nullptr;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

MenuItem* MenuBar::itemForShortcut(const std::string& keys) {
  if (keys.empty()) return nullptr;
  for (auto& c : children())
    if (MenuItem* f = findShortcut(c.get(), keys)) return f;
  return nullptr;
}

std::string normalizeShortcut(const std::string& notation) {
  if (notation.empty()) return {};
  bool alt = false, shift = false;
  std::string key;
  // Split at "+", but a trailing "+" is the key itself ("Cmd++").
  std::vector<std::string> parts;
  std::string cur;
  for (std::size_t i = 0; i < notation.size(); ++i) {
    char c = notation[i];
    // A "+" separates only after some text: "Cmd++" gives the parts "Cmd" and "+", so the key is
    // "+".
    if (c == '+' && !cur.empty()) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  // All parts but the last are modifiers, in any order or case; "Cmd" needs no flag because the
  // prefix below is always added. "shift+Option+s" becomes "Ctrl+Alt+Shift+S", and a bare "s"
  // becomes "Ctrl+S".
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string m = upper(parts[i]);
    if (m == "CONTROL" || m == "OPTION" || m == "ALT")
      alt = true;
    else if (m == "SHIFT")
      shift = true;
  }
  key = parts.empty() ? std::string() : upper(parts.back());
  std::string out = "Ctrl+";  // every menu shortcut includes Command, also the bare-key form
  if (alt) out += "Alt+";
  if (shift) out += "Shift+";
  return out + key;
}

bool isEditCommand(const std::string& n) {
  return n == "EditUndo" || n == "EditCut" || n == "EditCopy" || n == "EditPaste" || n == "EditClear" ||
         n == "EditSelectAll";
}

}  // namespace pf
