/*
 * Builds the pieces every entry dialog shares: its caption, its OK and Cancel buttons, the
 * constant-size ground its controls stand on, and the name box. Each maker creates its widget as a
 * child of the given parent and returns it, so the parent's widget tree owns it.
 */
#include "editing/EntryDialog.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/GlobalVariables.h"
#include "platform/Twips.h"

// The diet name is read from the globals at call time, so the caption names whichever diet is
// current when the dialog loads.
QString entryTitle(EntryMode mode, const QString& list) { return entryTitle(mode, list, G().gDietName); }

QString entryTitle(EntryMode mode, const QString& list, const QString& dietName)
{
    // Any mode other than Delete or Update takes the Add wording; with Update, list "Recipe" and
    // diet "Main", the caption is "Update Recipe: Main".
    const QString start = mode == EntryMode::Delete   ? QStringLiteral("Delete from %1: ")
                          : mode == EntryMode::Update ? QStringLiteral("Update %1: ")
                                                      : QStringLiteral("Add to %1: ");
    return start.arg(list) + dietName;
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
        // A button does not become the default merely by taking focus; only the action button,
        // made default below, answers Enter.
        button->setAutoDefault(false);
        return button;
    };
    EntryButtons buttons{make(QStringLiteral("&OK"), "cmdAction", action),
                         make(QStringLiteral("&Cancel"), "cmdCancel", cancel)};
    buttons.action->setDefault(true);
    // Tab reaches Cancel, but a click takes no focus, so cancelling never waits for a box's check.
    buttons.cancel->setFocusPolicy(Qt::TabFocus);
    return buttons;
}

QWidget* makeEntryPicture(QWidget* dialog, int widthTwips, int heightTwips)
{
    // The size is set once from twips and cannot be changed by the user; the picture then covers
    // the whole client rectangle.
    dialog->setFixedSize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
    auto* picture = new QWidget(dialog);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(dialog->rect());
    return picture;
}

QLabel* makeNameBox(QWidget* parent, const QString& objectName, const QRect& where)
{
    auto* box = new QLabel(parent);
    box->setObjectName(objectName);
    box->setTextFormat(Qt::PlainText);
    box->setWordWrap(true);
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Base);
    box->setForegroundRole(QPalette::Text);
    box->setIndent(2);
    QRect geometry = where;
    // This measures two lines of the box's own font. The height is raised to that, plus the frame
    // on both sides and two pixels; a taller `where` is kept as given.
    const int twoLines = box->fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), 0, QStringLiteral("A\nA")).height();
    geometry.setHeight(std::max(geometry.height(), twoLines + 2 * box->frameWidth() + 2));
    box->setGeometry(geometry);
    return box;
}
