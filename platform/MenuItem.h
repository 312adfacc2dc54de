#pragma once
// The menu model: one tree of items, the bar's menus at the top. Every item has a name unique in
// the whole bar; the program finds items by name (find) and binds commands to names on the
// application object. Captions may carry "&" before the access-key letter; a caption of "-" is a
// separator. Shortcuts use the notation "Cmd+N", "Cmd+Control+1" (Command and Control with 1),
// "Cmd+Shift+N", or a bare key "N", which means Command with it; on this platform Command is Ctrl
// and the extra Control is Alt.
//
// The items named EditUndo, EditCut, EditCopy, EditPaste, EditClear and EditSelectAll are the
// standard Edit commands: the layer carries them out on the focused text field and enables them by
// what that field allows. A Quit item quits the program. An About item is the one the Mac shows in
// its application menu; Linux programs show About in their Help menu only, so the layer never
// shows an item of kind About (the program's Help menu carries its own plain About item).
#include <memory>
#include <string>
#include <vector>

namespace pf {

class MenuItem {
 public:
  enum class Kind { Plain, Quit, About, Preferences };

  explicit MenuItem(const std::string& name, const std::string& caption = {}, const std::string& shortcut = {},
                    Kind kind = Kind::Plain);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  virtual ~MenuItem();

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  bool isSeparator() const { return caption_ == "-"; }

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& text);
  const std::string& shortcut() const { return shortcut_; }
  void setShortcut(const std::string& text);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool checked() const { return checked_; }
  void setChecked(bool on) { checked_ = on; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  // Enabled by the layer before each enabling pass when it has a handler (or is a Quit or Edit
  // command); the program's enabling event then has the last word.
  bool autoEnable() const { return autoEnable_; }
  void setAutoEnable(bool on) { autoEnable_ = on; }

  // Children: the items of a menu or submenu.
  MenuItem* append(std::unique_ptr<MenuItem> item);
  MenuItem* append(const std::string& name, const std::string& caption, const std::string& shortcut = {},
                   Kind kind = Kind::Plain);
  int count() const { return static_cast<int>(children_.size()); }
  MenuItem* child(int index) const;  // nullptr outside 0..count()-1
  // Removes every child (and theirs).
  void removeChildren();
  MenuItem* parent() const { return parent_; }
  const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }

  // This item or the first descendant of that name, depth first; nullptr when none.
  MenuItem* find(const std::string& name);

 private:
  std::string name_, caption_, shortcut_;
  Kind kind_;
  bool enabled_ = true, checked_ = false, visible_ = true, autoEnable_ = true;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

// The bar: its children are the menus.
class MenuBar : public MenuItem {
 public:
  MenuBar() : MenuItem("MenuBar") {}
  // The item of that name anywhere in the bar; nullptr when none.
  MenuItem* item(const std::string& name) { return find(name); }
  // The visible item whose shortcut is `keys` (normalised as by normalizeShortcut); nullptr when none.
  MenuItem* itemForShortcut(const std::string& keys);
};

// A shortcut in canonical form, "Ctrl+Alt+Shift+KEY" with the parts present, KEY upper-cased:
// "Cmd+N" and "N" give "Ctrl+N", "Cmd+Control+1" gives "Ctrl+Alt+1". Empty for an empty text.
std::string normalizeShortcut(const std::string& notation);
// Whether the item name is one of the standard Edit commands.
bool isEditCommand(const std::string& itemName);

}  // namespace pf
