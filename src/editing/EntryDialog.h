#pragma once
// What every entry dialog of a buffered editor shares, whatever it enters (a food, an exercise): the
// request its opener gives it (the mode and the line), the caption that names it, the Add/Save/Delete
// and Cancel buttons, and the answer it gives back. A dialog writes only the line; the opener marks
// itself changed and shows its buffer again (takeEntryAnswer).

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "platform/ModalSeam.h"
#include "platform/RecordEditor.h"
#include "platform/WindowRegistry.h"

class QLabel;
class QPushButton;
class QWidget;

enum class EntryMode { Add, Update, Delete };

// A food line of a buffered editor (meal journal, recipe, set meal, generated menu) as its dialog
// takes and gives it.
struct FoodLine {
    qint32 key = 0;  // the line's key in the buffer; 0 for a line to add
    qint32 food = 0;
    QString name;
    QString amount;  // as the form shows it
    QString measure;
    QString mealType;      // where the list keeps meals
    QString instructions;  // a recipe line's
};

// An exercise line of a journal day or a set workout as its dialog takes and gives it.
struct ExerciseLine {
    qint32 key = 0;  // the line's key in the buffer; 0 for a line to add
    qint32 exercise = 0;
    QString name;
    QString minutes;  // as the form shows it
};

// What the opener asks: for Add, the line to add (the picked food or exercise, the defaults); for
// Update and Delete, the line chosen in its grid.
template <class Line>
struct EntryRequest {
    EntryMode mode = EntryMode::Add;
    Line line;
};

// What the dialog answers once closed; none when it was cancelled. `written` is false when the write
// failed (the failure was reported and the buffer is as it was).
template <class Line>
struct EntryAnswer {
    Line line;
    bool written = false;
};

// Shows the one dialog of its class loaded with `load` (the request, and where the line goes) and
// answers what it wrote.
template <class Dialog, class... Load>
auto openEntryDialog(const Load&... load)
{
    Dialog* dialog = WindowRegistry::instance<Dialog>();
    dialog->load(load...);
    Modal::exec(dialog);
    return dialog->answer();
}

// The opener's side: a written line marks the editor changed; any answer but Cancel shows its buffer
// again (`showBuffer`, even after a failed write).
template <class Line>
void takeEntryAnswer(RecordEditor* editor, const std::optional<EntryAnswer<Line>>& answer,
                     const std::function<void()>& showBuffer)
{
    if (!answer) return;
    if (answer->written) editor->setChanged(true);
    showBuffer();
}

// "Add to <list>: ", "Update <list>: " or "Delete from <list>: ", then the diet's name (the current
// diet's unless given).
QString entryTitle(EntryMode mode, const QString& list);
QString entryTitle(EntryMode mode, const QString& list, const QString& dietName);

// The bold action button ("&OK" until the mode names it), the dialog's default button, so that Enter
// in a box does what it does, and "&Cancel". Cancelling writes nothing, so Cancel takes no focus: it
// does not wait for the amount to pass its check.
struct EntryButtons {
    QPushButton* action;
    QPushButton* cancel;
};
EntryButtons makeEntryButtons(QWidget* parent, const QRect& action, const QRect& cancel);

// Fixes the dialog's size (in twips) and fills it with the "Picture1" ground its controls stand on.
QWidget* makeEntryPicture(QWidget* dialog, int widthTwips, int heightTwips);

// The box that shows the name of an entry's food or exercise: plain text on up to two lines, grown
// where two lines of its font need more height than `where` gives. Filled through
// WindowParts::setFittedText, which cuts a longer name after the last line the box holds and puts
// the whole name in the box's tip.
QLabel* makeNameBox(QWidget* parent, const QString& objectName, const QRect& where);
