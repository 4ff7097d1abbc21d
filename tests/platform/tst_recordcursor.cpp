// The record pieces every editing window shares: the in-memory cursor with its pending edits and
// move hooks, its grid model, the navigator bar and the self-checking field.

#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "TestSupport.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"

namespace {
const QStringList kColumns = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Weight")};

QList<QVariantList> sampleRows()
{
    return {
        {1, QStringLiteral("banana"), 10.0}, {2, QStringLiteral("Apple"), 9.0}, {3, QStringLiteral("cherry"), 100.0}};
}

QVariantList column(const RecordCursor& cursor, const QString& name)
{
    QVariantList values;
    for (int row = 0; row < cursor.count(); ++row) values << cursor.valueAt(row, name);
    return values;
}
}  // namespace

class TestRecordCursor : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    void init() { fixture.initEmpty(); }
    void cleanup() { fixture.cleanup(); }

    void movesStopAtBofAndEof();
    void loadsBoundQueryAndKeepsRowsOnFailure();
    void pendingEditsStayUntilCommitted();
    void newRowIsAppendedOnlyOnCommit();
    void willMoveHookVetoesOrCancels();
    void moveAwayFromPendingEditIsRefused();
    void findMovesOnlyOnMatch();
    void modelSortsNumbersByValue();
    void navigatorBarCaptionAndButtons();
    void gridFollowsCursorAndVeto();
    void validatedFieldKeepsFocusOnFailure_data();
    void validatedFieldKeepsFocusOnFailure();
    void recheckGivesFocusBack();
};

void TestRecordCursor::movesStopAtBofAndEof()
{
    RecordCursor empty;
    empty.setRows(kColumns, {});
    QVERIFY(empty.isBOF() && empty.isEOF() && !empty.onRow());
    QVERIFY_THROWS_EXCEPTION(AppError, empty.value(0));

    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    QSignalSpy moved(&cursor, &RecordCursor::moveComplete);
    QCOMPARE(cursor.index(), 0);
    QVERIFY(cursor.moveLast());
    QCOMPARE(cursor.value(QStringLiteral("name")).toString(), QStringLiteral("cherry"));
    QVERIFY(cursor.moveNext());
    QVERIFY(cursor.isEOF() && !cursor.isBOF());
    QVERIFY(cursor.moveNext());  // stays at EOF
    QCOMPARE(cursor.index(), 3);
    QVERIFY(cursor.moveFirst());
    QVERIFY(cursor.movePrevious());
    QVERIFY(cursor.isBOF());
    QVERIFY(!cursor.moveTo(7));
    QVERIFY(cursor.moveTo(1));
    QCOMPARE(cursor.value(0).toInt(), 2);
    QCOMPARE(moved.count(), 6);
}

void TestRecordCursor::loadsBoundQueryAndKeepsRowsOnFailure()
{
    Db::run(QStringLiteral("CREATE TABLE T (Code INTEGER, Name TEXT)"));
    Db::run(QStringLiteral("INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    RecordCursor cursor;
    cursor.load(QStringLiteral("SELECT Code, Name AS Label FROM T WHERE Code >= ? ORDER BY Code"), {2});
    QCOMPARE(cursor.columns(), QStringList({QStringLiteral("Code"), QStringLiteral("Label")}));
    QCOMPARE(column(cursor, QStringLiteral("LABEL")), QVariantList({QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(cursor.columnIndex(QStringLiteral("nothing")), -1);
    QVERIFY_THROWS_EXCEPTION(AppError, cursor.value(QStringLiteral("nothing")));
    QVERIFY_THROWS_EXCEPTION(AppError, cursor.load(QStringLiteral("SELECT * FROM Missing")));
    QCOMPARE(cursor.count(), 2);
}

void TestRecordCursor::pendingEditsStayUntilCommitted()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    cursor.moveTo(1);
    cursor.setValue(QStringLiteral("Name"), QStringLiteral("Pear"));
    QCOMPARE(cursor.editMode(), RecordCursor::EditMode::Editing);
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("Pear"));
    QCOMPARE(cursor.valueAt(1, QStringLiteral("Name")).toString(), QStringLiteral("Apple"));
    QCOMPARE(cursor.changedColumns(), QStringList{QStringLiteral("Name")});
    QCOMPARE(cursor.pendingRecord().value(QStringLiteral("Name")).toString(), QStringLiteral("Pear"));
    cursor.cancelEdit();
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("Apple"));
    QCOMPARE(cursor.editMode(), RecordCursor::EditMode::None);

    cursor.setValue(QStringLiteral("Weight"), 12.5);
    cursor.commitEdit();
    QCOMPARE(cursor.valueAt(1, QStringLiteral("Weight")).toDouble(), 12.5);
    QVERIFY(cursor.changedColumns().isEmpty());
}

void TestRecordCursor::newRowIsAppendedOnlyOnCommit()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    cursor.moveTo(1);
    QVERIFY(cursor.addNew({{QStringLiteral("Name"), QStringLiteral("fig")}}));
    QVERIFY(cursor.isAdding() && cursor.onRow() && !cursor.isEOF());
    QCOMPARE(cursor.count(), 3);
    QVERIFY(cursor.value(QStringLiteral("Code")).isNull());
    QVERIFY(!cursor.addNew());  // one new row at a time
    cursor.cancelEdit();
    QCOMPARE(cursor.index(), 1);  // back where it stood
    QCOMPARE(cursor.count(), 3);

    QVERIFY(cursor.addNew({{QStringLiteral("Name"), QStringLiteral("fig")}}));
    cursor.setValue(QStringLiteral("Code"), 9);
    cursor.commitEdit();
    QCOMPARE(cursor.count(), 4);
    QCOMPARE(cursor.index(), 3);
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("fig"));
}

void TestRecordCursor::willMoveHookVetoesOrCancels()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    QList<RecordCursor::Move> asked;
    bool allow = false;
    bool innerMoveDone = false;
    cursor.setWillMove([&](RecordCursor::Move reason, int) {
        asked << reason;
        innerMoveDone = innerMoveDone || cursor.moveLast();
        if (allow && cursor.editMode() == RecordCursor::EditMode::Editing) cursor.cancelEdit();
        return allow;
    });
    QVERIFY(!cursor.moveNext());
    QCOMPARE(cursor.index(), 0);
    QVERIFY(!cursor.addNew());
    QVERIFY(!cursor.isAdding());

    allow = true;
    cursor.setValue(QStringLiteral("Name"), QStringLiteral("typed"));
    QVERIFY(cursor.moveNext());  // the hook dropped the edit
    QCOMPARE(cursor.valueAt(0, QStringLiteral("Name")).toString(), QStringLiteral("banana"));
    QCOMPARE(asked, QList<RecordCursor::Move>(
                        {RecordCursor::Move::Next, RecordCursor::Move::AddNew, RecordCursor::Move::Next}));
    QVERIFY2(!innerMoveDone, "a move inside the hook must be refused");
}

void TestRecordCursor::moveAwayFromPendingEditIsRefused()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    QSignalSpy moved(&cursor, &RecordCursor::moveComplete);
    cursor.setValue(QStringLiteral("Name"), QStringLiteral("typed"));
    QVERIFY(!cursor.moveNext());
    QVERIFY(!cursor.moveTo(2));
    QVERIFY(cursor.moveRelative(0));  // a zero move stays and keeps the edit
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("typed"));
    QCOMPARE(moved.count(), 1);
    QVERIFY(cursor.addNew() == false);
    QVERIFY(!cursor.sortBy(0, Qt::DescendingOrder));
}

void TestRecordCursor::findMovesOnlyOnMatch()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    cursor.moveTo(2);
    QCOMPARE(cursor.indexOf(QStringLiteral("Code"), QStringLiteral("2")), 1);  // text against number
    QCOMPARE(cursor.indexOf(QStringLiteral("Name"), QStringLiteral("APPLE")), 1);
    QCOMPARE(cursor.indexOf(QStringLiteral("Code"), 2, 2), -1);
    QVERIFY(!cursor.find([](const RecordCursor& c, int row) { return c.valueAt(row, 0).toInt() == 42; }));
    QCOMPARE(cursor.index(), 2);
    QVERIFY(cursor.find([](const RecordCursor& c, int row) { return c.valueAt(row, 0).toInt() == 1; }));
    QCOMPARE(cursor.index(), 0);
}

void TestRecordCursor::modelSortsNumbersByValue()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    cursor.moveTo(0);  // banana, 10
    RecordTableModel model(&cursor);
    model.setColumns({QStringLiteral("Name"), QStringLiteral("Weight")});
    model.setHeaderText(1, QStringLiteral("Weight (g)"));
    model.setFormatter(1, [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 1); });
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Weight (g)"));

    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(column(cursor, QStringLiteral("Weight")), QVariantList({9.0, 10.0, 100.0}));
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("100.0"));
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("banana"));  // still current
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(column(cursor, QStringLiteral("Name")),
             QVariantList({QStringLiteral("cherry"), QStringLiteral("banana"), QStringLiteral("Apple")}));
    QCOMPARE(cursor.index(), 1);
}

void TestRecordCursor::navigatorBarCaptionAndButtons()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    NavigatorBar bar(QStringLiteral("Adodc1"));
    bar.setCursor(&cursor);
    bar.setCaptionPrefix(QStringLiteral("Food Record: "));
    bar.show();
    QCOMPARE(bar.property("text").toString(), QStringLiteral("Food Record: 1 out of 3"));
    TestSupport::click(&bar, QStringLiteral("Last"));
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 3 out of 3"));
    TestSupport::click(&bar, QStringLiteral("Next"));  // stays on the last row
    QCOMPARE(cursor.index(), 2);
    TestSupport::click(&bar, QStringLiteral("Previous"));
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 2 out of 3"));
    cursor.addNew();
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 4 out of 4"));
    cursor.cancelEdit();
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 2 out of 3"));
    bar.setEnabled(false);
    QVERIFY(!TestSupport::find<QToolButton>(&bar, QStringLiteral("First"))->isEnabled());
}

void TestRecordCursor::gridFollowsCursorAndVeto()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    RecordTableModel model(&cursor);
    QTableView grid;
    grid.setModel(&model);
    followCursor(&grid, &cursor);
    grid.show();
    cursor.moveLast();
    QCOMPARE(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(model.index(0, 1));
    QCOMPARE(cursor.index(), 0);

    cursor.setWillMove([](RecordCursor::Move, int) { return false; });
    grid.setCurrentIndex(model.index(1, 1));
    QCOMPARE(cursor.index(), 0);
    QCOMPARE(grid.currentIndex().row(), 0);
}

void TestRecordCursor::validatedFieldKeepsFocusOnFailure_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<bool>("passes");
    QTest::newRow("bad, click") << "abc" << false << false;
    QTest::newRow("bad, tab") << "abc" << true << false;
    QTest::newRow("good, click") << "12" << false << true;
    QTest::newRow("good, tab") << "12" << true << true;
}

void TestRecordCursor::validatedFieldKeepsFocusOnFailure()
{
    QFETCH(QString, typed);
    QFETCH(bool, byTab);
    QFETCH(bool, passes);
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* layout = new QVBoxLayout(&window);
    auto* field = new ValidatedField(QStringLiteral("txtAmount"), &window);
    auto* other = new QLineEdit(&window);
    other->setObjectName(QStringLiteral("txtOther"));
    auto* button = new QPushButton(QStringLiteral("&Save"), &window);
    button->setObjectName(QStringLiteral("cmdSave"));
    layout->addWidget(field);
    layout->addWidget(other);
    layout->addWidget(button);
    QStringList shown;
    int passedRuns = 0;
    field->setCheck(
        [](const QString& text) { return text.toInt() > 0 ? QString() : QStringLiteral("Entry must be numeric.,1"); });
    field->setMessageShower([&shown](const QString& message) { shown << message; });
    field->setOnPassed([&passedRuns] { ++passedRuns; });
    QSignalSpy left(field, &ValidatedField::leftField);
    QSignalSpy clicked(button, &QPushButton::clicked);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    TestSupport::type(&window, QStringLiteral("txtAmount"), typed);
    QVERIFY(field->hasFocus());
    if (byTab)
        QTest::keyClick(field, Qt::Key_Tab);
    else
        QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(shown, passes ? QStringList() : QStringList{QStringLiteral("Entry must be numeric.,1")});
    QCOMPARE(passedRuns, passes ? 1 : 0);
    QCOMPARE(field->hasFocus(), !passes);
    QCOMPARE(left.count(), passes ? 1 : 0);
    if (!byTab) QCOMPARE(clicked.count(), passes ? 1 : 0);  // a refused leave swallows the click
}

void TestRecordCursor::recheckGivesFocusBack()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);  // first in the focus chain: the field is never left here
    auto* field = new ValidatedField(QStringLiteral("txtAmount"), &window);
    layout->addWidget(other);
    layout->addWidget(field);
    QStringList shown;
    field->setCheck([](const QString& text) { return text.isEmpty() ? QStringLiteral("empty,1") : QString(); });
    field->setMessageShower([&shown](const QString& message) { shown << message; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QVERIFY(field->recheck() == false);
    QCOMPARE(shown, QStringList{QStringLiteral("empty,1")});
    QVERIFY(field->hasFocus());
    field->setText(QStringLiteral("x"));
    QVERIFY(field->recheck());
    QCOMPARE(shown.size(), 1);
}

QTEST_MAIN(TestRecordCursor)
#include "tst_recordcursor.moc"
