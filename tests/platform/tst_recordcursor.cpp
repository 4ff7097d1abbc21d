// The record pieces every editing window shares: the in-memory cursor with its pending edits and
// move hooks, its grid model, the navigator bar and the self-checking field.

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "TestSupport.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/DateListModel.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"

namespace {
// The three column names shared by the plain and keyed rows, in row order. Column 0 is Code, 1 is
// Name and 2 is Weight wherever a test reads a value by index.
const QStringList kColumns = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Weight")};

// Three rows whose weights sort differently as text than as numbers. As text "100" comes before
// "9", so a sort by Weight gives 9, 10, 100 only when values are compared as numbers.
QList<QVariantList> sampleRows()
{
    return {
        {1, QStringLiteral("banana"), 10.0}, {2, QStringLiteral("Apple"), 9.0}, {3, QStringLiteral("cherry"), 100.0}};
}

// Keyed rows over `total` rows keyed 1..total (in descending key order), named "row <key>", that
// count every key the source is asked for.
RecordCursor::KeyedRows keyedRows(int total, int* keysRead)
{
    RecordCursor::KeyedRows rows;
    rows.columns = kColumns;
    // Row 0 holds key total and the last row holds key 1, so key k sits at row total - k. With
    // 50000 rows, key 3 is at row 49997 and key 49980 at row 20.
    for (int key = total; key >= 1; --key) rows.keys << key;
    // Every call adds the number of keys asked for to *keysRead, whether or not a row comes back,
    // so tests can bound how much the cursor reads. The lambda holds the pointer, so the counter
    // must outlive the cursor's use of these rows. The third value is key % 7, so Weight runs
    // 0..6.
    rows.fetch = [keysRead](const QVariantList& keys) {
        QList<QVariantList> out;
        *keysRead += int(keys.size());
        // In another order than asked, and without the key 0 a test may add.
        for (auto it = keys.crbegin(); it != keys.crend(); ++it)
            if (it->toInt() > 0) out << QVariantList{*it, QStringLiteral("row %1").arg(it->toInt()), it->toInt() % 7};
        return out;
    };
    return rows;
}

// Reads one column of every row through valueAt, in row order, so a whole column can be compared
// with an expected list. The name goes through the cursor's own lookup, which tests call with
// other letter cases.
QVariantList column(const RecordCursor& cursor, const QString& name)
{
    QVariantList values;
    for (int row = 0; row < cursor.count(); ++row) values << cursor.valueAt(row, name);
    return values;
}
}  // namespace

// Qt Test runs each private slot as a test and calls init before and cleanup after every one. Each
// test therefore starts from the fixture's empty state, and a table created in one test is gone in
// the next.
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
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that slot once
    // for each row the _data slot adds.
    void sortPlacesOneMovedRowAsAFullSortWould_data();
    void sortPlacesOneMovedRowAsAFullSortWould();
    void keyedRowsReadOnlyWhatIsAskedFor();
    void keyedRowsKeepEditsNewRowsAndRemovals();
    void dateListShowsDaysFromADate();
    void navigatorBarCaptionAndButtons();
    void navigatorButtonsTakeTheFocusByTab();
    void gridFollowsCursorAndVeto();
    void validatedFieldKeepsFocusOnFailure_data();
    void validatedFieldKeepsFocusOnFailure();
    void recheckGivesFocusBack();
};

// moveComplete is emitted by every move that returns true, even when the index does not change.
// moveLast, both moveNext calls, moveFirst, movePrevious and moveTo(1) make six; the refused
// moveTo(7) adds none.
void TestRecordCursor::movesStopAtBofAndEof()
{
    RecordCursor empty;
    empty.setRows(kColumns, {});
    // An empty cursor is at BOF and EOF at once and on no row, and reading a value there throws
    // AppError instead of returning an empty value.
    QVERIFY(empty.isBOF() && empty.isEOF() && !empty.onRow());
    QVERIFY_THROWS_EXCEPTION(AppError, empty.value(0));

    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    QSignalSpy moved(&cursor, &RecordCursor::moveComplete);
    QCOMPARE(cursor.index(), 0);
    QVERIFY(cursor.moveLast());
    // Column names match regardless of case, so "name" finds Name. After moveLast the index is 2.
    QCOMPARE(cursor.value(QStringLiteral("name")).toString(), QStringLiteral("cherry"));
    QVERIFY(cursor.moveNext());
    QVERIFY(cursor.isEOF() && !cursor.isBOF());
    QVERIFY(cursor.moveNext());  // stays at EOF
    // Past the last row the index equals count, 3 here, and a further moveNext still returns true
    // without going any further.
    QCOMPARE(cursor.index(), 3);
    QVERIFY(cursor.moveFirst());
    QVERIFY(cursor.movePrevious());
    QVERIFY(cursor.isBOF());
    // Index 7 lies outside 0..2, so moveTo refuses and the cursor stays where it is. moveTo(1)
    // then lands on the row with Code 2.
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
    // The ? is bound to 2, so only Codes 2 and 3 load, and the second column takes its alias Label
    // as its name.
    cursor.load(QStringLiteral("SELECT Code, Name AS Label FROM T WHERE Code >= ? ORDER BY Code"), {2});
    QCOMPARE(cursor.columns(), QStringList({QStringLiteral("Code"), QStringLiteral("Label")}));
    QCOMPARE(column(cursor, QStringLiteral("LABEL")), QVariantList({QStringLiteral("b"), QStringLiteral("c")}));
    // An unknown name gives -1 from columnIndex but throws from value.
    QCOMPARE(cursor.columnIndex(QStringLiteral("nothing")), -1);
    QVERIFY_THROWS_EXCEPTION(AppError, cursor.value(QStringLiteral("nothing")));
    // A failed load throws and leaves the two rows of the earlier load in place.
    QVERIFY_THROWS_EXCEPTION(AppError, cursor.load(QStringLiteral("SELECT * FROM Missing")));
    QCOMPARE(cursor.count(), 2);
}

void TestRecordCursor::pendingEditsStayUntilCommitted()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    cursor.moveTo(1);
    // setValue on a row with no edit under way starts one. The pending value shows through value,
    // while valueAt still reads the stored row.
    cursor.setValue(QStringLiteral("Name"), QStringLiteral("Pear"));
    QCOMPARE(cursor.editMode(), RecordCursor::EditMode::Editing);
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("Pear"));
    QCOMPARE(cursor.valueAt(1, QStringLiteral("Name")).toString(), QStringLiteral("Apple"));
    QCOMPARE(cursor.changedColumns(), QStringList{QStringLiteral("Name")});
    QCOMPARE(cursor.pendingRecord().value(QStringLiteral("Name")).toString(), QStringLiteral("Pear"));
    // cancelEdit drops the pending values and ends editing, so value reads the stored row again.
    cursor.cancelEdit();
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("Apple"));
    QCOMPARE(cursor.editMode(), RecordCursor::EditMode::None);

    // A second setValue starts a new edit. commitEdit writes 12.5 into row 1 and empties the list
    // of changed columns.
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
    // addNew seeds the new row with the given values; columns not given, here Code, read as null.
    QVERIFY(cursor.addNew({{QStringLiteral("Name"), QStringLiteral("fig")}}));
    QVERIFY(cursor.isAdding() && cursor.onRow() && !cursor.isEOF());
    // Count stays 3 while the new row is pending, even though the cursor is on it and not at EOF.
    QCOMPARE(cursor.count(), 3);
    QVERIFY(cursor.value(QStringLiteral("Code")).isNull());
    QVERIFY(!cursor.addNew());  // one new row at a time
    // Cancelling the new row puts the cursor back on row 1, where it stood before addNew.
    cursor.cancelEdit();
    QCOMPARE(cursor.index(), 1);  // back where it stood
    QCOMPARE(cursor.count(), 3);

    QVERIFY(cursor.addNew({{QStringLiteral("Name"), QStringLiteral("fig")}}));
    cursor.setValue(QStringLiteral("Code"), 9);
    // Committing appends the row at the end, index 3, and leaves the cursor on it.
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
    // The hook receives the reason for each move and returns whether the move may go on; its int
    // argument is ignored here. It also tries a move of its own, which the cursor must refuse
    // during a hook call. Because of the ||, moveLast is tried only until it succeeds once.
    cursor.setWillMove([&](RecordCursor::Move reason, int) {
        asked << reason;
        innerMoveDone = innerMoveDone || cursor.moveLast();
        if (allow && cursor.editMode() == RecordCursor::EditMode::Editing) cursor.cancelEdit();
        return allow;
    });
    // With allow false the hook vetoes: moveNext returns false on row 0, and addNew starts no new
    // row.
    QVERIFY(!cursor.moveNext());
    QCOMPARE(cursor.index(), 0);
    QVERIFY(!cursor.addNew());
    QVERIFY(!cursor.isAdding());

    allow = true;
    // There is now a pending edit. The hook is still asked; it cancels the edit and allows the
    // move, so the move goes through where a pending edit alone would block it.
    cursor.setValue(QStringLiteral("Name"), QStringLiteral("typed"));
    QVERIFY(cursor.moveNext());  // the hook dropped the edit
    QCOMPARE(cursor.valueAt(0, QStringLiteral("Name")).toString(), QStringLiteral("banana"));
    // The hook is called once per attempted move, in order, vetoed moves included.
    QCOMPARE(asked, QList<RecordCursor::Move>(
                        {RecordCursor::Move::Next, RecordCursor::Move::AddNew, RecordCursor::Move::Next}));
    QVERIFY2(!innerMoveDone, "a move inside the hook must be refused");
}

void TestRecordCursor::moveAwayFromPendingEditIsRefused()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    QSignalSpy moved(&cursor, &RecordCursor::moveComplete);
    // With no hook set, a pending edit blocks every move off the row.
    cursor.setValue(QStringLiteral("Name"), QStringLiteral("typed"));
    QVERIFY(!cursor.moveNext());
    QVERIFY(!cursor.moveTo(2));
    // moveRelative(0) returns true, emits moveComplete once and keeps the pending value, which is
    // why the spy counts exactly one.
    QVERIFY(cursor.moveRelative(0));  // a zero move stays and keeps the edit
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("typed"));
    QCOMPARE(moved.count(), 1);
    // Adding a row and sorting are refused the same way while the edit is pending.
    QVERIFY(cursor.addNew() == false);
    QVERIFY(!cursor.sortBy(0, Qt::DescendingOrder));
}

void TestRecordCursor::findMovesOnlyOnMatch()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    cursor.moveTo(2);
    // indexOf compares values as text and ignores case. The text "2" finds the number 2 at row 1,
    // and "APPLE" finds "Apple".
    QCOMPARE(cursor.indexOf(QStringLiteral("Code"), QStringLiteral("2")), 1);  // text against number
    QCOMPARE(cursor.indexOf(QStringLiteral("Name"), QStringLiteral("APPLE")), 1);
    // With 2 as the third argument, the Code 2 on row 1 is not found and the result is -1.
    QCOMPARE(cursor.indexOf(QStringLiteral("Code"), 2, 2), -1);
    // find tries the predicate on the rows and moves only on a match. No row holds 42, so the
    // cursor stays on row 2; a match on Code 1 then moves it to row 0.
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
    // The model shows the cursor's rows. setColumns picks Name then Weight, so model column 1 is
    // the Weight column that the header text and the formatter apply to.
    RecordTableModel model(&cursor);
    model.setColumns({QStringLiteral("Name"), QStringLiteral("Weight")});
    model.setHeaderText(1, QStringLiteral("Weight (g)"));
    // The formatter changes only what data returns, so 100 shows as "100.0" while the cursor keeps
    // the number.
    model.setFormatter(1, [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 1); });
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Weight (g)"));

    // Sorting through the model reorders the cursor's own rows by value and keeps the current row.
    // Banana, with weight 10, moves from row 0 to row 1 and stays current.
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(column(cursor, QStringLiteral("Weight")), QVariantList({9.0, 10.0, 100.0}));
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("100.0"));
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("banana"));  // still current
    // Descending by Name gives cherry, banana, Apple, and banana is again row 1.
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(column(cursor, QStringLiteral("Name")),
             QVariantList({QStringLiteral("cherry"), QStringLiteral("banana"), QStringLiteral("Apple")}));
    QCOMPARE(cursor.index(), 1);
}

void TestRecordCursor::sortPlacesOneMovedRowAsAFullSortWould_data()
{
    // Each row gives a Day column before the sort and the order expected after it. Most cases have
    // one value out of place; one has two, and the last mixes numbers with a null, which sorts
    // before every number.
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("sorted");
    auto texts = [](const QStringList& list) {
        QVariantList out;
        for (const QString& t : list) out << t;
        return out;
    };
    const QStringList days = {"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04"};
    QTest::newRow("in order") << texts(days) << texts(days);
    QTest::newRow("last day moved to the front") << texts({"2024-01-02", "2024-01-03", "2024-01-04", "2023-12-31"})
                                                 << texts({"2023-12-31", "2024-01-02", "2024-01-03", "2024-01-04"});
    QTest::newRow("first day moved to the end") << texts({"2025-01-01", "2024-01-02", "2024-01-03", "2024-01-04"})
                                                << texts({"2024-01-02", "2024-01-03", "2024-01-04", "2025-01-01"});
    QTest::newRow("middle day moved forward") << texts({"2024-01-01", "2024-01-09", "2024-01-03", "2024-01-04"})
                                              << texts({"2024-01-01", "2024-01-03", "2024-01-04", "2024-01-09"});
    QTest::newRow("two rows out of place") << texts({"2024-01-05", "2024-01-01", "2024-01-04", "2024-01-02"})
                                           << texts({"2024-01-01", "2024-01-02", "2024-01-04", "2024-01-05"});
    QTest::newRow("numbers, nulls first") << QVariantList{1, 2, QVariant(), 3} << QVariantList{QVariant(), 1, 2, 3};
}

void TestRecordCursor::sortPlacesOneMovedRowAsAFullSortWould()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, sorted);
    QList<QVariantList> rows;
    // Each row's Id is its position in values, so after sorting valueAt(row, 0) indexes back to
    // the value that row started with.
    for (int i = 0; i < values.size(); ++i) rows << QVariantList{i, values[i]};
    RecordCursor cursor;
    cursor.setRows({QStringLiteral("Id"), QStringLiteral("Day")}, rows);
    // The last row is made current, and its Id is kept to check that the same row is current after
    // the sort. In "numbers, nulls first" that row holds 3 and is still last afterwards, while the
    // null moves from row 2 to row 0.
    cursor.moveTo(int(values.size()) - 1);
    const QVariant current = cursor.value(0);
    QVERIFY(cursor.sortBy(1, Qt::AscendingOrder));
    QCOMPARE(column(cursor, QStringLiteral("Day")), sorted);
    QCOMPARE(cursor.value(0), current);
    // Equal values keep their order: every row's id stays with its value.
    for (int row = 0; row < cursor.count(); ++row)
        QCOMPARE(values[cursor.valueAt(row, 0).toInt()], cursor.valueAt(row, 1));
}

void TestRecordCursor::keyedRowsReadOnlyWhatIsAskedFor()
{
    int keysRead = 0;
    RecordCursor cursor;
    RecordTableModel model(&cursor);
    // setKeyedRows takes the count from the key list alone. The model reports 50000 rows before
    // any row has been fetched.
    cursor.setKeyedRows(keyedRows(50000, &keysRead));
    QCOMPARE(cursor.count(), 50000);
    QCOMPARE(model.rowCount(), 50000);
    QCOMPARE(keysRead, 0);
    // Row 0 holds key 50000 and model row 20 holds key 49980. Reading both fetches no more than
    // 100 keys in all.
    QCOMPARE(cursor.value(QStringLiteral("Name")).toString(), QStringLiteral("row 50000"));
    QCOMPARE(model.data(model.index(20, 1)).toString(), QStringLiteral("row 49980"));
    QVERIFY(keysRead > 0 && keysRead <= 100);
    // A jump by key looks among the keys only; a jump by another column reads the rows it passes.
    keysRead = 0;
    // Code is the key column, so key 3 is found at row 50000 - 3 = 49997 without any fetch.
    QCOMPARE(cursor.indexOf(QStringLiteral("Code"), 3), 49997);
    QCOMPARE(keysRead, 0);
    // "ROW 49000" matches "row 49000" ignoring case. That key sits at row 1000, and reaching it
    // reads at least 900 keys through fetch.
    QCOMPARE(cursor.indexOf(QStringLiteral("Name"), QStringLiteral("ROW 49000")), 1000);
    QVERIFY(keysRead >= 900);
    // The last row holds key 1, at index 49999.
    QVERIFY(cursor.moveLast());
    QCOMPARE(cursor.value(0).toInt(), 1);
    QCOMPARE(cursor.index(), 49999);
    // Sorting reads the column of every row and reorders the keys; the current row stays current.
    QVERIFY(cursor.sortBy(2, Qt::AscendingOrder));
    QCOMPARE(cursor.value(0).toInt(), 1);
    QCOMPARE(cursor.valueAt(0, 2).toInt(), 0);
    QCOMPARE(cursor.valueAt(0, 0).toInt(), 49994);  // the largest multiple of 7 first, as the keys stood
    QCOMPARE(cursor.valueAt(cursor.count() - 1, 2).toInt(), 6);
}

void TestRecordCursor::keyedRowsKeepEditsNewRowsAndRemovals()
{
    int keysRead = 0;
    RecordCursor cursor;
    // These are 5000 keys in descending order, so row 2 holds key 4998.
    cursor.setKeyedRows(keyedRows(5000, &keysRead));
    // An edit committed here wins over what the source still answers, even after its window of rows
    // was dropped from memory.
    cursor.moveTo(2);
    // An edit made by column index 1 is reported by name in changedColumns.
    cursor.setValue(1, QStringLiteral("edited"));
    QCOMPARE(cursor.changedColumns(), QStringList({QStringLiteral("Name")}));
    cursor.commitEdit();
    // Reading every 50th row walks the whole range. Row 2 still reads "edited" from the committed
    // edit, not "row 4998" from fetch.
    for (int row = 0; row < cursor.count(); row += 50) cursor.valueAt(row, 1);
    QCOMPARE(cursor.valueAt(2, 1).toString(), QStringLiteral("edited"));
    // A new row is appended by its key; a key the source does not know reads its committed values.
    QVERIFY(cursor.addNew({{QStringLiteral("Code"), 0}, {QStringLiteral("Name"), QStringLiteral("new")}}));
    // The new row counts only after commitEdit. It is then appended at index 5000 and found by its
    // key at that index.
    QCOMPARE(cursor.count(), 5000);
    cursor.commitEdit();
    QCOMPARE(cursor.count(), 5001);
    QCOMPARE(cursor.index(), 5000);
    QCOMPARE(cursor.indexOf(QStringLiteral("Code"), 0), 5000);
    for (int row = 0; row < cursor.count(); row += 50) cursor.valueAt(row, 1);
    QCOMPARE(cursor.valueAt(5000, 1).toString(), QStringLiteral("new"));
    // Removing a row moves the ones after it up.
    cursor.moveTo(1);
    // Row 1, key 4999, is removed and the cursor stays at index 1. That index now holds key 4998
    // with its edit, and row 2 holds key 4997.
    cursor.removeCurrent();
    QCOMPARE(cursor.count(), 5000);
    QCOMPARE(cursor.value(1).toString(), QStringLiteral("edited"));
    QCOMPARE(cursor.valueAt(2, 1).toString(), QStringLiteral("row 4997"));
    // Plain rows again: nothing keyed is left behind.
    cursor.setRows(kColumns, sampleRows());
    QVERIFY(!cursor.isKeyed());
    QCOMPARE(cursor.count(), 3);
    QCOMPARE(cursor.valueAt(2, 1).toString(), QStringLiteral("cherry"));
}

void TestRecordCursor::dateListShowsDaysFromADate()
{
    DateListModel model;
    // Days are given as text. firstDay and dateAt return them as QDate; data's display role gives
    // the locale's short form, and Qt::UserRole gives the QDate.
    model.setDays({QStringLiteral("2024-02-28"), QStringLiteral("2024-02-29"), QStringLiteral("2024-03-10")});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.firstDay(), QDate(2024, 2, 28));
    QCOMPARE(model.data(model.index(1)).toString(), QLocale().toString(QDate(2024, 2, 29), QLocale::ShortFormat));
    QCOMPARE(model.data(model.index(1), Qt::UserRole).toDate(), QDate(2024, 2, 29));
    // showFrom keeps the days on or after the given date. A listed date keeps itself and the days
    // after it; a date between two listed ones starts at the next.
    model.showFrom(QDate(2024, 2, 29));  // a day that is listed: from that day on
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.dateAt(0), QDate(2024, 2, 29));
    model.showFrom(QDate(2024, 3, 1));  // between days: the next one on
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.dateAt(0), QDate(2024, 3, 10));
    // A date past every day leaves no rows, and dateAt then returns an invalid QDate. An invalid
    // date shows all three days again.
    model.showFrom(QDate(2024, 3, 11));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.dateAt(0).isValid());
    model.showFrom(QDate());
    QCOMPARE(model.rowCount(), 3);
}

void TestRecordCursor::navigatorBarCaptionAndButtons()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    // The bar exposes its text through the text property: the prefix, then "position out of
    // count", with position counted from 1. Row 0 of 3 therefore reads "1 out of 3".
    NavigatorBar bar(QStringLiteral("Adodc1"));
    bar.setCursor(&cursor);
    bar.setCaptionPrefix(QStringLiteral("Food Record: "));
    bar.show();
    QCOMPARE(bar.property("text").toString(), QStringLiteral("Food Record: 1 out of 3"));
    TestSupport::click(&bar, QStringLiteral("Last"));
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 3 out of 3"));
    // Unlike the cursor's moveNext, which goes past the last row to EOF, the Next button leaves
    // the cursor on index 2.
    TestSupport::click(&bar, QStringLiteral("Next"));  // stays on the last row
    QCOMPARE(cursor.index(), 2);
    TestSupport::click(&bar, QStringLiteral("Previous"));
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 2 out of 3"));
    // A pending new row counts in both numbers, so from row 2 of 3 the bar shows "4 out of 4".
    // cancelEdit brings back "2 out of 3".
    cursor.addNew();
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 4 out of 4"));
    cursor.cancelEdit();
    QCOMPARE(bar.text(), QStringLiteral("Food Record: 2 out of 3"));
    // Disabling the bar disables its buttons as well.
    bar.setEnabled(false);
    QVERIFY(!TestSupport::find<QToolButton>(&bar, QStringLiteral("First"))->isEnabled());
}

void TestRecordCursor::navigatorButtonsTakeTheFocusByTab()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* bar = new NavigatorBar(QStringLiteral("Adodc1"), &window);
    layout->addWidget(box);
    layout->addWidget(bar);
    bar->setCursor(&cursor);
    // The window is activated before focus is set, since key clicks go to the focus widget.
    TestSupport::activate(&window);
    box->setFocus();
    // A click moves the record and leaves the focus in the box.
    TestSupport::click(bar, QStringLiteral("Last"));
    QCOMPARE(QApplication::focusWidget(), box);
    // From the box, each Tab moves the focus to the next button in the order First, Previous,
    // Next, Last, each checked by its object name.
    for (const char* name : {"First", "Previous", "Next", "Last"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
    // Space or Enter on a focused button presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(bar->Previous, Qt::Key_Space);
    QCOMPARE(cursor.index(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(bar->First, Qt::Key_Return);
    QCOMPARE(cursor.index(), 0);
}

void TestRecordCursor::gridFollowsCursorAndVeto()
{
    RecordCursor cursor;
    cursor.setRows(kColumns, sampleRows());
    RecordTableModel model(&cursor);
    QTableView grid;
    grid.setModel(&model);
    // followCursor links the two both ways: a cursor move sets the grid's current row, and
    // choosing a grid cell moves the cursor.
    followCursor(&grid, &cursor);
    grid.show();
    cursor.moveLast();
    QCOMPARE(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(model.index(0, 1));
    QCOMPARE(cursor.index(), 0);

    // With a hook that refuses every move, the cursor stays on row 0, and the grid's current row
    // ends on row 0 as well.
    cursor.setWillMove([](RecordCursor::Move, int) { return false; });
    grid.setCurrentIndex(model.index(1, 1));
    QCOMPARE(cursor.index(), 0);
    QCOMPARE(grid.currentIndex().row(), 0);
}

void TestRecordCursor::validatedFieldKeepsFocusOnFailure_data()
{
    // typed is the field's text, and byTab chooses between leaving by Tab and clicking the button.
    // passes is the expected result: "12" gives toInt 12 and passes, "abc" gives 0 and fails.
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
    // The check returns an empty string to pass and the message to show otherwise; the message
    // reaches the shower unchanged.
    field->setCheck(
        [](const QString& text) { return text.toInt() > 0 ? QString() : QStringLiteral("Entry must be numeric.,1"); });
    field->setMessageShower([&shown](const QString& message) { shown << message; });
    field->setOnPassed([&passedRuns] { ++passedRuns; });
    QSignalSpy left(field, &ValidatedField::leftField);
    QSignalSpy clicked(button, &QPushButton::clicked);
    window.show();
    // Waiting for the window to be active lets the focus checks and key clicks take effect;
    // qWaitForWindowActive returns false if the window never becomes active.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    TestSupport::type(&window, QStringLiteral("txtAmount"), typed);
    QVERIFY(field->hasFocus());
    // On a pass the field runs onPassed once, emits leftField once and gives up the focus. On a
    // failure it shows the message once and keeps the focus.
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
    // The focus is on the other edit, so the field has not been left, and recheck alone runs the
    // check.
    other->setFocus();
    // On failure recheck returns false, shows the message once and moves the focus into the field.
    QVERIFY(field->recheck() == false);
    QCOMPARE(shown, QStringList{QStringLiteral("empty,1")});
    QVERIFY(field->hasFocus());
    field->setText(QStringLiteral("x"));
    // With text present the check passes: recheck returns true and shows nothing more.
    QVERIFY(field->recheck());
    QCOMPARE(shown.size(), 1);
}

QTEST_MAIN(TestRecordCursor)
#include "tst_recordcursor.moc"
