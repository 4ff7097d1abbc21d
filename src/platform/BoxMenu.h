#pragma once
// A one-line box's own menu (QLineEdit::createStandardContextMenu), whose items may be made to do
// something else for the box.

class QAction;
class QLineEdit;

namespace BoxMenu {

// What an item of the menu does for the box.
enum class Item { Undo, Redo, Cut, Copy, Paste };

// Whether `action` of `box`'s own menu runs the box's `which` (connected by the slot's name or by the
// function); if so it no longer does, for the caller to connect what the item does instead.
bool take(QAction* action, QLineEdit* box, Item which);

}  // namespace BoxMenu
