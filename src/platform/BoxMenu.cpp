/*
 * Tells whether an item of a one-line box's standard menu is wired to one of the box's own slots,
 * and cuts that wire. The connection is sought first by the slot's signature in QLineEdit's
 * meta-object, then by the member function's address, since a menu may have been connected either
 * way.
 */
#include "platform/BoxMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMetaMethod>

namespace {
// Each text must match a slot signature in QLineEdit's meta-object exactly, as indexOfSlot()
// compares whole signatures.
const char* slotName(BoxMenu::Item which)
{
    switch (which) {
        case BoxMenu::Item::Undo:
            return "undo()";
        case BoxMenu::Item::Redo:
            return "redo()";
        case BoxMenu::Item::Cut:
            return "cut()";
        case BoxMenu::Item::Copy:
            return "copy()";
        case BoxMenu::Item::Paste:
            return "paste()";
    }
    return "";
}
}  // namespace

bool BoxMenu::take(QAction* action, QLineEdit* box, Item which)
{
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    const QMetaObject& meta = QLineEdit::staticMetaObject;
    // disconnect() answers true only when such a connection existed, so true means the item ran
    // the box's own slot and now does not.
    if (QObject::disconnect(action, triggered, box, meta.method(meta.indexOfSlot(slotName(which))))) return true;
    switch (which) {
        case Item::Undo:
            return QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::undo);
        case Item::Redo:
            return QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::redo);
        case Item::Cut:
            return QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::cut);
        case Item::Copy:
            return QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::copy);
        case Item::Paste:
            return QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::paste);
    }
    return false;
}
