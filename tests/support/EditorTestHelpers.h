#pragma once
// Helpers for the tests of the record editors with lines (recipes, set meals and workouts, the meal and
// exercise journals): a grid's column, the navigator's caption, enabled buttons, a dialog's amounts and
// name box, and a line added through the food or exercise chooser or opened from the grid.

#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <initializer_list>

#include "TestSupport.h"
#include "platform/RecordCursor.h"

namespace TestSupport {

// The grid's shown texts of a column, top to bottom.
QStringList gridColumn(const QAbstractItemView* grid, int c);

// The caption of the window's record navigator.
template <class Window>
QString navigator(Window* w)
{
    return w->Adodc1->property("text").toString();
}

// The named buttons that are enabled, in the order given, then "Adodc1" when the navigator is.
QStringList enabledOf(QWidget* window, std::initializer_list<const char*> buttons, const QWidget* navigator);

// The texts of the entry dialog's amount labels.
template <class Dialog>
QStringList amounts(Dialog* dlg)
{
    QStringList out;
    for (QLabel* label : dlg->lblAmount) out << label->text();
    return out;
}

// An entry dialog's name box showing `name`: whole when `whole` (no tip), else its start ended with "…"
// and the whole name in the tip; the dialog, shown, reads well. With READABILITY_PICTURES set to a
// folder, a picture of the dialog is saved there under its object name.
void checkNameBox(QDialog* dialog, const QLabel* box, const QString& name, bool whole);

enum class Chooser { Foods, Exercises };

// Clicks `button`, picks `code` in the chooser it opens; `entry` acts on the entry dialog that follows.
void addThroughChooserTo(QWidget* window, const QString& button, Chooser chooser, int code,
                         const std::function<void(QDialog*)>& entry);

template <class Dialog>
void addThroughChooserTo(QWidget* window, const QString& button, Chooser chooser, int code,
                         const std::function<void(Dialog*)>& entry)
{
    addThroughChooserTo(window, button, chooser, code, std::function<void(QDialog*)>([entry](QDialog* dialog) {
                            auto* dlg = qobject_cast<Dialog*>(dialog);
                            QVERIFY(dlg);
                            entry(dlg);
                        }));
}

// Moves `lines` to `row` and clicks `button`; `body` acts on the line's dialog that opens.
template <class Dialog>
void openOnLine(QWidget* window, RecordCursor* lines, int row, const QString& button,
                const std::function<void(Dialog*)>& body)
{
    lines->moveTo(row);
    answerNext([body](QDialog* dialog) { body(qobject_cast<Dialog*>(dialog)); });
    click(window, button);
}

}  // namespace TestSupport
