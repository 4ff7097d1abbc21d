// The platform layer: number rules, dates, the database guard and error report, the modal seam and
// the window registry.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>
#include <optional>

#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/Internet.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DataSeed.h"
#include "platform/Database.h"
#include "platform/DateEdit.h"
#include "platform/FocusMark.h"
#include "platform/InstanceLock.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

// Qt Test cases for the platform layer, run as one QObject whose private slots QTest calls in
// declaration order. initTestCase pins the default locale to C; init gives every case, and every
// data row, a fresh empty database through the shared fixture, and cleanup tears it down, so no
// case sees another's tables, error reports or log. Each data-driven case pairs a _data slot that
// builds rows with QTest::addColumn and newRow with a slot that QFETCHes them. Most checks go
// through AppError: a case either expects a throw and compares its number or description, or reads
// back the error reports the fixture collected.
class TestPlatform : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    // Fixing the locale to C makes the decimal point and group separator the same on every machine
    // for format and parse; parse changes the default for one row and puts C back itself.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Runs before every case and before every data row, so a CREATE TABLE T in one row never meets
    // the T of the row before.
    void init() { fixture.initEmpty(); }
    // QTest calls this after each case even when a check in it failed, so the fixture is always
    // undone.
    void cleanup() { fixture.cleanup(); }

    void instanceLock();
    void format_data();
    void format();
    void wholeNumbers_data();
    void wholeNumbers();
    void overflowIsAnError();
    void parse_data();
    void parse();
    void singlesAreStoredAsWritten_data();
    void singlesAreStoredAsWritten();
    void nullConversionsFail();

    void transactionRollsBackOnFailure();
    void boundValuesAreNeverSql();
    void wholeNumbersOfAColumn_data();
    void wholeNumbersOfAColumn();
    void statementRunsAgainWithNewValues();
    void damagedFileIsNamedAndNotWritten();
    void sqliteFailuresReadAsSentences_data();
    void sqliteFailuresReadAsSentences();
    void uniqueViolationIsRecognised();
    void missingOrBrokenFileDoesNotOpen();
    void splitRowUndoesEscapes();

    void errorReportTextAndLog();
    void trapAnswersWhetherTheBodyRan();
    void trapNamesItsWindowLateAndPrefixesItsLog();
    void modalSeamAnswersAndRecordsUnexpected();
    void messageBoxRingsItsButton();
    void registryKeepsOneInstance();
    void closedWindowsGoWhileALongModalThingShows();
    void closedWindowGoesWhenItsShowingThrows_data();
    void closedWindowGoesWhenItsShowingThrows();
    void keyboardReachesWhatTheMouseDoes();
    void helpThatCannotOpenSaysSo();
    void dateEditKeepsADateItCannotReach();
    void dateEditSendsOnReturnOnlyAChange();
    void readableColourKeepsHueAndMovesJustEnough_data();
    void readableColourKeepsHueAndMovesJustEnough();
    void groundForSetsEveryMarkOff_data();
    void groundForSetsEveryMarkOff();
    void gridCellsLookAsTheBaseStyleDrawsThem_data();
    void gridCellsLookAsTheBaseStyleDrawsThem();
};

void TestPlatform::instanceLock()
{
    // One holder at a time; released, the lock can be taken again.
    const QString path = fixture.databasePath();
    InstanceLock first;
    InstanceLock second;
    // Both locks live in one process, so the lock belongs to the object, not the process: a second
    // acquire from the same program still answers InUse.
    QCOMPARE(first.acquire(path), InstanceLock::Result::Locked);
    QCOMPARE(second.acquire(path), InstanceLock::Result::InUse);
    first.release();
    QCOMPARE(second.acquire(path), InstanceLock::Result::Locked);
    // A file that cannot be opened is not taken for another copy.
    InstanceLock nowhere;
    // A file under /proc/self is not expected to open here, so acquire answers Failed rather than
    // InUse, and a caller can tell a path that will not open from another running copy.
    QCOMPARE(nowhere.acquire(QStringLiteral("/proc/self/ABREV.db")), InstanceLock::Result::Failed);
}

// Each row gives a value, a mask and the text Numbers::format must give. As the rows show, # is an
// optional digit, 0 a forced one, the point marks the decimals and a comma groups: 0.45 under
// ###.00 drops its leading zero to .45, while 0.5 under #####0.00 keeps it as 0.50.
void TestPlatform::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hash drops leading zero") << 0.45 << "###.00"
                                             << ".45";
    QTest::newRow("zero") << 0.0 << "###.00"
                          << ".00";
    // 0.125 is exact in binary, so this row is a true half: it rounds away from zero to .13, not
    // to the even .12.
    QTest::newRow("half away from zero") << 0.125 << "###.00"
                                         << ".13";
    // As a double 1.005 lies just below 1.005, yet the expected 1.01 requires rounding the decimal
    // as written rather than the binary value.
    QTest::newRow("decimal digits as seen") << 1.005 << "#####0.00"
                                            << "1.01";
    QTest::newRow("zero forced digit") << 0.5 << "#####0.00"
                                       << "0.50";
    // Three forced zeros pad 7 out to 007.
    QTest::newRow("whole mask") << 7.0 << "##000"
                                << "007";
    // 1234.5 has more digits than the mask is wide; all are kept and the half rounds up to 1235.
    QTest::newRow("whole mask rounds") << 1234.5 << "##000"
                                       << "1235";
    QTest::newRow("negative") << -2.345 << "##.00"
                              << "-2.35";
    // -0.001 rounds to zero at two places and loses its sign: .00, never -.00.
    QTest::newRow("negative rounds to zero") << -0.001 << "##.00"
                                             << ".00";
    // The rounding carries into a new whole digit, so 9.999 becomes 10.00.
    QTest::newRow("carry") << 9.999 << "##.00"
                           << "10.00";
    // # after the point is optional, so 1.5 keeps one decimal and no trailing zero.
    QTest::newRow("optional decimals") << 1.5 << "#.##"
                                       << "1.5";
    // A comma in the mask groups the whole part in threes: 1234567 becomes 1,234,567.
    QTest::newRow("grouping") << 1234567.0 << "#,##0"
                              << "1,234,567";
}

void TestPlatform::format()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::format(value, mask), expected);
}

// Whole numbers round halves to even: 12.5 goes down to 12, 13.5 up to 14, and -2.5 toward zero to
// -2; anything below a half goes down.
void TestPlatform::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("12.5 to even") << 12.5 << 12;
    QTest::newRow("13.5 to even") << 13.5 << 14;
    QTest::newRow("-2.5 to even") << -2.5 << -2;
    QTest::newRow("below half") << 4.49 << 4;
    // 32767.4 rounds to 32767, the top of 16 bits, so the row holds for both widths; 32767.5 would
    // round to even 32768, one past the top.
    QTest::newRow("top of 16 bits") << 32767.4 << 32767;
}

void TestPlatform::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // Every row is checked against both the 16-bit and the 32-bit conversion; the int() cast lets
    // both be compared with the same int.
    QCOMPARE(int(Numbers::toInt16(value)), expected);
    QCOMPARE(int(Numbers::toInt32(value)), expected);
}

void TestPlatform::overflowIsAnError()
{
    // 32767.5 rounds to even 32768, one past the 16-bit top; -32769 is one below the bottom; NaN
    // has no whole value. Each must throw an AppError numbered Overflow, never wrap or clamp.
    for (double value : {32767.5, -32769.0, std::nan("")}) {
        try {
            Numbers::toInt16(value);
            QFAIL("no overflow");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrNo::Overflow);
        }
    }
    // The same 32768 fits 32 bits and comes back unchanged.
    QCOMPARE(Numbers::toInt32(32768.0), 32768);
}

// Rows name the locale to parse under, the text, whether it must parse, and the value it must give
// when it does; value is not read for a row that must fail.
void TestPlatform::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "C"
                           << "12.5" << true << 12.5;
    // Blanks around a number are allowed, but the empty and all-blank rows below show that text
    // with no digits is refused rather than read as 0.
    QTest::newRow("blanks") << "C"
                            << "  3 " << true << 3.0;
    QTest::newRow("empty") << "C"
                           << "" << false << 0.0;
    QTest::newRow("blank") << "C"
                           << "   " << false << 0.0;
    QTest::newRow("letters") << "C"
                             << "12a" << false << 0.0;
    // inf is refused, so no infinite amount can be entered.
    QTest::newRow("infinite") << "C"
                              << "inf" << false << 0.0;
    QTest::newRow("negative") << "C"
                              << "-0.5" << true << -0.5;
    // Amounts are kept as singles: what is 0 as one is 0, not a positive number.
    QTest::newRow("0 as a single") << "C"
                                   << "1e-320" << true << 0.0;
    // -1e-50 is far below the smallest single, so it too comes back as 0.
    QTest::newRow("negative 0 as a single") << "C"
                                            << "-1e-50" << true << 0.0;
    // The smallest magnitudes a single can still hold are kept, not flushed to 0.
    QTest::newRow("smallest single kept") << "C"
                                          << "1e-44" << true << 1e-44;
    // Group separators are refused, so no thousand-fold amount slips through.
    QTest::newRow("C group separator") << "C"
                                       << "1,500" << false << 0.0;
    // In de_DE the comma is the decimal separator, so 1,5 reads as one and a half.
    QTest::newRow("comma decimal") << "de_DE"
                                   << "1,5" << true << 1.5;
    QTest::newRow("comma locale group separator") << "de_DE"
                                                  << "1.500,5" << false << 0.0;
    // In de_DE the point is the group separator, yet 1.500 reads as 1.5: the point is taken as a
    // decimal, so the text gives the same amount under either locale and never fifteen hundred.
    QTest::newRow("comma locale point is decimal") << "de_DE"
                                                   << "1.500" << true << 1.5;
}

void TestPlatform::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The locale is set only around the call and put back to C before any QCOMPARE, since a
    // failing QCOMPARE returns from the slot and would leave de_DE behind for the cases after it.
    QLocale::setDefault(QLocale(locale));
    const auto parsed = Numbers::parse(text);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(parsed.has_value(), ok);
    // The value is compared only when the text had to parse.
    if (ok) QCOMPARE(*parsed, value);
}

// Each row pairs a float with the double that must reach the database: the float's decimal of at
// most seven significant digits. 63.8f widened to a double is about 63.7999992, which the row
// refuses; it must be stored as 63.8.
void TestPlatform::singlesAreStoredAsWritten_data()
{
    QTest::addColumn<float>("single");
    QTest::addColumn<double>("stored");
    QTest::newRow("goal weight") << 63.8f << 63.8;
    QTest::newRow("weekly rate") << 0.49f << 0.49;
    QTest::newRow("set-meal amount") << 1.2f << 1.2;
    QTest::newRow("negative") << -0.1f << -0.1;
    QTest::newRow("whole") << 150.0f << 150.0;
    // Seven significant digits at most: the nearest single to a third is 0.333333343...
    QTest::newRow("a third") << 1.0f / 3.0f << 0.3333333;
    QTest::newRow("two thirds") << 2.0f / 3.0f << 0.6666667;
    // The float just above 1 is about 1.00000012; at seven significant digits that is 1.000000, so
    // 1.0 is stored.
    QTest::newRow("next single above 1") << std::nextafter(1.0f, 2.0f) << 1.0;
    // The largest float, about 3.4028235e38, keeps seven digits: 3.402823e38.
    QTest::newRow("largest single") << std::numeric_limits<float>::max() << 3.402823e38;
    // The smallest denormal float, about 1.4013e-45, keeps seven digits too: 1.401298e-45.
    QTest::newRow("smallest single") << std::numeric_limits<float>::denorm_min() << 1.401298e-45;
}

// A single goes into the file as its decimal of at most seven significant digits, however it is bound.
void TestPlatform::singlesAreStoredAsWritten()
{
    QFETCH(float, single);
    QFETCH(double, stored);
    // singleAsDecimal is the conversion on its own; the two inserts below check that the database
    // layer applies the same one.
    QCOMPARE(Numbers::singleAsDecimal(single), stored);
    Db::run(QStringLiteral("CREATE TEMP TABLE singles (v REAL)"));
    // The value goes in twice, once by position through Db::run and once by name through a
    // prepared Statement, so the loop below checks both binding paths on two rows.
    Db::run(QStringLiteral("INSERT INTO singles (v) VALUES (?)"), {single});
    Db::Statement insert(QStringLiteral("INSERT INTO singles (v) VALUES (:v)"));
    insert.bind(QStringLiteral(":v"), single).exec();
    QSqlQuery rows = Db::run(QStringLiteral("SELECT v, typeof(v) FROM singles"));
    for (const QVariantList& row : Db::rows(rows)) {
        // typeof must answer real: the decimal is stored as a number, not as the text of its
        // digits.
        QCOMPARE(row[1].toString(), QStringLiteral("real"));
        QCOMPARE(row[0].toDouble(), stored);
    }
}

// A default-constructed QVariant is null. Text, single and date must each throw InvalidUseOfNull
// on it rather than give an empty string, 0 or an invalid date.
void TestPlatform::nullConversionsFail()
{
    const QVariant null;
    // The unary plus turns each capture-free lambda into a plain function pointer, so the three
    // share one type and fit one initializer list.
    for (auto convert : {+[](const QVariant& v) { Values::text(v); }, +[](const QVariant& v) { Values::single(v); },
                         +[](const QVariant& v) { Values::date(v); }}) {
        try {
            convert(null);
            QFAIL("a Null converted");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrNo::InvalidUseOfNull);
        }
    }
    // Text still converts: an ISO date string, here a leap day, and a decimal string.
    QCOMPARE(Values::date(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    QCOMPARE(Values::single(QStringLiteral("1.5")), 1.5f);
}

// The NOT NULL column makes the second statement fail after the DELETE has run. The throw leaves
// the block before commit, so the Transaction goes out of scope uncommitted and the DELETE must be
// undone, as the read of the kept row after the catch proves.
void TestPlatform::transactionRollsBackOnFailure()
{
    Db::run(QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT NOT NULL)"));
    Db::run(QStringLiteral("INSERT INTO T VALUES (1, 'kept')"));
    try {
        Db::Transaction transaction;
        Db::run(QStringLiteral("DELETE FROM T"));
        Db::run(QStringLiteral("INSERT INTO T VALUES (2, NULL)"));
        transaction.commit();
        QFAIL("the insert should fail");
    } catch (const AppError& e) {
        // A failed statement reaches the caller as ErrNo::Database.
        QCOMPARE(e.number(), ErrNo::Database);
    }
    QCOMPARE(Db::scalar(QStringLiteral("SELECT V FROM T WHERE K = 1")).toString(), QStringLiteral("kept"));
}

void TestPlatform::damagedFileIsNamedAndNotWritten()
{
    // Enough rows that the file passes 80 pages of 4096 bytes, as asserted below, so a page 40
    // from the end lies among the table's rows.
    Db::run(QStringLiteral("CREATE TABLE T (V TEXT)"));
    {
        // One transaction keeps the 3000 inserts to a single commit.
        Db::Transaction transaction;
        for (int i = 0; i < 3000; ++i)
            Db::run(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(100, QLatin1Char('a' + i % 26))});
        transaction.commit();
    }
    const QString path = fixture.databasePath();
    // The connection is released before the file is written by hand and opened again afterwards,
    // so the open meets the file as it is on disk.
    Db::release();
    {
        // Scribble over a page in the middle of the table, which fills the end of the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        QVERIFY(file.size() > 80 * pageSize);
        file.seek(file.size() - 40 * pageSize);
        file.write(QByteArray(int(pageSize), '\xff'));
    }
    // The file still opens and isDamaged is still false: the damage is found only when a read
    // reaches the broken page.
    QVERIFY(Db::open(path));
    QVERIFY(!Db::isDamaged());
    // Prepared before the damage is known, refused once it is.
    Db::Statement insert(QStringLiteral("INSERT INTO T VALUES (?)"));
    // The read fails part-way: an error, never a shorter list.
    int rows = 0;
    try {
        // Db::next must throw at the broken page; a plain false would end the loop as if the table
        // were shorter, which the QFAIL catches.
        QSqlQuery query = Db::run(QStringLiteral("SELECT V FROM T"));
        while (Db::next(query)) ++rows;
        QFAIL("a damaged page must not look like the end of the rows");
    } catch (const AppError& e) {
        QVERIFY2(e.description().contains(QStringLiteral("is damaged")), qPrintable(e.description()));
        // The message names the file, so the user knows which one is damaged.
        QVERIFY(e.description().contains(QStringLiteral("ABREV.db")));
    }
    // Rows before the broken page were read before the throw.
    QVERIFY(rows < 3000);
    QVERIFY(Db::isDamaged());
    // Nothing more is written into it.
    QVERIFY_THROWS_EXCEPTION(AppError, Db::run(QStringLiteral("INSERT INTO T VALUES ('x')")));
    QVERIFY_THROWS_EXCEPTION(AppError, insert.exec({QStringLiteral("x")}));
    QVERIFY_THROWS_EXCEPTION(AppError, Db::Transaction());
    QVERIFY(Db::scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() > 0);  // reads still run
}

// Each row names a way to break the database, the sentence the user must see with %1 for the
// file's native path, and whether the failure marks the database damaged. Only the emptied file
// counts as damage; in the other rows the existing row stays readable.
void TestPlatform::sqliteFailuresReadAsSentences_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("full disk") << "full"
                               << "The disk is full: nothing was saved. Free some space on the disk that holds %1, "
                                  "then try again."
                               << false;
    QTest::newRow("emptied file") << "emptied"
                                  << "The database file %1 is damaged; nothing more will be written to it." << true;
    QTest::newRow("search text too long") << "pattern"
                                          << "The search text is too long: shorten it." << false;
    QTest::newRow("file deleted") << "deleted"
                                  << "The database file %1 is gone: it was deleted or moved while the program "
                                     "ran. Nothing was saved."
                                  << false;
    QTest::newRow("file moved") << "moved"
                                << "The database file %1 is gone: it was deleted or moved while the program "
                                   "ran. Nothing was saved."
                                << false;
    QTest::newRow("read-only file") << "read-only"
                                    << "The database file %1 cannot be written: nothing was saved." << false;
}

void TestPlatform::sqliteFailuresReadAsSentences()
{
    QFETCH(QString, failure);
    QFETCH(QString, sentence);
    QFETCH(bool, damaged);
    Db::run(QStringLiteral("CREATE TABLE T (V TEXT)"));
    Db::run(QStringLiteral("INSERT INTO T VALUES ('kept')"));
    const QString path = fixture.databasePath();
    // Each branch breaks the database in its own way before the failing statement runs; the
    // pattern row breaks nothing, since its failure lies in the statement itself.
    if (failure == QLatin1String("full")) {
        // No page beyond those the file has.
        Db::run(QStringLiteral("PRAGMA max_page_count = ") +
                Db::scalar(QStringLiteral("PRAGMA page_count")).toString());
    } else if (failure == QLatin1String("emptied")) {
        // The file is cut to zero bytes while the connection still holds it open.
        QFile file(path);
        QVERIFY(file.resize(0));
    } else if (failure == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    } else if (failure == QLatin1String("moved")) {
        QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
    }
    // The optional holds an UnwritableFile only in the read-only row, and its scope keeps it alive
    // through the failing insert and the checks after it.
    std::optional<TestSupport::UnwritableFile> frozen;
    if (failure == QLatin1String("read-only")) {
        // The connection is released and opened again through openFile once the file cannot be
        // written, and that open must answer ReadOnly rather than fail.
        Db::release();
        frozen.emplace(path);
        // Where the platform offers no way to block writes to the file, the row is skipped rather
        // than run without its failure.
        if (!frozen->made()) QSKIP("neither its attributes nor its permissions can stop a write to the file here");
        QCOMPARE(Db::openFile(path), Db::OpenResult::ReadOnly);
    }
    // The scope gives the report a procedure and a window; the expected text below shows that
    // neither appears for a failure meant for the user.
    ErrorScope scope(QStringLiteral("cmdSave_Click"), QStringLiteral("frmDiary"));
    try {
        // A pattern of 60000 characters is longer than SQLite allows a LIKE pattern by default.
        if (failure == QLatin1String("pattern"))
            Db::run(QStringLiteral("SELECT V FROM T WHERE V LIKE ?"), {QString(60000, QLatin1Char('k'))});
        else
            Db::run(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(100000, QLatin1Char('x'))});
        QFAIL("the statement should fail");
    } catch (const AppError& e) {
        // isForUser marks an error whose description is a sentence for the user; the report then
        // shows that sentence alone.
        QVERIFY(e.isForUser());
        scope.report(e);
    }
    // The sentence alone, never SQLite's words or the procedure's frame.
    QCOMPARE(fixture.takeErrorReports(), QStringList{sentence.arg(QDir::toNativeSeparators(path))});
    QCOMPARE(Db::isDamaged(), damaged);
    if (damaged) {
        // The emptied file is still empty: nothing was written into it once the damage was seen.
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY_THROWS_EXCEPTION(AppError, Db::Transaction());
    } else {
        // In every other row the failed insert added nothing: the one kept row is all there is.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(V) FROM T")).toString(), QStringLiteral("kept"));
    }
    // A work table of the connection that is missing is no damage.
    if (!damaged) {
        // The statement fails, yet isDamaged stays false.
        QVERIFY_THROWS_EXCEPTION(AppError, Db::run(QStringLiteral("DELETE FROM temp.NOTEMP")));
        QVERIFY(!Db::isDamaged());
    }
}

// Quotes, a semicolon and a comment marker in a bound value reach the table as text: T still
// exists, since the SELECT reads it, and it holds the string unchanged.
void TestPlatform::boundValuesAreNeverSql()
{
    Db::run(QStringLiteral("CREATE TABLE T (V TEXT)"));
    const QString nasty = QStringLiteral("Ann's \"summer\" diet'); DROP TABLE T; --");
    Db::run(QStringLiteral("INSERT INTO T VALUES (?)"), {nasty});
    QCOMPARE(Db::scalar(QStringLiteral("SELECT V FROM T")).toString(), nasty);
    // Energ_Kcal passes isPlainIdentifier; the same name with a semicolon and more after it does
    // not, and neither does an empty name.
    QVERIFY(Db::isPlainIdentifier(QStringLiteral("Energ_Kcal")));
    QVERIFY(!Db::isPlainIdentifier(QStringLiteral("Energ_Kcal; DROP")));
    QVERIFY(!Db::isPlainIdentifier(QStringLiteral("")));
}

// Each row gives what is inserted into an untyped column and the numbers eachWholeNumber must hand
// on in order; an empty expected list means the read must throw TypeMismatch instead.
void TestPlatform::wholeNumbersOfAColumn_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QVariantList>("expected");  // none where the column holds what is no whole number
    constexpr qlonglong highest = std::numeric_limits<qlonglong>::max();
    constexpr qlonglong lowest = std::numeric_limits<qlonglong>::min();
    // Both ends of the 64-bit range come back exact.
    QTest::newRow("edges") << QVariantList{0LL, -1LL, 1LL, highest, lowest}
                           << QVariantList{0LL, -1LL, 1LL, highest, lowest};
    // A Null is passed over, neither given as 0 nor taken as an error.
    QTest::newRow("Null passed over") << QVariantList{7LL, QVariant(), -7LL} << QVariantList{7LL, -7LL};
    // Text one past either end of qint64 must not wrap or clamp: it is a type mismatch.
    QTest::newRow("one past the highest") << QVariantList{"9223372036854775808"} << QVariantList();
    QTest::newRow("one below the lowest") << QVariantList{"-9223372036854775809"} << QVariantList();
    // A lone sign, a sign between digits, an empty text and a real are all refused, and the read
    // throws even where whole numbers stand before them.
    QTest::newRow("a sign alone") << QVariantList{1LL, "-"} << QVariantList();
    QTest::newRow("a sign inside") << QVariantList{"1-2"} << QVariantList();
    QTest::newRow("an empty text") << QVariantList{1LL, "", 2LL} << QVariantList();
    QTest::newRow("a real") << QVariantList{1.5} << QVariantList();
}

void TestPlatform::wholeNumbersOfAColumn()
{
    QFETCH(QVariantList, stored);
    QFETCH(QVariantList, expected);
    // A column of no type keeps each value as it was bound.
    Db::run(QStringLiteral("CREATE TABLE K (Seq INTEGER PRIMARY KEY, N)"));
    for (const QVariant& value : stored) Db::run(QStringLiteral("INSERT INTO K (N) VALUES (?)"), {value});
    QVariantList taken;
    // The read binds no values and collects each number through the callback.
    const auto read = [&] {
        Db::eachWholeNumber(QStringLiteral("SELECT N FROM K ORDER BY Seq"), {},
                            [&taken](qint64 number) { taken << qlonglong(number); });
    };
    if (expected.isEmpty()) {
        try {
            read();
            // Should the read succeed, the failure says how many numbers it handed on.
            QFAIL(qPrintable(QStringLiteral("read as %1 numbers").arg(taken.size())));
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrNo::TypeMismatch);
        }
    } else {
        read();
        QCOMPARE(taken, expected);
    }
}

void TestPlatform::statementRunsAgainWithNewValues()
{
    Db::run(QStringLiteral("CREATE TABLE T (K INTEGER, V TEXT NOT NULL)"));
    // A named value stays bound from one run to the next; the one bound again changes.
    Db::Statement named(QStringLiteral("INSERT INTO T VALUES (:k, :v)"));
    named.bind(QStringLiteral(":v"), QStringLiteral("named"));
    for (int k = 1; k <= 3; ++k) named.bind(QStringLiteral(":k"), k).exec();
    Db::Statement positional(QStringLiteral("INSERT INTO T VALUES (?, ?)"));
    // Positional values are given to exec whole, in order.
    positional.exec({4, QStringLiteral("four")});
    positional.exec({5, QStringLiteral("five")});
    // group_concat in insertion order shows five rows, each with its own values, so every run
    // inserted exactly one.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(K || V, ',') FROM T")).toString(),
             QStringLiteral("1named,2named,3named,4four,5five"));
    // A run that fails is an error, and the statement runs again afterwards.
    QVERIFY_THROWS_EXCEPTION(AppError, positional.exec({6, QVariant()}));
    // The NULL broke NOT NULL and stored nothing; the same statement then inserts K 6 with text.
    positional.exec({6, QStringLiteral("six")});
    Db::Statement read(QStringLiteral("SELECT V FROM T WHERE K > ? ORDER BY K"));
    QStringList seen;
    // exec binds 4 to the placeholder and runs the select; next and value then step through its
    // rows, here K 5 and 6.
    for (read.exec({4}); read.next();) seen << read.value(0).toString();
    QCOMPARE(seen, QStringList({"five", "six"}));
    // A statement that cannot be prepared, here on a table that does not exist, throws when it is
    // constructed, not at its first run.
    QVERIFY_THROWS_EXCEPTION(AppError, Db::Statement(QStringLiteral("SELECT nothing FROM nowhere")));
}

void TestPlatform::uniqueViolationIsRecognised()
{
    Db::run(QStringLiteral("CREATE TABLE T (A INTEGER, B TEXT, UNIQUE (A, B))"));
    Db::run(QStringLiteral("INSERT INTO T VALUES (1, 'x')"));
    try {
        Db::run(QStringLiteral("INSERT INTO T VALUES (1, 'x')"));
        QFAIL("duplicate accepted");
    } catch (const AppError& e) {
        // A second (1, 'x') breaks UNIQUE (A, B) and must be recognised as a duplicate; should it
        // not be, the native code is printed.
        QVERIFY2(e.isUniqueViolation(), qPrintable(QString::number(e.nativeCode())));
    }
    try {
        // Three values for two columns also fails, but with another error, which must not be taken
        // for a duplicate.
        Db::run(QStringLiteral("INSERT INTO T VALUES (1, 'y', 3)"));
        QFAIL("bad statement accepted");
    } catch (const AppError& e) {
        QVERIFY(!e.isUniqueViolation());
    }
}

// Open on a missing path fails without creating the file; on 4096 bytes of x, which are no
// database, it fails and leaves no connection open. A statement then throws NotOpen rather than
// running on nothing.
void TestPlatform::missingOrBrokenFileDoesNotOpen()
{
    Db::release();
    QVERIFY(!Db::open(fixture.folder() + QStringLiteral("/absent.db")));
    QVERIFY(!QFile::exists(fixture.folder() + QStringLiteral("/absent.db")));
    QFile junk(fixture.folder() + QStringLiteral("/junk.db"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    QVERIFY(!Db::open(junk.fileName()));
    QVERIFY(!Db::isOpen());
    try {
        Db::run(QStringLiteral("SELECT 1"));
        QFAIL("ran on a closed connection");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), ErrNo::NotOpen);
    }
}

void TestPlatform::splitRowUndoesEscapes()
{
    // The text holds escaped tab, backslash and newline inside fields and real tabs between them.
    // Split on the real tabs it gives four fields: a, tab, b; an empty field that comes back as a
    // null QString; c, backslash, d, newline, e; and after the trailing tab another null field.
    const QStringList fields = DataSeed::splitRow(QStringLiteral("a\\tb\t\tc\\\\d\\ne\t"));
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields[0], QStringLiteral("a\tb"));
    QVERIFY(fields[1].isNull());
    QCOMPARE(fields[2], QStringLiteral("c\\d\ne"));
    QVERIFY(fields[3].isNull());
}

void TestPlatform::errorReportTextAndLog()
{
    // Two scopes report in turn. The form scope, made with Log, also writes its reports to the log
    // file; the module scope, made without it, is only shown. step sets the number the report ends
    // with, and a scope that never stepped reports 0.
    ErrorScope form(QStringLiteral("cmdSave_Click"), QStringLiteral("frmDiet"), ErrorScope::Form, ErrorScope::Log);
    form.step(40);
    form.report(AppError(13, QStringLiteral("Type mismatch")));
    ErrorScope module(QStringLiteral("Main"), QStringLiteral("modMain"), ErrorScope::Module);
    module.report(AppError(94, QStringLiteral("Invalid use of Null")));
    form.step(50);
    form.report(AppError(6, QStringLiteral("Overflow")));
    const QStringList shown = fixture.takeErrorReports();
    QCOMPARE(shown,
             QStringList({QStringLiteral("Error 13 (Type mismatch) in procedure cmdSave_Click of Form frmDiet at 40"),
                          QStringLiteral("Error 94 (Invalid use of Null) in procedure Main of Module modMain at 0"),
                          QStringLiteral("Error 6 (Overflow) in procedure cmdSave_Click of Form frmDiet at 50")}));
    QFile log(ErrorReport::logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log holds only the form's two reports, each ended by CR LF.
    QCOMPARE(log.readAll(), QByteArray("Error 13 (Type mismatch) in procedure cmdSave_Click of Form frmDiet at 40\r\n"
                                       "Error 6 (Overflow) in procedure cmdSave_Click of Form frmDiet at 50\r\n"));
}

void TestPlatform::trapAnswersWhetherTheBodyRan()
{
    const ErrorTrap trap{QStringLiteral("frmSample")};
    // A trap runs its body and answers whether the body ran to the end. A body returning nothing
    // counts as run; one returning bool answers with its own result, so false from Check gives
    // false without any report.
    QVERIFY(trap("cmdOK_Click", [] {}));
    QVERIFY(trap("Check", [] { return true; }));
    QVERIFY(!trap("Check", [] { return false; }));
    QVERIFY(fixture.takeErrorReports().isEmpty());

    // A failure is reported at the step reached, after what it undoes; without a step when asked.
    QStringList events;
    // The sink is swapped to record the order of events, and the old one is put back before any
    // check, so a failing check cannot leave it installed.
    const ErrorReport::Sink previous = ErrorReport::setSink([&events](const QString& text) { events << text; });
    // A body that takes the scope can set its step and register what to undo; the undo runs before
    // the report is written, as the order of events shows.
    const bool ran = trap("cmdFind_Click", [&](ErrorScope& scope) {
        scope.beforeReport([&events] { events << QStringLiteral("undone"); });
        scope.step(20);
        throw AppError(94, QStringLiteral("Invalid use of Null"));
    });
    // A trap made with ErrorScope::Module reports its procedure as of Module.
    const ErrorTrap module{QStringLiteral("rectangles"), ErrorScope::Module};
    const bool drawn = module("ColorMe", [](ErrorScope& scope) {
        // omitStep drops the step from the report even though step 10 is set after it.
        scope.omitStep();
        scope.step(10);
        throw AppError(6, QStringLiteral("Overflow"));
        return true;
    });
    ErrorReport::setSink(previous);
    QVERIFY(!ran);
    QVERIFY(!drawn);
    QCOMPARE(events,
             QStringList(
                 {QStringLiteral("undone"),
                  QStringLiteral("Error 94 (Invalid use of Null) in procedure cmdFind_Click of Form frmSample at 20"),
                  QStringLiteral("Error 6 (Overflow) in procedure ColorMe of Module rectangles")}));
}

void TestPlatform::trapNamesItsWindowLateAndPrefixesItsLog()
{
    // A base window's trap names the window as the concrete window named it, after the base was built.
    QWidget window;
    // The trap holds the widget and reads its name only when it reports, so a name set after the
    // trap was made still appears as frmEntry.
    const ErrorTrap windowTrap{&window, ErrorScope::Log};
    window.setObjectName(QStringLiteral("frmEntry"));
    QVERIFY(!windowTrap("Form_Load", [] { throw AppError(13, QStringLiteral("Type mismatch")); }));
    // A trap that logs where the program runs from: the box shows the report alone.
    const ErrorTrap folderTrap{QStringLiteral("frmSample"),
                               [] { return QStringLiteral("App path =  ") + ErrorReport::programFolder() + ' '; }};
    // The second constructor argument gives the text written into the log before this trap's
    // report.
    QVERIFY(!folderTrap("cmdCalculate_Click", [](ErrorScope& scope) {
        scope.step(20);
        throw AppError(6, QStringLiteral("Overflow"));
    }));
    const QString entry = QStringLiteral("Error 13 (Type mismatch) in procedure Form_Load of Form frmEntry at 0");
    const QString sample = QStringLiteral("Error 6 (Overflow) in procedure cmdCalculate_Click of Form frmSample at 20");
    // Both reports reach the box without the log's prefix.
    QCOMPARE(fixture.takeErrorReports(), QStringList({entry, sample}));
    QFile log(ErrorReport::logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // In the log the window trap's line ends in CR LF; the folder trap writes its prefix, the
    // program folder and a space, then its report, on one line.
    QCOMPARE(QString::fromUtf8(log.readAll()), entry + QStringLiteral("\r\nApp path =  ") +
                                                   ErrorReport::programFolder() + ' ' + sample +
                                                   QStringLiteral("\r\n"));
}

// With the fixture ready to answer one message box, messageBox hands its text there. A second
// message with no answer ready does not block; the seam records it as a failure carrying the text,
// which takeFailures returns and clears.
void TestPlatform::modalSeamAnswersAndRecordsUnexpected()
{
    QString text;
    TestSupport::answerMessageBox(&text);
    Modal::messageBox(QStringLiteral("Fields marked with asterisk are required"));
    QCOMPARE(text, QStringLiteral("Fields marked with asterisk are required"));

    Modal::messageBox(QStringLiteral("nobody expects this"));
    const QStringList failures = Modal::takeFailures();
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures[0].contains(QStringLiteral("nobody expects this")));

    // The path given to openDocument is recorded and handed back by takeOpenedUrls.
    Modal::openDocument(QStringLiteral("/somewhere/HelpFile.html"));
    QCOMPARE(Modal::takeOpenedUrls(), QStringList{QStringLiteral("/somewhere/HelpFile.html")});

    // A dialog is not shown again inside itself: the nested showing answers Rejected at once.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Nested"));
    int nested = -1;
    // The answer runs while the dialog shows, and from inside it executes the same dialog again.
    TestSupport::answerNext([&](QDialog* shown) {
        nested = Modal::exec(shown);
        QVERIFY(shown->isVisible());
        shown->accept();
    });
    QCOMPARE(Modal::exec(&dialog), int(QDialog::Accepted));
    // The nested exec answers Rejected at once and records no failure, while the outer showing
    // still ends Accepted.
    QCOMPARE(nested, int(QDialog::Rejected));
    QVERIFY(Modal::takeFailures().isEmpty());
    // Shown again later, it opens as usual.
    TestSupport::answerNext([](QDialog* shown) { shown->accept(); });
    QCOMPARE(Modal::exec(&dialog), int(QDialog::Accepted));
}

// A plain window for the registry tests; its fixed object name lets alive() count its instances
// among all widgets.
class SampleWindow : public QWidget {
    Q_OBJECT
public:
    SampleWindow() { setObjectName(QStringLiteral("SampleWindow")); }
};

// The plain message box (an error report, a failed save) rings its focused OK button, not the row
// the button stands in: the ring runs clear of the box's text and edge and of the button's caption.
void TestPlatform::messageBoxRingsItsButton()
{
    QString focused;
    QString marked;
    QList<Readability::Finding> findings;
    // The box is made active before focus is read, so the focus widget is the box's own.
    TestSupport::answerNext([&](QDialog* box) {
        TestSupport::activate(box);
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        marked = FocusMark::markedControl() ? FocusMark::markedControl()->objectName() : QString();
        // Saves a picture of the ring where READABILITY_PICTURES names a folder.
        findings = Readability::focusMarks(box);
        // Clicking OK by its caption closes the box and lets messageBox return.
        TestSupport::click(box, QStringLiteral("OK"));
    });
    Modal::messageBox(
        QStringLiteral("Error 3021 (No current record) in procedure cmdUpt_Click of Form frmDiaryHK at 20"));
    QCOMPARE(focused, QStringLiteral("OK"));
    // The focus mark must sit on the focused control itself.
    QCOMPARE(marked, focused);
    // Any findings are described in the failure message.
    QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
}

// show makes and shows one SampleWindow, and a second show returns that same one. Closing it takes
// it out of the registry, so existing finds none; instance then makes a new one without showing
// it.
void TestPlatform::registryKeepsOneInstance()
{
    SampleWindow* first = WindowRegistry::show<SampleWindow>();
    QCOMPARE(WindowRegistry::show<SampleWindow>(), first);
    QVERIFY(first->isVisible());
    first->close();
    QVERIFY(!WindowRegistry::existing<SampleWindow>());
    SampleWindow* second = WindowRegistry::instance<SampleWindow>();
    QVERIFY(second);
    QVERIFY(!second->isVisible());
}

// A dialog counted by its object name, as SampleWindow is.
class SampleDialog : public QDialog {
    Q_OBJECT
public:
    SampleDialog() { setObjectName(QStringLiteral("SampleDialog")); }
};

namespace {
// Counts the widgets still alive with the given object name; a closed window counts until it is
// deleted.
int alive(const QString& objectName)
{
    const QWidgetList all = QApplication::allWidgets();
    return int(std::count_if(all.begin(), all.end(), [&](QWidget* w) { return w->objectName() == objectName; }));
}

// Runs pending deleteLater deletions now rather than at the next pass of the event loop, so a
// window closed a moment ago is gone before alive counts.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

// Inside the chooser's modal showing, four rounds open and close a modeless window and a modal
// dialog. After each, running deferred deletes must leave none of them alive, so closed windows
// are freed while the outer modal loop still runs instead of piling up until it ends.
void TestPlatform::closedWindowsGoWhileALongModalThingShows()
{
    // A chooser stays open while windows are opened from it and closed again, modeless and modal.
    QDialog chooser;
    chooser.setObjectName(QStringLiteral("Chooser"));
    QList<int> modelessAlive, modalAlive;
    TestSupport::answerNext([&](QDialog* shown) {
        for (int round = 0; round < 4; ++round) {
            WindowRegistry::show<SampleWindow>()->close();
            runDeferredDeletes();
            modelessAlive << alive(QStringLiteral("SampleWindow"));
            TestSupport::answerNext([](QDialog* inner) { inner->accept(); });
            SampleDialog* dialog = WindowRegistry::instance<SampleDialog>();
            // The inner answer accepts, and the dialog's name can still be read after exec
            // returns: it is not freed before its caller is done with it.
            QCOMPARE(Modal::exec(dialog), int(QDialog::Accepted));
            QCOMPARE(dialog->objectName(), QStringLiteral("SampleDialog"));  // still readable
            runDeferredDeletes();
            modalAlive << alive(QStringLiteral("SampleDialog"));
        }
        shown->accept();
    });
    QCOMPARE(Modal::exec(&chooser), int(QDialog::Accepted));
    QCOMPARE(modelessAlive, QList<int>(4, 0));
    QCOMPARE(modalAlive, QList<int>(4, 0));

    // A window closed while a message its own handler showed is waiting stays whole until that
    // message has closed.
    SampleWindow* window = WindowRegistry::show<SampleWindow>();
    QPointer<SampleWindow> guard(window);
    bool wholeMeanwhile = false;
    TestSupport::answerNext([&](QDialog* message) {
        // The window is closed inside the message's showing, and the deferred deletes run there
        // must spare it.
        window->close();
        runDeferredDeletes();
        wholeMeanwhile = !guard.isNull();
        message->accept();
    });
    QDialog message;
    Modal::exec(&message);
    QVERIFY(wholeMeanwhile);
    QVERIFY(guard);
    // With the message closed, the next run of deferred deletes frees the window.
    runDeferredDeletes();
    QVERIFY(!guard);
}

// The dialog is shown once on its own and once from inside another showing, so nested modal loops
// are covered.
void TestPlatform::closedWindowGoesWhenItsShowingThrows_data()
{
    QTest::addColumn<bool>("insideAnother");
    QTest::newRow("alone") << false;
    QTest::newRow("inside another modal thing") << true;
}

// The answer throws inside the showing. exec must pass the exception on with the dialog hidden,
// leave no showing counted, and the registry's dialog must still be deleted afterwards, with no
// failure recorded.
void TestPlatform::closedWindowGoesWhenItsShowingThrows()
{
    QFETCH(bool, insideAnother);
    QPointer<SampleDialog> dialog = WindowRegistry::instance<SampleDialog>();
    const auto showThrowing = [&] {
        TestSupport::answerNext([](QDialog*) { throw std::runtime_error("handler failed"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Modal::exec(dialog));
        QVERIFY(dialog && !dialog->isVisible());
    };
    if (insideAnother) {
        QDialog outer;
        TestSupport::answerNext([&](QDialog* shown) {
            showThrowing();
            shown->accept();
        });
        QCOMPARE(Modal::exec(&outer), int(QDialog::Accepted));
    } else {
        showThrowing();
    }
    // showing() counts the modal showings still open; it is back to 0 after the throw, nested or
    // not.
    QCOMPARE(Modal::showing(), 0);
    runDeferredDeletes();
    QVERIFY(!dialog);
    QVERIFY(Modal::takeFailures().isEmpty());
    // The seam goes on as before.
    TestSupport::answerNext([](QDialog* shown) { shown->accept(); });
    QCOMPARE(Modal::exec(WindowRegistry::instance<SampleDialog>()), int(QDialog::Accepted));
    runDeferredDeletes();
    QCOMPARE(alive(QStringLiteral("SampleDialog")), 0);
}

void TestPlatform::keyboardReachesWhatTheMouseDoes()
{
    QWidget window;
    window.setObjectName(QStringLiteral("KeyWindow"));
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableView(&window);
    QStandardItemModel model(3, 3);
    grid->setModel(&model);
    auto* button = new QPushButton(QStringLiteral("&Save"), &window);
    auto* label = new QLabel(QStringLiteral("<h1>Diet</h1>"), &window);
    layout->addWidget(grid);
    layout->addWidget(button);
    layout->addWidget(label);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Tab leaves the grid for the next control instead of moving between its cells.
    grid->setFocus();
    // A current cell is set, so Tab would move between cells if the grid kept it.
    grid->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    // Enter and Return on a focused button press it.
    QTest::keyClick(button, Qt::Key_Return);
    // Keypad Enter comes with KeypadModifier, as it does from a real keyboard.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks, 2);
    // Text that looks like markup is shown as typed.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // F1 opens the help file.
    Modal::takeOpenedUrls();
    QTest::keyClick(button, Qt::Key_F1);
    const QStringList opened = Modal::takeOpenedUrls();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].endsWith(QStringLiteral("/HelpFile.html")));
}

void TestPlatform::helpThatCannotOpenSaysSo()
{
    Modal::setOpenUrlWorks(false);
    QString shown;
    TestSupport::answerMessage(true, &shown);
    // With opening made to fail, OpenHelp answers false and shows a message naming the help file;
    // once opening works again it answers true.
    QVERIFY(!OpenHelp());
    QVERIFY(shown.startsWith(QStringLiteral("No browser could be started to open ")));
    QVERIFY(shown.endsWith(QStringLiteral("/HelpFile.html. Open it by hand in a web browser.")));
    Modal::setOpenUrlWorks(true);
    QVERIFY(OpenHelp());
}

void TestPlatform::dateEditKeepsADateItCannotReach()
{
    DateEdit edit;
    edit.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit.show();
    // What QDateEdit would move to 1752-09-14 is shown as it is.
    edit.setDate(QDate(1700, 5, 6));
    QCOMPARE(edit.text(), QStringLiteral("1700-05-06"));
    // Below the lowest date the box takes: shown as its text, answered as set, also to a handler
    // of the change.
    QDate seen;
    connect(&edit, &QDateEdit::dateChanged, &edit, [&] { seen = edit.date(); });
    edit.setDate(QDate(1, 1, 1));
    QCOMPARE(seen, QDate(1, 1, 1));
    QCOMPARE(edit.date(), QDate(1, 1, 1));
    QCOMPARE(edit.text(), QStringLiteral("0001-01-01"));
    // A step by the user picks a date of the box.
    edit.setFocus();
    // A key step moves to a date within the base QDateEdit's range; from then on DateEdit's date
    // and the base's agree, and the text follows.
    QTest::keyClick(&edit, Qt::Key_Up);
    QVERIFY(edit.date() > edit.minimumDate());
    QCOMPARE(edit.date(), edit.QDateEdit::date());
    QCOMPARE(edit.text(), edit.date().toString(QStringLiteral("yyyy-MM-dd")));
    // Year 1 set and then a reachable date: the kept date gives way to the new one.
    edit.setDate(QDate(1, 1, 1));
    edit.setDate(QDate(2020, 1, 2));
    QCOMPARE(edit.date(), QDate(2020, 1, 2));
    QCOMPARE(edit.text(), QStringLiteral("2020-01-02"));
}

void TestPlatform::dateEditSendsOnReturnOnlyAChange()
{
    // Return reads the box as leaving it does: a date sent only when it changed.
    DateEdit edit;
    edit.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Without keyboard tracking dateChanged waits until editing ends, so typing alone sends
    // nothing.
    edit.setKeyboardTracking(false);
    edit.show();
    edit.setFocus();
    QList<QDate> sent;
    connect(&edit, &QDateEdit::dateChanged, &edit, [&] { sent << edit.date(); });
    // Setting the date sends a change of its own; it is cleared so only what Return sends is
    // counted.
    edit.setDate(QDate(2020, 1, 2));
    sent.clear();
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(sent, QList<QDate>());
    // A date below the box's range stays as it was set.
    edit.setDate(QDate(1, 1, 1));
    sent.clear();
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(sent, QList<QDate>());
    QCOMPARE(edit.date(), QDate(1, 1, 1));
    // A date typed is sent once, by Return.
    edit.setDate(QDate(2020, 1, 2));
    sent.clear();
    // Selecting the year section lets the typed 2021 replace 2020.
    edit.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&edit, QStringLiteral("2021"));
    QCOMPARE(edit.text(), QStringLiteral("2021-01-02"));
    QCOMPARE(sent, QList<QDate>());
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(sent, QList<QDate>{QDate(2021, 1, 2)});
}

// Each row gives an ink, a ground and whether readableOn must change the ink. A changed ink keeps
// its hue within 2 degrees, just reaches kMinimum, and goes darker where black contrasts more with
// the ground than white does, lighter otherwise.
void TestPlatform::readableColourKeepsHueAndMovesJustEnough_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("changes");
    QTest::newRow("black on white reads") << QColor(Qt::black) << QColor(Qt::white) << false;
    QTest::newRow("pale yellow on grey: darker") << QColor(255, 255, 215) << QColor(239, 239, 239) << true;
    QTest::newRow("red on grey: darker") << QColor(255, 0, 0) << QColor(236, 235, 235) << true;
    QTest::newRow("dark pink on dark panel: lighter") << QColor(201, 118, 141) << QColor(44, 44, 52) << true;
    QTest::newRow("violet on dark red: lighter") << QColor(113, 95, 203) << QColor(42, 0, 0) << true;
}

void TestPlatform::readableColourKeepsHueAndMovesJustEnough()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(bool, changes);
    const QColor out = ReadableColour::readableOn(ink, ground);
    QVERIFY(ReadableColour::contrast(out, ground) >= ReadableColour::kMinimum);
    if (!changes) {
        QCOMPARE(out, ink);
        return;
    }
    QVERIFY(qAbs(out.hslHue() - ink.hslHue()) <= 2);
    // Just enough: one step less of the change would not read.
    QVERIFY(ReadableColour::contrast(out, ground) < ReadableColour::kMinimum + 0.15);
    const bool darker = out.lightness() < ink.lightness();
    // On grey 239 black gives more contrast, so the pale yellow must go darker; on the dark panel
    // white does, so the pink must go lighter.
    QCOMPARE(darker, ReadableColour::contrast(Qt::black, ground) > ReadableColour::contrast(Qt::white, ground));
}

// Each row gives marks, a ground and which way groundFor must move the ground's lightness so that
// every mark reaches kMarkMinimum on it.
void TestPlatform::groundForSetsEveryMarkOff_data()
{
    QTest::addColumn<QList<QColor>>("marks");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<int>("moves");  // -1 darker, 0 kept, 1 lighter
    QTest::newRow("dark lines on white: kept")
        << QList<QColor>{QColor(0, 0, 160), QColor(122, 61, 0)} << QColor(Qt::white) << 0;
    QTest::newRow("yellow marks and olive line on white: darker")
        << QList<QColor>{QColor(255, 185, 0), QColor(189, 182, 33)} << QColor(Qt::white) << -1;
    QTest::newRow("pale bars on a pale blue: darker, still blue")
        << QList<QColor>{QColor(255, 255, 192), QColor(192, 192, 255), QColor(198, 195, 49)} << QColor(222, 230, 240)
        << -1;
    QTest::newRow("dark blue on a dark ground: lighter") << QList<QColor>{QColor(0, 0, 160)} << QColor(40, 44, 60) << 1;
}

void TestPlatform::groundForSetsEveryMarkOff()
{
    QFETCH(QList<QColor>, marks);
    QFETCH(QColor, ground);
    QFETCH(int, moves);
    const QColor out = ReadableColour::groundFor(marks, ground);
    for (const QColor& mark : marks) QVERIFY(ReadableColour::contrast(mark, out) >= ReadableColour::kMarkMinimum);
    if (moves == 0) {
        QCOMPARE(out, ground);
        return;
    }
    QCOMPARE(out.lightness() > ground.lightness(), moves > 0);
    // A grey ground has no hue to keep, so the hue is checked only on a coloured one.
    if (ground.hslSaturation() > 0) QVERIFY(qAbs(out.hslHue() - ground.hslHue()) <= 2);
    // The nearest: one step back toward the ground leaves a mark under the minimum.
    const QColor back = QColor::fromHsl(out.hslHue(), out.hslSaturation(), out.lightness() - moves);
    bool short_ = false;
    for (const QColor& mark : marks)
        short_ = short_ || ReadableColour::contrast(mark, back) < ReadableColour::kMarkMinimum;
    // One step back leaves at least one mark under the minimum, so no nearer ground would do.
    QVERIFY(short_);
}

// Ten rows: scales of 1 and 1.5 times font sizes from 7.5 to 12 points, each named as, say, 150 %
// at 9 pt.
void TestPlatform::gridCellsLookAsTheBaseStyleDrawsThem_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("points");
    for (const double scale : {1.0, 1.5})
        for (const double points : {7.5, 8.0, 9.0, 11.0, 12.0})
            QTest::addRow("%g %% at %g pt", scale * 100, points) << scale << points;
}

void TestPlatform::gridCellsLookAsTheBaseStyleDrawsThem()
{
    // A guard of the fast path against the slow one. The application style draws a plain one-line cell
    // itself, its text laid out once (fast); the base style's drawing (slow) is the oracle: every pixel
    // must be the base style's, for text on the left, on the right and centred, fitting or shortened
    // with "…", chosen, on its own ground, with a tab or a trailing space, in a grid that wraps its text
    // or not and is enabled or not, at the scales and sizes the program uses. It could not fail on the
    // code before the fast path, where both pictures were the base style's: it fails when the fast path
    // draws a pixel the base style would not. In rows one line high a grid that wraps shows its cells as
    // the base style shows them in a grid that does not (a long text as much as the line holds, then
    // "…", never ended at its first break); in rows of three lines it wraps them as the base style does.
    QFETCH(double, scale);
    QFETCH(double, points);
    FocusMark::install();
    QStandardItemModel model(4, 4);
    // Nine texts over sixteen cells, so most land in more than one cell with other alignments;
    // among them are long texts for the narrow columns, a tab, a trailing space and an empty cell.
    const QStringList texts = {QStringLiteral("ABALONE,MIXED SPECIES,RAW"),
                               QStringLiteral("17.1"),
                               QStringLiteral("Finfish and Shellfish Products, cut short here"),
                               QStringLiteral("a\ttab"),
                               QStringLiteral("trailing "),
                               QStringLiteral("N/A"),
                               QStringLiteral("0.104"),
                               QString(),
                               QStringLiteral("BEVERAGES,CARBONATED,LOW-CALORIE,OTHER")};
    const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                    Qt::AlignCenter, Qt::AlignLeft | Qt::AlignBottom};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // The index times four plus column, modulo 9, spreads the texts; row plus column,
            // modulo 4, gives each diagonal one alignment. Row 2, column 1: 9 modulo 9 is 0, the
            // ABALONE text, and 3 modulo 4 aligns it left and bottom.
            auto* item = new QStandardItem(texts[(row * 4 + column) % texts.size()]);
            item->setTextAlignment(aligns[(row + column) % 4]);
            // One cell outside the selected row gets its own background.
            if (row == 2 && column == 1) item->setBackground(QColor(255, 255, 204));
            model.setItem(row, column, item);
        }
    // The application style must be a QProxyStyle; its baseStyle draws the pictures compared
    // against.
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(proxy);
    // The cells as the application style draws them in a grid that wraps or not, and as the base style
    // draws them in a grid that wraps only where its rows hold more than one line.
    const auto pictures = [&](bool enabled, bool wrap, int lines) {
        QTableView view;
        view.setWordWrap(wrap);
        QFont font = view.font();
        font.setPointSizeF(points);
        view.setFont(font);
        // Rows hold 1 or 3 lines of the font plus 6 pixels: with a line spacing of, say, 14.0 and
        // 3 lines, ceil(42.0) + 6 gives 48.
        view.verticalHeader()->setDefaultSectionSize(int(std::ceil(lines * QFontMetricsF(font).lineSpacing())) + 6);
        view.resize(560, 4 * view.verticalHeader()->defaultSectionSize() + 40);
        view.setModel(&model);
        // Columns of 150 and 90 pixels are too narrow for the long texts, so they are shortened
        // with an ellipsis.
        view.setColumnWidth(0, 150);
        view.setColumnWidth(2, 90);
        // Selecting row 1 brings the chosen colours into the pictures.
        view.selectRow(1);
        view.setEnabled(enabled);
        view.setFocusPolicy(Qt::NoFocus);  // the focus marks differ by design; the cells must not
        view.show();
        // Events are processed so the view has laid itself out and shown before it is rendered.
        QCoreApplication::processEvents();
        const auto picture = [&] {
            // The image is the viewport's size times the scale at that device pixel ratio, so the
            // view paints as it would on a denser screen.
            QImage image((QSizeF(view.viewport()->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            // Filled transparent, so every pixel compared is one the viewport painted or left
            // alike in both pictures.
            image.fill(Qt::transparent);
            view.viewport()->render(&image);
            return image;
        };
        const QImage ours = picture();
        view.setStyle(proxy->baseStyle());
        // The base style wraps only when rows hold three lines, since in one-line rows the
        // application style must match the base style's picture of a grid that does not wrap.
        view.setWordWrap(wrap && lines > 1);
        QCoreApplication::processEvents();
        const QImage theirs = picture();
        // nullptr puts the view back on the application style.
        view.setStyle(nullptr);
        return std::pair(ours, theirs);
    };
    for (const int lines : {1, 3})
        for (const bool enabled : {true, false})
            for (const bool wrap : {true, false}) {
                const auto [ours, theirs] = pictures(enabled, wrap, lines);
                QCOMPARE(ours.size(), theirs.size());
                int differ = 0;
                for (int y = 0; y < ours.height(); ++y)
                    for (int x = 0; x < ours.width(); ++x) differ += ours.pixel(x, y) != theirs.pixel(x, y);
                QVERIFY2(differ == 0,
                         qPrintable(QStringLiteral("%1 grid%2, rows of %3 line(s): %4 pixels differ")
                                        .arg(enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                                             wrap ? QStringLiteral(" wrapping its text") : QString())
                                        .arg(lines)
                                        .arg(differ)));
            }
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
