#include "editing/EntryDialog.h"

#include <QPushButton>

#include "app/GlobalVariables.h"

QString entryTitle(EntryMode mode, const QString& list)
{
    const QString start = mode == EntryMode::Delete   ? QStringLiteral("Delete from %1: ")
                          : mode == EntryMode::Update ? QStringLiteral("Update %1: ")
                                                      : QStringLiteral("Add to %1: ");
    return start.arg(list) + G().gDietName;
}

EntryButtons makeEntryButtons(QWidget* parent, const QRect& action, const QRect& cancel)
{
    QFont buttonFont = parent->font();
    buttonFont.setBold(true);
    auto make = [&](const QString& text, const char* name, const QRect& where) {
        auto* button = new QPushButton(text, parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(where);
        button->setFont(buttonFont);
        button->setAutoDefault(false);
        return button;
    };
    EntryButtons buttons{make(QStringLiteral("&OK"), "cmdAction", action),
                         make(QStringLiteral("&Cancel"), "cmdCancel", cancel)};
    // Tab reaches Cancel, but a click takes no focus, so cancelling never waits for a box's check.
    buttons.cancel->setFocusPolicy(Qt::TabFocus);
    return buttons;
}
