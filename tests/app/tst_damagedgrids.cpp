// Grids over rows that another tool damaged: every number the grids show holds text no reader can
// take. Each grid window is opened from the menu, every cell of its lists and tables is asked for
// what a view paints, and the window is drawn: nothing may escape, and a value that cannot be shown
// is an empty cell.

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "MenuWindows.h"
#include "TestSupport.h"
#include "editing/frmFindDate.h"
#include "exercises/frmFindExercise.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"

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
    void cleanup()
    {
        // The windows' own loading reports what it cannot read: that is theirs to say, not this test's.
        fixture.takeErrorReports();
        Modal::takeFailures();
        Modal::clearHandlers();
        fixture.cleanup();
    }

    void gridsShowDamagedRows_data();
    void gridsShowDamagedRows();
};

void TestDamagedGrids::gridsShowDamagedRows_data()
{
    QTest::addColumn<int>("index");
    // The windows, among those the menu opens, that show grids.
    static const QStringList grids = {QStringLiteral("choose diet"),      QStringLiteral("meal journal"),
                                      QStringLiteral("exercise journal"), QStringLiteral("set meals"),
                                      QStringLiteral("set workouts"),     QStringLiteral("food dictionary"),
                                      QStringLiteral("food chooser"),     QStringLiteral("food groups"),
                                      QStringLiteral("exercise groups"),  QStringLiteral("recipes")};
    const auto& windows = MenuWindows::windows();
    for (int i = 0; i < windows.size(); ++i)
        if (grids.contains(QString::fromLatin1(windows[i].label))) QTest::newRow(windows[i].label) << i;
    QTest::newRow("exercise chooser") << kExerciseChooser;
    QTest::newRow("date chooser") << kDateChooser;
}

void TestDamagedGrids::gridsShowDamagedRows()
{
    QFETCH(int, index);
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
        QVERIFY(!w->grab().isNull());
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
}

QTEST_MAIN(TestDamagedGrids)
#include "tst_damagedgrids.moc"
