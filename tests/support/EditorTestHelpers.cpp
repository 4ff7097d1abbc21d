/*
 * Helpers for editor tests. They read a grid's column texts through its model and list which named
 * buttons are enabled. They drive the food or exercise chooser, then the entry dialog after it, by
 * queuing answers with answerNext before the click that opens them. They also check an entry
 * dialog's name box and readability. The chooser's answer is queued first because the chooser
 * opens before the entry dialog.
 */
#include "EditorTestHelpers.h"

#include "Readability.h"
#include "TestSupport.h"
#include "exercises/frmFindExercise.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/RecordCursor.h"

namespace TestSupport {

QStringList gridColumn(const QAbstractItemView* grid, int c)
{
    QStringList out;
    const QAbstractItemModel* model = grid->model();
    // Uses the default display role, so these are the texts the grid shows. Rows are counted under
    // the model's root, and a model with no rows gives an empty list.
    for (int row = 0; row < model->rowCount(); ++row) out << model->index(row, c).data().toString();
    return out;
}

QStringList enabledOf(QWidget* window, std::initializer_list<const char*> buttons, const QWidget* navigator)
{
    QStringList out;
    for (const char* name : buttons)
        if (findWidget(window, QString::fromLatin1(name))->isEnabled()) out << QString::fromLatin1(name);
    // The navigator is always listed last, under the fixed name "Adodc1", whatever its object name
    // is.
    if (navigator->isEnabled()) out << QStringLiteral("Adodc1");
    return out;
}

namespace {
// Goes through `cursor`, a pointer to the chooser class's cursor member, to find the row whose
// `key` column equals `code`, then moves there and clicks cmdChoose. A failed QVERIFY returns from
// this function, so no click happens when the dialog is of another class or the code is absent.
template <class Finder>
void pick(QDialog* dialog, RecordCursor* Finder::*cursor, const QString& key, int code)
{
    auto* chooser = qobject_cast<Finder*>(dialog);
    QVERIFY(chooser);
    const int row = (chooser->*cursor)->indexOf(key, code);
    QVERIFY(row >= 0);
    (chooser->*cursor)->moveTo(row);
    click(chooser, QStringLiteral("cmdChoose"));
}
}  // namespace

void addThroughChooserTo(QWidget* window, const QString& button, Chooser chooser, int code,
                         const std::function<void(QDialog*)>& entry)
{
    answerNext([chooser, code](QDialog* dialog) {
        if (chooser == Chooser::Foods)
            pick(dialog, &frmFindFoods::rsFindFoods, QStringLiteral("NDB_No"), code);
        else
            pick(dialog, &frmFindExercise::rsFindExercise, QStringLiteral("Exercise_Cd"), code);
    });
    // Queued after the chooser's answer so it handles the second dialog, the one that opens once
    // the chooser has closed.
    answerNext(entry);
    click(window, button);
}

void checkNameBox(QDialog* dialog, const QLabel* box, const QString& name, bool whole)
{
    dialog->show();
    if (whole) {
        QCOMPARE(box->text(), name);
        QCOMPARE(box->toolTip(), QString());
    } else {
        // A cut name must end in the single character U+2026. Once that is chopped off, what
        // remains must begin the full name.
        QVERIFY(box->text().endsWith(QChar(0x2026)));
        QVERIFY(name.startsWith(box->text().chopped(1)));
        QCOMPARE(box->toolTip(), name);
    }
    QStringList findings;
    for (const Readability::Finding& f : Readability::check(dialog)) findings << f.toString();
    QCOMPARE(findings, QStringList());
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    // A picture is saved only when the variable is set and non-empty.
    if (!pictures.isEmpty()) dialog->grab().save(pictures + QLatin1Char('/') + dialog->objectName() + ".png");
}

}  // namespace TestSupport
