// Grids over rows that another tool damaged: every number the grids show holds text no reader can
// take. Each grid window is opened from the menu, every cell of its lists and tables is asked for
// what a view paints, and the grids are drawn: nothing may escape, a value that cannot be shown is an
// empty cell, and the window says no more than the reports its row names. A grid whose rows cannot
// be read at all says so once, after the paint, and does not try again at every paint.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "MenuWindows.h"
#include "TestSupport.h"
#include "editing/frmFindDate.h"
#include "exercises/frmFindExercise.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WorkCount.h"

using namespace TestSupport;

namespace {
// The tables the grids read. Keys and codes stay whole, so that the damaged rows are still the
// ones the windows show.
void damageEveryNumber()
{
    static const QRegularExpression keyLike(QStringLiteral("code|cd$|_no$|^id$|seq"),
                                            QRegularExpression::CaseInsensitiveOption);
    Db::run(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    for (const char* table : {"DIETS", "MEAL_JOURNAL_CHILD", "EXERCISE_JOURNAL_CHILD", "RECIPE_CHILD",
                              "SET_MEALS_CHILD", "SET_EX_CHILD", "WEIGHT", "EX_DICTIONARY", "ABBREV"}) {
        QStringList sets;
        QSqlQuery columns = Db::run(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromLatin1(table)));
        while (Db::next(columns)) {
            const QString name = columns.value(1).toString();
            const QString type = columns.value(2).toString().toUpper();
            if (columns.value(5).toInt() > 0 || keyLike.match(name).hasMatch()) continue;
            if (type == QLatin1String("REAL") || type == QLatin1String("INTEGER"))
                sets << QLatin1Char('"') + name + QStringLiteral("\" = 'abc'");
        }
        QVERIFY2(!sets.isEmpty(), table);
        Db::run(QStringLiteral("UPDATE %1 SET ").arg(QString::fromLatin1(table)) + sets.join(QStringLiteral(", ")));
    }
    Db::run(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

// Choosers the menu does not open itself.
constexpr int kExerciseChooser = -1;
constexpr int kDateChooser = -2;

// What a view asks of its model while it paints a cell.
const int kRoles[] = {Qt::DisplayRole,    Qt::EditRole,       Qt::ToolTipRole, Qt::TextAlignmentRole,
                      Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole,    Qt::DecorationRole,
                      Qt::CheckStateRole, Qt::SizeHintRole,   Qt::UserRole};

// Whether a cell's picture holds its ground alone: one colour, a few pixels inside its edges (where
// grid lines and the focus ring lie).
bool drawsNothing(const QImage& picture, const QRect& cell)
{
    const QRect inner = cell.adjusted(4, 4, -4, -4).intersected(picture.rect());
    if (inner.isEmpty()) return true;
    const QRgb ground = picture.pixel(inner.topLeft());
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (picture.pixel(x, y) != ground) return false;
    return true;
}

// Draws each shown grid of the window and compares its first row with what the model says: a cell
// without text is drawn empty, and the row draws some text (the picture is a real one).
void gridsDrawTheirCells(QWidget* window)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model || model->rowCount() == 0 || qobject_cast<QHeaderView*>(view)) continue;
        const QImage picture = view->viewport()->grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        QVERIFY2(ratio == 1.0, "cells are compared at 100 %");
        int drawn = 0;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(0, column);
            const QRect cell = view->visualRect(index);
            // A column with a delegate of its own (the chooser's default button) draws more than text.
            if (cell.isEmpty() || !view->viewport()->rect().contains(cell.center()) ||
                view->itemDelegateForIndex(index) != view->itemDelegate())
                continue;
            const bool blank = drawsNothing(picture, cell);
            if (index.data(Qt::DisplayRole).toString().isEmpty())
                QVERIFY2(blank, qPrintable(QStringLiteral("%1: the empty cell (0, %2) shows something")
                                               .arg(view->objectName())
                                               .arg(column)));
            else if (!blank)
                ++drawn;
        }
        QVERIFY2(drawn > 0, qPrintable(view->objectName() + QStringLiteral(": the first row shows no text")));
    }
}
}  // namespace

class TestDamagedGrids : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        MenuWindows::fillJournals(fixture, 2);
        damageEveryNumber();
    }
    void cleanup() { fixture.cleanup(); }

    void gridsShowDamagedRows_data();
    void gridsShowDamagedRows();
    void unreadableRowsAreSaidOnce();
};

void TestDamagedGrids::gridsShowDamagedRows_data()
{
    QTest::addColumn<int>("index");
    // Where each report comes from: the procedure and window that report it, once each.
    QTest::addColumn<QStringList>("reports");
    // The windows, among those the menu opens, that show grids.
    static const QStringList grids = {QStringLiteral("choose diet"),      QStringLiteral("meal journal"),
                                      QStringLiteral("exercise journal"), QStringLiteral("set meals"),
                                      QStringLiteral("set workouts"),     QStringLiteral("food dictionary"),
                                      QStringLiteral("food chooser"),     QStringLiteral("food groups"),
                                      QStringLiteral("exercise groups"),  QStringLiteral("recipes")};
    const auto& windows = MenuWindows::windows();
    // The food dictionary, which the chooser is opened from, says once that it cannot read the
    // damaged nutrient amounts of the food it shows.
    const QStringList dictionary = {QStringLiteral("in procedure SetNutrientAmounts of Form frmFoodDictionary")};
    for (int i = 0; i < windows.size(); ++i) {
        const QString label = QString::fromLatin1(windows[i].label);
        if (grids.contains(label))
            QTest::newRow(windows[i].label)
                << i
                << (label.startsWith(QLatin1String("food ")) && label != QLatin1String("food groups") ? dictionary
                                                                                                      : QStringList());
    }
    QTest::newRow("exercise chooser") << kExerciseChooser << QStringList();
    QTest::newRow("date chooser") << kDateChooser << QStringList();
}

void TestDamagedGrids::gridsShowDamagedRows()
{
    QFETCH(int, index);
    QFETCH(QStringList, reports);
    int cells = 0;
    const MenuWindows::Action look = [&cells](QWidget* w) {
        for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = view->model();
            if (!model) continue;
            for (int row = 0; row < qMin(model->rowCount(), 60); ++row)
                for (int column = 0; column < model->columnCount(); ++column) {
                    for (int role : kRoles) model->data(model->index(row, column), role);
                    ++cells;
                }
        }
        gridsDrawTheirCells(w);
        // The chooser's default mark and weekly rate, text no reader takes, show as empty cells.
        if (auto* grid = w->findChild<QTableView*>(QStringLiteral("DataGrid1"))) {
            QVERIFY(grid->model()->rowCount() > 0);
            QCOMPARE(grid->model()->index(0, 1).data().toString(), QString());
            QCOMPARE(grid->model()->index(0, 3).data().toString(), QString());
        }
    };
    if (index == kExerciseChooser || index == kDateChooser) {
        answerNext([&look](QDialog* dialog) {
            look(dialog);
            dialog->reject();
        });
        if (index == kExerciseChooser)
            frmFindExercise::Find(QStringLiteral("Add"));
        else
            frmFindDate::Find(QStringLiteral("ExerciseJournal"));
    } else {
        QVERIFY(MenuWindows::visit(MenuWindows::windows()[index], look));
    }
    QVERIFY2(cells > 0, "the window shows no grid cell");
    const QStringList said = fixture.takeErrorReports();
    QVERIFY2(said.size() == reports.size(),
             qPrintable(QStringLiteral("%1 reports:\n").arg(said.size()) + said.join(QLatin1Char('\n'))));
    for (int i = 0; i < said.size(); ++i) QVERIFY2(said[i].contains(reports[i]), qPrintable(said[i]));
}

void TestDamagedGrids::unreadableRowsAreSaidOnce()
{
    int listed = 0;
    WorkCount::Counts firstPaint, secondPaint;
    QStringList duringPaints, afterwards;
    answerNext([&](QDialog* chooser) {
        auto* grid = find<QTableView>(chooser, QStringLiteral("dgrResults"));
        listed = grid->model()->rowCount();
        // The rows beyond the first ones shown have not been read; now they cannot be.
        breakTable(QStringLiteral("FD_GROUP"));
        grid->scrollToBottom();
        const WorkCount::Counts before = WorkCount::now();
        grid->viewport()->grab();
        const WorkCount::Counts between = WorkCount::now();
        grid->viewport()->grab();
        firstPaint = between - before;
        secondPaint = WorkCount::now() - between;
        duringPaints = fixture.takeErrorReports();
        QCoreApplication::processEvents();
        afterwards = fixture.takeErrorReports();
        mendTable(QStringLiteral("FD_GROUP"));
        chooser->reject();
    });
    frmFindFoods::Find(QStringLiteral("Recipes"));
    QVERIFY(listed > 1000);
    QCOMPARE(firstPaint.statements, 1);
    QCOMPARE(secondPaint.statements, 0);
    QCOMPARE(duringPaints, QStringList());
    QCOMPARE(afterwards.size(), 1);
    QVERIFY2(afterwards[0].startsWith(QLatin1String("Some rows of this list could not be read")),
             qPrintable(afterwards[0]));
}

QTEST_MAIN(TestDamagedGrids)
#include "tst_damagedgrids.moc"
