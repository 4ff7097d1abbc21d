// The date finder for each of its callers, with a stand-in receiver for each journal: what it lists,
// how the picker narrows the list, and what "&Choose Entry" and "&Exit" hand back.

#include <QDateEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "editing/DateFinder.h"
#include "editing/frmFindDate.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;

namespace {
// Days of the diet 331 in a caller's table, plus one of another diet in between.
void addDays(const QString& table)
{
    // The days are inserted out of date order, and a diet-332 day sits among them, so the
    // ascending, diet-331-only lists expected below show that the finder both sorts and filters by
    // gDietCode.
    for (const auto& [diet, day] : QList<QPair<int, QString>>{{331, QStringLiteral("2024-03-05")},
                                                              {331, QStringLiteral("2024-03-01")},
                                                              {332, QStringLiteral("2024-03-03")},
                                                              {331, QStringLiteral("2024-03-10")}})
        Db::run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (Diet_Code, TheDate) VALUES (?, ?)"),
                {diet, day});
}

// Reads each row's date from Qt::UserRole and aborts the whole run with qFatal if the row's text
// is not that date in the current locale's short format, so every list comparison also checks what
// is shown.
QList<QDate> listed(QDialog* finder)
{
    auto* list = find<QListView>(finder, QStringLiteral("lstDates"));
    QList<QDate> dates;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        const QModelIndex row = list->model()->index(i, 0);
        const QDate date = row.data(Qt::UserRole).toDate();
        if (row.data().toString() != QLocale().toString(date, QLocale::ShortFormat))
            qFatal("list text %s does not show its date", qPrintable(row.data().toString()));
        dates << date;
    }
    return dates;
}

// Returns the date under the list's current index; with no current row this is an invalid QDate,
// which never equals a real day.
QDate selected(QDialog* finder)
{
    return find<QListView>(finder, QStringLiteral("lstDates"))->currentIndex().data(Qt::UserRole).toDate();
}
}  // namespace

class TestFindDate : public QObject {
    Q_OBJECT
    Fixture fixture;
    // Passed with every registered callback as its context object.
    QObject receiverOwner;
    // Gathers, in order, every date any receiver is handed; init() empties it before each test.
    QList<QDate> received;

private slots:
    // Runs before each test function and before each data row, so every row starts from the
    // shipped fixture with no added days.
    void init()
    {
        fixture.initShipped();
        // Diet 331 matches the days that addDays writes, and the name is the suffix of each
        // expected caption.
        G().gDietCode = 331;
        G().gDietName = QStringLiteral("Sample Diet");
        received.clear();
        // All four callers share one callback, so a date handed to any caller's receiver lands in
        // received.
        for (const char* tag : {"MealJournal", "ExerciseJournal", "frmDiaryHK", "BodyJournal"})
            DateFinder::registerReceiver(QString::fromLatin1(tag), &receiverOwner,
                                         [this](const QDate& chosen) { received << chosen; });
    }
    void cleanup() { fixture.cleanup(); }

    void listsTheCallersDays_data();
    void listsTheCallersDays();
    void pickerNarrowsTheList();
    void nothingToChoose_data();
    void nothingToChoose();
};

void TestFindDate::listsTheCallersDays_data()
{
    // Each row names a caller, the table its days come from, and the window title the finder
    // should show.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::newRow("meal journal") << "MealJournal"
                                  << "MEAL_JOURNAL_PARENT"
                                  << "Find meal entry: Sample Diet";
    QTest::newRow("exercise journal") << "ExerciseJournal"
                                      << "EXERCISE_JOURNAL_PARENT"
                                      << "Find workout entry: Sample Diet";
    QTest::newRow("diary") << "frmDiaryHK"
                           << "DIARY"
                           << "Find diary entry: Sample Diet";
    QTest::newRow("body journal") << "BodyJournal"
                                  << "BODY_MEASUREMENTS"
                                  << "Find body journal entry: Sample Diet";
}

void TestFindDate::listsTheCallersDays()
{
    QFETCH(QString, tag);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    addDays(table);
    // Another journal's days are not listed.
    Db::run(QStringLiteral("INSERT INTO %1 (Diet_Code, TheDate) VALUES (331, '2024-02-01')")
                .arg(table == QLatin1String("DIARY") ? QStringLiteral("BODY_MEASUREMENTS") : QStringLiteral("DIARY")));
    // The expected days are ascending, and diet 332's 2024-03-03 is not among them.
    const QList<QDate> days = {QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 10)};

    // "&Choose Entry" hands the selected date to the caller's receiver and closes.
    answerNext([&](QDialog* finder) {
        QCOMPARE(finder->windowTitle(), caption);
        QCOMPARE(listed(finder), days);
        // On opening, the picker holds the earliest day and the first row is current.
        QCOMPARE(find<QDateEdit>(finder, QStringLiteral("DTPChooseDate"))->date(), days.first());
        QCOMPARE(selected(finder), days.first());
        auto* list = find<QListView>(finder, QStringLiteral("lstDates"));
        // Row 1 is 2024-03-05, so that date, not the first, must reach the receiver.
        list->setCurrentIndex(list->model()->index(1, 0));
        click(finder, QStringLiteral("cmdChoose"));
    });
    // Find returns the dialog's result code, which distinguishes Choose from Exit.
    QCOMPARE(frmFindDate::Find(tag), int(QDialog::Accepted));
    QCOMPARE(received, QList<QDate>{days[1]});

    // "&Exit" hands nothing back.
    answerNext([](QDialog* finder) { click(finder, QStringLiteral("cmdCancel")); });
    QCOMPARE(frmFindDate::Find(tag), int(QDialog::Rejected));
    // The single date is still the one from the accepted run above.
    QCOMPARE(received.size(), 1);
}

void TestFindDate::pickerNarrowsTheList()
{
    addDays(QStringLiteral("DIARY"));
    answerNext([](QDialog* finder) {
        auto* picker = find<QDateEdit>(finder, QStringLiteral("DTPChooseDate"));
        // Days on or after 2024-03-02 stay listed, and the first of them becomes current.
        picker->setDate(QDate(2024, 3, 2));
        QCOMPARE(listed(finder), (QList<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 10)}));
        QCOMPARE(selected(finder), QDate(2024, 3, 5));
        // A pick equal to a day keeps that day, so the bound is inclusive.
        picker->setDate(QDate(2024, 3, 10));
        QCOMPARE(listed(finder), QList<QDate>{QDate(2024, 3, 10)});
        // An earlier pick widens the list again.
        picker->setDate(QDate(2024, 1, 1));
        QCOMPARE(listed(finder).size(), 3);
        // After a pick of 2024-03-04, the first remaining day, 2024-03-05, is current, and Choose
        // hands that date over.
        picker->setDate(QDate(2024, 3, 4));
        click(finder, QStringLiteral("cmdChoose"));
    });
    frmFindDate::Find(QStringLiteral("frmDiaryHK"));
    QCOMPARE(received, QList<QDate>{QDate(2024, 3, 5)});
}

void TestFindDate::nothingToChoose_data()
{
    // Both rows end with an empty list: one has no days at all, the other picks past every day.
    QTest::addColumn<bool>("hasDays");
    QTest::newRow("the diet has no day") << false;
    QTest::newRow("picked after the last day") << true;
}

void TestFindDate::nothingToChoose()
{
    QFETCH(bool, hasDays);
    if (hasDays) addDays(QStringLiteral("EXERCISE_JOURNAL_PARENT"));
    answerNext([hasDays](QDialog* finder) {
        // 2024-03-11 is one day after the last added day, 2024-03-10.
        if (hasDays) find<QDateEdit>(finder, QStringLiteral("DTPChooseDate"))->setDate(QDate(2024, 3, 11));
        QCOMPARE(listed(finder), QList<QDate>{});
        // With nothing listed, Choose is disabled, so only Exit can close the finder.
        QVERIFY(!find<QPushButton>(finder, QStringLiteral("cmdChoose"))->isEnabled());
        click(finder, QStringLiteral("cmdCancel"));
    });
    frmFindDate::Find(QStringLiteral("ExerciseJournal"));
    QVERIFY(received.isEmpty());
    // No error box: cleanup() fails on any report.
}

// Builds the application object the dialogs need and runs each private slot as a test, with init
// and cleanup around it.
QTEST_MAIN(TestFindDate)
#include "tst_finddate.moc"
