// The diary window driven as a person would: an empty diary and one with entries, New with its
// proposed day, the date guard, Save and its refusals, Cancel, Delete, Find, the leave question and
// the two ratings; checks what the window shows and what DIARY holds.

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextBlock>
#include <QtTest>
#include <functional>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diary/DiaryRatings.h"
#include "diary/DiaryStore.h"
#include "diary/frmDiaryHK.h"
#include "editing/frmFindDate.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;

namespace {
// Diet code that every helper uses by default; tests pass kDiet + 1 as a second diet to show that
// the window, the store and the finder only see rows with the current Diet_Code.
constexpr qint32 kDiet = 7;

// Writes a DIARY row straight through SQL, beside the window, so a test can set up stored entries
// or add one behind an open window's back. An invalid text becomes a null QString-typed QVariant,
// which binds as SQL NULL, so Diary_Entry is then NULL and not an empty string.
void addEntry(const QString& day, int feeling = 1, int hunger = 1, const QVariant& text = QVariant(),
              qint32 diet = kDiet)
{
    // The bound values follow the column list in order: diet, day text, feeling, hunger, entry.
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {diet, day, feeling, hunger, text.isValid() ? text : QVariant(QMetaType::fromType<QString>())});
}

// Lists one diet's stored days. TheDate holds yyyy-mm-dd text, so sorting by text is also sorting
// by date; for example "0000-02-29" comes before "1700-05-06".
QStringList storedDays(qint32 diet = kDiet)
{
    QSqlQuery query = Db::run(QStringLiteral("SELECT TheDate FROM DIARY WHERE Diet_Code = ? ORDER BY TheDate"), {diet});
    QStringList days;
    while (Db::next(query)) days << query.value(0).toString();
    return days;
}

// Reads one column of the kDiet row on a day. The column goes into the SQL by arg, so callers can
// pass whole expressions such as CAST(Diary_Entry AS BLOB) or hex(...) || ' ' || typeof(...).
QVariant stored(const QString& day, const QString& column)
{
    return Db::scalar(QStringLiteral("SELECT %1 FROM DIARY WHERE Diet_Code = ? AND TheDate = ?").arg(column),
                      {kDiet, day});
}

// Opens the diary through the registry and waits until it is the active window, because the tests
// send real key events, and those reach only a focused widget. A timeout only warns, so the test
// goes on and fails at its own checks.
frmDiaryHK* openDiary()
{
    auto* window = WindowRegistry::show<frmDiaryHK>();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the diary did not become active");
    return window;
}

// The navigator's text, in the form "Diary Record: n out of m"; it counts the new entry while one
// is being added.
QString caption(frmDiaryHK* w) { return w->Adodc1->text(); }
QDate shownDay(frmDiaryHK* w) { return w->DTPTheDate->date(); }

// The user enters the picker and picks a day.
void pickDay(frmDiaryHK* w, const QDate& day)
{
    // Focus moves away first so that the next call is a real focus change. If the picker already
    // held focus, setFocus would send no focus-in event, and the day would not enter the picker
    // the way a user's would.
    w->cmdUpt->setFocus();
    w->DTPTheDate->setFocus(Qt::TabFocusReason);
    // Fatal, and not just a failure, because every later check would rest on a day set without the
    // picker being entered.
    if (!w->DTPTheDate->hasFocus()) qFatal("the date picker did not take the focus");
    w->DTPTheDate->setDate(day);
}

// Selects everything and then types with key events, so the new text replaces the old one as typed
// edits that the window sees. setPlainText would swap the text without any typing.
void typeText(QPlainTextEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The expected look of the window's controls: whether New, Delete, Find, Save and the navigator
// are enabled, and the caption of the Cancel button, which reads "&Exit" or "&Cancel".
struct State {
    bool newEnabled, deleteEnabled, findEnabled, saveEnabled, navigatorEnabled;
    QString cancel;
};
// A failed QCOMPARE records the failure and returns from this helper only, so the calling test
// goes on to its next step.
void checkState(frmDiaryHK* w, const State& s)
{
    QCOMPARE(w->cmdNew->isEnabled(), s.newEnabled);
    QCOMPARE(w->cmdDelete->isEnabled(), s.deleteEnabled);
    QCOMPARE(w->cmdFind->isEnabled(), s.findEnabled);
    QCOMPARE(w->cmdUpt->isEnabled(), s.saveEnabled);
    QCOMPARE(w->Adodc1->isEnabled(), s.navigatorEnabled);
    QCOMPARE(w->cmdCancel->text(), s.cancel);
}
// A stored entry is shown: every control is usable and the button exits.
const State kRegular{true, true, true, true, true, QStringLiteral("&Exit")};
// A new entry is being added: only Save works, the navigator is locked, and the button cancels the
// new entry.
const State kNew{false, false, false, true, false, QStringLiteral("&Cancel")};
// The diary opened with no entries for the diet and proposes one for today: only Save works, yet
// the navigator stays enabled and the button exits.
const State kNoEntries{false, false, false, true, true, QStringLiteral("&Exit")};
// The only entry was deleted and a new one took its place: the navigator is locked as in kNew, but
// the button still exits, so one click closes the window.
const State kNewAfterLastDeleted{false, false, false, true, false, QStringLiteral("&Exit")};
}  // namespace

// Registers the std::function type, so a lambda can sit in a QTest data column and come back
// through QFETCH.
Q_DECLARE_METATYPE(std::function<void(QPlainTextEdit*)>)

class TestDiary : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // A UK English default locale keeps day names, month names and the dd/MM/yyyy picker text the
    // same on every machine, for example "Monday, 01. June 2026" and "01/01/0001".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void init()
    {
        // A row named after an encoding runs on a file whose texts are stored in it.
        const QString encoding = QString::fromLatin1(QTest::currentDataTag());
        // Only the rows of aUtf16FileKeepsItsTexts have tags that start with "UTF-16". Every other
        // test, including the rows of other data-driven tests, starts from an empty file.
        if (encoding.startsWith(QLatin1String("UTF-16")))
            fixture.initShipped(encoding);
        else
            fixture.initEmpty();
        storeDiet(kDiet);
        // A fixed clock makes "today" 2026-06-01, which is why an empty diary proposes that day
        // and why GetNextDate gives it for a diet with no entries.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 30)));
        // The window reads the current diet from these globals. The name shows up in titles such
        // as "Diary: Sample" and "Find diary entry: Sample".
        G().gDietCode = kDiet;
        G().gDietName = QStringLiteral("Sample");
    }
    void cleanup() { fixture.cleanup(); }

    // QtTest runs each test once per row that its _data function of the same name adds; init and
    // cleanup run around every row, and init picks the file by the row's tag.
    void ratingsAndQuestions_data();
    void ratingsAndQuestions();
    void emptyDiaryOpensOnANewEntryForToday();
    void diaryWithEntriesOpensOnTheOldest();
    void newProposesTheDayAfterTheLatest();
    void savedEntriesJoinTheEndAndTakeTheCurrentDiet();
    void takenDayOnSaveKeepsTheNewEntry();
    void otherRefusalsShowTheUpdateError();
    void saveWhileAnotherProgramReadsKeepsTheEntry();
    void guardRefusesATakenDay();
    void cancelOfANewEntryShowsTheLastRow();
    void deleteShowsTheLastRow();
    void deletingTheOnlyEntryLeavesANewOne();
    void findMovesToTheChosenDay();
    void leaveQuestion_data();
    void leaveQuestion();
    void refusedStoreAtTheQuestionKeepsTheEdits();
    void textTypedIntoANullAnswerIsStoredWithoutAQuestion();
    void failedSaveOrDeleteKeepsTheQuestion();
    void closingDropsUnsavedEdits();
    void answersTakeAtMost255Characters();
    void answerGuardTakesBackOnlyWhatWasTyped_data();
    void answerGuardTakesBackOnlyWhatWasTyped();
    void undoAndRedoGiveBackTheStoredForm_data();
    void undoAndRedoGiveBackTheStoredForm();
    void longTextsAreShownInPiecesAndKeptWhole();
    void aLongLinePastedGoesInInPieces();
    void textsAreKeptWhole_data();
    void textsAreKeptWhole();
    void editsFarApartKeepTheLineEndsBetween();
    void bytesThatAreNotUtf8AreKept();
    void aUtf16FileKeepsItsTexts_data();
    void aUtf16FileKeepsItsTexts();
    void aDayBeforeThePickersRangeIsKept_data();
    void aDayBeforeThePickersRangeIsKept();
};

// Each row gives a stored feeling and hunger number, the words the two lists must show for them,
// and the title of the question frame. A stored number n selects list item n - 1; for example
// feeling 3 shows item 2, "Very Good".
void TestDiary::ratingsAndQuestions_data()
{
    QTest::addColumn<int>("feeling");
    QTest::addColumn<int>("hunger");
    QTest::addColumn<QString>("feelingWord");
    QTest::addColumn<QString>("hungerWord");
    QTest::addColumn<QString>("question");
    QTest::newRow("1/1") << 1 << 1 << "Excellent"
                         << "Satisfied"
                         << "How can I repeat this?";
    QTest::newRow("2/3") << 2 << 3 << "Great"
                         << "Famished"
                         << "How can I repeat this?";
    QTest::newRow("3/2") << 3 << 2 << "Very Good"
                         << "Hungry"
                         << "How can I reenforce this?";
    QTest::newRow("5/1") << 5 << 1 << "All right"
                         << "Satisfied"
                         << "How can I deal with this?";
    QTest::newRow("8/1") << 8 << 1 << "Bad"
                         << "Satisfied"
                         << "How can I cope with this?";
    QTest::newRow("9/1") << 9 << 1 << "Terrible"
                         << "Satisfied"
                         << "How can I avoid this?";
}

void TestDiary::ratingsAndQuestions()
{
    QFETCH(int, feeling);
    QFETCH(int, hunger);
    QFETCH(QString, feelingWord);
    QFETCH(QString, hungerWord);
    QFETCH(QString, question);
    // A single entry, so the window opens on it and the lists show its stored numbers.
    addEntry(QStringLiteral("2005-03-04"), feeling, hunger);
    frmDiaryHK* w = openDiary();
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), feelingWord);
    QCOMPARE(w->cmbvirHunger_Scale->currentText(), hungerWord);
    QCOMPARE(w->freHow->title(), question);
    QCOMPARE(w->txtSubjective_Eval->text(), QString::number(feeling));
    // The hidden text box holds the stored number as text, and the visible list is kept in step
    // with it.
    QCOMPARE(w->txtSubjective_Eval->isVisible(), false);

    // A new feeling changes the question at once; the number follows on Save.
    w->cmbvirSubjective_Eval->setCurrentIndex(9);
    QCOMPARE(w->freHow->title(), QStringLiteral("How can I avoid this?"));
    w->cmbvirHunger_Scale->setCurrentIndex(2);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Subjective_Eval")).toInt(), 10);
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Hunger_Scale")).toInt(), 3);

    // Stored numbers that name no item are reported and leave the list alone.
    QCOMPARE(DiaryRatings::indexFor(QStringLiteral("0"), 10), std::optional<int>(-1));
    QCOMPARE(DiaryRatings::indexFor(QStringLiteral("11"), 10), std::nullopt);
    QCOMPARE(DiaryRatings::indexFor(QStringLiteral("x"), 10), std::nullopt);
    // Hunger 4 names no item in the hunger list, so the list keeps index 2 and exactly one error
    // report names GetHunger_Scale.
    w->txtHunger_Scale->setText(QStringLiteral("4"));
    QCOMPARE(w->cmbvirHunger_Scale->currentIndex(), 2);
    // takeErrorReports also empties the collected reports, so the count covers only what this test
    // raised.
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports[0].contains(QStringLiteral("in procedure GetHunger_Scale of Form frmDiaryHK")));
}

void TestDiary::emptyDiaryOpensOnANewEntryForToday()
{
    // A row for another diet proves that this diet still counts as empty.
    addEntry(QStringLiteral("2026-01-01"), 1, 1, QVariant(), kDiet + 1);  // another diet's entry
    frmDiaryHK* w = openDiary();
    QCOMPARE(w->windowTitle(), QStringLiteral("Diary: Sample"));
    QCOMPARE(shownDay(w), QDate(2026, 6, 1));
    QCOMPARE(w->lblDate->text(), QStringLiteral("Monday, 01. June 2026"));
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), QStringLiteral("Excellent"));
    QCOMPARE(w->cmbvirHunger_Scale->currentText(), QStringLiteral("Satisfied"));
    QCOMPARE(w->freHow->title(), QStringLiteral("How can I repeat this?"));
    // Even with nothing stored, the proposed entry counts as record 1 of 1.
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 1 out of 1"));
    checkState(w, kNoEntries);
    // Moving while the new entry is shown asks nothing and stays.
    click(w, QStringLiteral("Last"));
    QCOMPARE(shownDay(w), QDate(2026, 6, 1));

    typeText(w->txtDiary_Entry, QStringLiteral("First day"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedDays(), QStringList{QStringLiteral("2026-06-01")});
    QCOMPARE(stored(QStringLiteral("2026-06-01"), QStringLiteral("Diary_Entry")).toString(),
             QStringLiteral("First day"));
    // Save leaves an untouched answer box as NULL in the table, not as an empty string.
    QVERIFY(stored(QStringLiteral("2026-06-01"), QStringLiteral("Answer_What")).isNull());
    checkState(w, kRegular);

    // The next New proposes the following day.
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(shownDay(w), QDate(2026, 6, 2));
    checkState(w, kNew);
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 2 out of 2"));

    // Exit closes an empty diary.
    click(w, QStringLiteral("cmdCancel"));
    click(w, QStringLiteral("cmdCancel"));
    QTRY_VERIFY(!WindowRegistry::existing<frmDiaryHK>());
}

void TestDiary::diaryWithEntriesOpensOnTheOldest()
{
    // Inserted with the later day first, so opening on 2005-03-04 shows that the window orders
    // rows by day and not by insertion.
    addEntry(QStringLiteral("2005-03-10"), 4, 1, QStringLiteral("later"));
    addEntry(QStringLiteral("2005-03-04"), 3, 2, QStringLiteral("<b>first</b>"));
    frmDiaryHK* w = openDiary();
    QCOMPARE(shownDay(w), QDate(2005, 3, 4));
    QCOMPARE(w->lblDate->text(), QStringLiteral("Friday, 04. March 2005"));
    // Markup is shown as literal plain text.
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("<b>first</b>"));
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 1 out of 2"));
    checkState(w, kRegular);
    click(w, QStringLiteral("Next"));
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 2 out of 2"));
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("later"));
    // Feeling 4 shows item 3, "Good".
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), QStringLiteral("Good"));
}

void TestDiary::newProposesTheDayAfterTheLatest()
{
    addEntry(QStringLiteral("2005-03-04"));
    addEntry(QStringLiteral("2004-12-31"));
    // The latest day decides, not the last row inserted: 2004-12-31 was added after 2005-03-04,
    // and still 2005-03-05 comes back. A diet with no entries gets the clock's day.
    QCOMPARE(Diary::GetNextDate(kDiet), QDate(2005, 3, 5));
    QCOMPARE(Diary::GetNextDate(kDiet + 1), QDate(2026, 6, 1));
    QVERIFY(Diary::CheckIfDateExists(kDiet, QDate(2005, 3, 4)));
    QVERIFY(!Diary::CheckIfDateExists(kDiet + 1, QDate(2005, 3, 4)));

    frmDiaryHK* w = openDiary();
    // Goes to the last row and saves a feeling change on it, so New starts right after a Save.
    click(w, QStringLiteral("Last"));
    w->cmbvirSubjective_Eval->setCurrentIndex(4);
    click(w, QStringLiteral("cmdUpt"));
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
    // New resets the ratings to the first items and empties the text.
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), QStringLiteral("Excellent"));
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QString());
    // Year ends roll over.
    click(w, QStringLiteral("cmdUpt"));
    // Moves the saved day to the end of a year, so the next proposal has to roll over into
    // 2006-01-01.
    Db::run(QStringLiteral("UPDATE DIARY SET TheDate = '2005-12-31' WHERE TheDate = '2005-03-05'"));
    QCOMPARE(Diary::GetNextDate(kDiet), QDate(2006, 1, 1));
}

void TestDiary::savedEntriesJoinTheEndAndTakeTheCurrentDiet()
{
    addEntry(QStringLiteral("2005-03-04"));
    addEntry(QStringLiteral("2005-03-10"));
    frmDiaryHK* w = openDiary();
    click(w, QStringLiteral("cmdNew"));
    // Picks a day earlier than both stored ones.
    pickDay(w, QDate(2005, 3, 1));
    storeDiet(kDiet + 1);
    // The current diet changes while the new entry is open; Save stores it under the diet that is
    // current at that moment, kDiet + 1.
    G().gDietCode = kDiet + 1;  // another diet became current meanwhile
    click(w, QStringLiteral("cmdUpt"));
    // Shown as record 3 of 3: the saved entry joins the end of the window's rows even though its
    // day sorts first.
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 3 out of 3"));
    QCOMPARE(storedDays(kDiet + 1), QStringList{QStringLiteral("2005-03-01")});
    checkState(w, kRegular);
}

void TestDiary::takenDayOnSaveKeepsTheNewEntry()
{
    addEntry(QStringLiteral("2005-03-04"));
    frmDiaryHK* w = openDiary();
    click(w, QStringLiteral("cmdNew"));
    // Something is typed into the new entry, so the test can show that it survives the refusal.
    typeText(w->txtAnswer_What, QStringLiteral("kept"));
    // The day is taken after the guard let it pass (stored from elsewhere).
    addEntry(QStringLiteral("2005-03-05"));
    QString text;
    // answerMessage sets up the answer to the message box that appears next and captures its text,
    // which is checked after the click.
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(text, QStringLiteral("An entry for this date already exists."));
    checkState(w, kNew);
    // The window stays in the adding state with its typed answer, so the user can pick another day
    // and save again.
    QVERIFY(w->rsDiary->isAdding());
    QCOMPARE(w->txtAnswer_What->toPlainText(), QStringLiteral("kept"));

    pickDay(w, QDate(2005, 3, 6));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QStringLiteral("2005-03-06"), QStringLiteral("Answer_What")).toString(), QStringLiteral("kept"));
    checkState(w, kRegular);
}

void TestDiary::otherRefusalsShowTheUpdateError()
{
    addEntry(QStringLiteral("2005-03-04"));
    frmDiaryHK* w = openDiary();
    // A TEMP trigger on the connection aborts every UPDATE of DIARY with its own message, so Save
    // of a stored entry fails inside the database.
    Db::run(QStringLiteral(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON DIARY BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    typeText(w->txtDiary_Entry, QStringLiteral("edited"));
    answerNext([](QDialog* box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Update Error"));
        // The error box has to pass on the database's message.
        QVERIFY(qobject_cast<QMessageBox*>(box)->text().contains(QStringLiteral("disk says no")));
        click(box, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("cmdUpt"));
    // The row is unchanged, its entry still NULL, while the edit stays in the window for another
    // try.
    QVERIFY(stored(QStringLiteral("2005-03-04"), QStringLiteral("Diary_Entry")).isNull());
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("edited"));
    checkState(w, kRegular);
}

void TestDiary::saveWhileAnotherProgramReadsKeepsTheEntry()
{
    // Nothing is stored, so the window opens on a new entry for 2026-06-01.
    frmDiaryHK* w = openDiary();
    typeText(w->txtDiary_Entry, QStringLiteral("a walk by the river"));
    // Another program reads the file inside a transaction of its own, so no write can finish.
    QString said, title;
    {
        // A second named connection to the same file plays the part of the other program.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(fixture.databasePath());
        QVERIFY(other.open());
        QSqlQuery reading(other);
        QVERIFY(reading.exec(QStringLiteral("BEGIN")));
        QVERIFY(reading.exec(QStringLiteral("SELECT COUNT(*) FROM DIARY")) && reading.next());
        // The handler runs when the error box appears during the click below. If
        // READABILITY_PICTURES is set, a picture of the box is also saved into that folder.
        answerNext([&](QDialog* box) {
            title = box->windowTitle();
            said = qobject_cast<QMessageBox*>(box)->text();
            const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
            if (!pictures.isEmpty()) box->grab().save(pictures + QStringLiteral("/diary-save-while-held.png"));
            click(box, QStringLiteral("OK"));
        });
        click(w, QStringLiteral("cmdUpt"));
        // The statement is finished before ROLLBACK so that the read transaction ends and the lock
        // on the file is released.
        reading.finish();
        QVERIFY(reading.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    // removeDatabase is called only after the block has ended, once no QSqlDatabase or QSqlQuery
    // for that connection is left.
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    QCOMPARE(title, QStringLiteral("Update Error"));
    // The message names the file by its native path, with backslashes on Windows.
    QCOMPARE(said, QStringLiteral("Another program holds the database file %1 (it is reading or writing it), so "
                                  "nothing was saved. Close that program or let it finish, then try again.")
                       .arg(QDir::toNativeSeparators(fixture.databasePath())));
    // Nothing is lost: the entry stays in the window, and saves once the other program lets go.
    QVERIFY(storedDays().isEmpty());
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("a walk by the river"));
    // Still the no-entries state: the failed Save left the entry new.
    checkState(w, kNoEntries);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedDays(), QStringList{QStringLiteral("2026-06-01")});
    QCOMPARE(stored(QStringLiteral("2026-06-01"), QStringLiteral("Diary_Entry")).toString(),
             QStringLiteral("a walk by the river"));
    checkState(w, kRegular);
}

void TestDiary::guardRefusesATakenDay()
{
    addEntry(QStringLiteral("2005-03-04"));
    addEntry(QStringLiteral("2005-03-10"));
    frmDiaryHK* w = openDiary();
    click(w, QStringLiteral("cmdNew"));
    // The proposed day is 2005-03-10 + 1.
    QCOMPARE(shownDay(w), QDate(2005, 3, 11));
    QString text;
    answerMessage(true, &text);
    // 2005-03-04 is taken, so the guard refuses it with a message and puts the picker back on the
    // proposed 2005-03-11.
    pickDay(w, QDate(2005, 3, 4));
    QCOMPARE(text, QStringLiteral("An entry for this date already exists! Please set another date above."));
    QCOMPARE(shownDay(w), QDate(2005, 3, 11));

    // A free day is accepted and shown written out.
    pickDay(w, QDate(2005, 3, 8));
    QCOMPARE(w->lblDate->text(), QStringLiteral("Tuesday, 08. March 2005"));
    click(w, QStringLiteral("cmdUpt"));
    // The new day lands between the stored ones, in sorted order.
    QCOMPARE(storedDays(), (QStringList{"2005-03-04", "2005-03-08", "2005-03-10"}));

    // A stored entry cannot be moved onto another entry's day either.
    click(w, QStringLiteral("First"));
    answerMessage(true);
    pickDay(w, QDate(2005, 3, 10));
    QCOMPARE(shownDay(w), QDate(2005, 3, 4));
}

void TestDiary::cancelOfANewEntryShowsTheLastRow()
{
    // Feelings 2 and 6 make the shown row easy to tell apart from the others.
    addEntry(QStringLiteral("2005-03-04"), 2);
    addEntry(QStringLiteral("2005-03-10"), 6);
    frmDiaryHK* w = openDiary();
    click(w, QStringLiteral("cmdNew"));
    typeText(w->txtDiary_Entry, QStringLiteral("dropped"));
    // Cancel drops the typed new entry without asking and shows the last row, 2005-03-10 with
    // feeling 6 ("Not so bad"). Its text is empty because that row stores none.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 10));
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), QStringLiteral("Not so bad"));
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QString());
    checkState(w, kRegular);
    QCOMPARE(storedDays().size(), 2);
}

void TestDiary::deleteShowsTheLastRow()
{
    addEntry(QStringLiteral("2005-03-04"));
    addEntry(QStringLiteral("2005-03-05"));
    addEntry(QStringLiteral("2005-03-10"));
    frmDiaryHK* w = openDiary();
    // Cancel at the question keeps everything.
    answerMessage(false);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(storedDays().size(), 3);

    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(text, QStringLiteral("Are you sure that you want to delete this record?"));
    // The deleted row is the oldest one, the one shown at opening; the window then shows the last
    // remaining row, record 2 of 2.
    QCOMPARE(storedDays(), (QStringList{"2005-03-05", "2005-03-10"}));
    QCOMPARE(shownDay(w), QDate(2005, 3, 10));
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 2 out of 2"));
    checkState(w, kRegular);
}

void TestDiary::deletingTheOnlyEntryLeavesANewOne()
{
    // Ratings 7 and 3 differ from the defaults, so the checks below show that the defaults came
    // back.
    addEntry(QStringLiteral("2005-03-04"), 7, 3, QStringLiteral("only"));
    frmDiaryHK* w = openDiary();
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QVERIFY(storedDays().isEmpty());
    // After the only entry is deleted, the window starts a new entry for today with the first
    // items of both lists selected.
    QVERIFY(w->rsDiary->isAdding());
    QCOMPARE(shownDay(w), QDate(2026, 6, 1));
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), QStringLiteral("Excellent"));
    QCOMPARE(w->cmbvirHunger_Scale->currentText(), QStringLiteral("Satisfied"));
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QString());
    checkState(w, kNewAfterLastDeleted);
    click(w, QStringLiteral("cmdCancel"));
    QTRY_VERIFY(!WindowRegistry::existing<frmDiaryHK>());
}

void TestDiary::findMovesToTheChosenDay()
{
    addEntry(QStringLiteral("2005-03-04"));
    addEntry(QStringLiteral("2005-03-05"), 5);
    addEntry(QStringLiteral("2005-03-10"));
    frmDiaryHK* w = openDiary();
    // Sets up the finder dialog: it checks the title and the caller tag, selects the given row of
    // its date list and chooses it.
    auto choose = [](int row) {
        answerNext([row](QDialog* finder) {
            QCOMPARE(finder->windowTitle(), QStringLiteral("Find diary entry: Sample"));
            QCOMPARE(static_cast<frmFindDate*>(finder)->callerTag(), QStringLiteral("frmDiaryHK"));
            auto* list = find<QListView>(finder, QStringLiteral("lstDates"));
            list->setCurrentIndex(list->model()->index(row, 0));
            click(finder, QStringLiteral("cmdChoose"));
        });
    };
    // Row 1 of the finder's list gives 2005-03-05, whose feeling 5 shows "All right".
    choose(1);
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
    QCOMPARE(w->cmbvirSubjective_Eval->currentText(), QStringLiteral("All right"));

    // Exit leaves the shown entry.
    answerNext([](QDialog* finder) { click(finder, QStringLiteral("cmdCancel")); });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));

    // A day stored after the window opened is not among its entries: the shown entry stays.
    addEntry(QStringLiteral("2005-03-01"));
    // Row 0 is chosen after a day was stored from outside. The shown entry and the count of 3
    // stay, so a day the window did not load at opening moves nothing.
    choose(0);
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 2 out of 3"));
}

void TestDiary::leaveQuestion_data()
{
    // One row answers the leave question with OK and one with Cancel.
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK stores") << true;
    QTest::newRow("Cancel drops") << false;
}

void TestDiary::leaveQuestion()
{
    QFETCH(bool, ok);
    addEntry(QStringLiteral("2005-03-04"), 1, 1, QStringLiteral("text"));
    addEntry(QStringLiteral("2005-03-05"));
    frmDiaryHK* w = openDiary();
    // Only a list changed: it still counts, because the list is copied into its box first.
    w->cmbvirSubjective_Eval->setCurrentIndex(9);
    typeText(w->txtDiary_Entry, QStringLiteral("new text"));
    QString text;
    answerMessage(ok, &text);
    click(w, QStringLiteral("Next"));
    // Moving on from changed data asks first; either answer still moves to 2005-03-05.
    QCOMPARE(text, QStringLiteral("Would you like to change your changes ?"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
    // OK stores both changes (feeling 10 and the new text); Cancel keeps the stored 1 and "text".
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Subjective_Eval")).toInt(), ok ? 10 : 1);
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Diary_Entry")).toString(),
             ok ? QStringLiteral("new text") : QStringLiteral("text"));
    click(w, QStringLiteral("Previous"));
    // Going back shows what was stored: index 9 after OK, index 0 (stored 1) after Cancel.
    QCOMPARE(w->cmbvirSubjective_Eval->currentIndex(), ok ? 9 : 0);
    // Nothing changed: no question.
    click(w, QStringLiteral("Next"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
}

void TestDiary::refusedStoreAtTheQuestionKeepsTheEdits()
{
    addEntry(QStringLiteral("2005-03-04"), 1, 1, QStringLiteral("text"));
    addEntry(QStringLiteral("2005-03-05"));
    frmDiaryHK* w = openDiary();
    // Every UPDATE fails, so storing at the leave question cannot succeed.
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON DIARY BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    typeText(w->txtDiary_Entry, QStringLiteral("keep me"));
    // OK is given to the leave question, then the error box is answered. The move is given up, and
    // the window stays on record 1 with the edit kept for another try.
    answerMessage(true);
    answerMessageBox();
    click(w, QStringLiteral("Next"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 4));
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("keep me"));
    QCOMPARE(caption(w), QStringLiteral("Diary Record: 1 out of 2"));
}

void TestDiary::textTypedIntoANullAnswerIsStoredWithoutAQuestion()
{
    addEntry(QStringLiteral("2005-03-04"));
    addEntry(QStringLiteral("2005-03-05"));
    frmDiaryHK* w = openDiary();
    // The stored row has no Answer_How. Typing into that empty answer is saved on moving, and no
    // answer is set up, since no question is expected.
    typeText(w->txtAnswer_How, QStringLiteral("walk more"));
    click(w, QStringLiteral("Next"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Answer_How")).toString(),
             QStringLiteral("walk more"));
}

void TestDiary::failedSaveOrDeleteKeepsTheQuestion()
{
    addEntry(QStringLiteral("2005-03-04"), 1, 1, QStringLiteral("text"));
    addEntry(QStringLiteral("2005-03-05"));
    frmDiaryHK* w = openDiary();
    // Both updates and deletes are refused, so neither Save nor Delete can succeed.
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuseUpdate BEFORE UPDATE ON DIARY BEGIN SELECT RAISE(ABORT, 'no'); END"));
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuseDelete BEFORE DELETE ON DIARY BEGIN SELECT RAISE(ABORT, 'no'); END"));
    typeText(w->txtDiary_Entry, QStringLiteral("edited"));
    // The Save fails with an error box.
    answerMessageBox();
    click(w, QStringLiteral("cmdUpt"));
    // The deletion is confirmed and then fails as well; only one error report comes out of both
    // failures.
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(fixture.takeErrorReports().size(), 1);
    QCOMPARE(storedDays().size(), 2);
    // Neither flag stayed raised: the move asks, and Cancel drops the edit.
    answerMessage(false);
    click(w, QStringLiteral("Next"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 5));
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Diary_Entry")).toString(), QStringLiteral("text"));
}

void TestDiary::closingDropsUnsavedEdits()
{
    addEntry(QStringLiteral("2005-03-04"), 1, 1, QStringLiteral("text"));
    frmDiaryHK* w = openDiary();
    typeText(w->txtDiary_Entry, QStringLiteral("edited"));
    // Exit with an unsaved edit closes without a question and without storing the edit.
    click(w, QStringLiteral("cmdCancel"));
    QTRY_VERIFY(!WindowRegistry::existing<frmDiaryHK>());
    QCOMPARE(stored(QStringLiteral("2005-03-04"), QStringLiteral("Diary_Entry")).toString(), QStringLiteral("text"));

    // A new entry goes the same way.
    w = openDiary();
    click(w, QStringLiteral("cmdNew"));
    // Closing the window during New also stores nothing: there is still one day.
    w->close();
    QTRY_VERIFY(!WindowRegistry::existing<frmDiaryHK>());
    QCOMPARE(storedDays().size(), 1);
}

void TestDiary::answersTakeAtMost255Characters()
{
    frmDiaryHK* w = openDiary();
    // The 255 limit on answers applies to text that is set, not only to typed text: 300 characters
    // become 255.
    w->txtAnswer_What->setPlainText(QString(300, QLatin1Char('a')));
    QCOMPARE(w->txtAnswer_What->toPlainText().size(), 255);
    // The diary entry has no such limit: all 3000 characters are stored.
    w->txtDiary_Entry->setPlainText(QString(3000, QLatin1Char('b')));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QStringLiteral("2026-06-01"), QStringLiteral("Diary_Entry")).toString().size(), 3000);
    QCOMPARE(stored(QStringLiteral("2026-06-01"), QStringLiteral("Answer_What")).toString().size(), 255);
}

using AnswerEdit = std::function<void(QPlainTextEdit*)>;

void TestDiary::answerGuardTakesBackOnlyWhatWasTyped_data()
{
    // The stored answer may be longer than 255, the expected column is what Save stores, and the
    // edit runs with the box focused.
    QTest::addColumn<QString>("answer");  // as stored, by another tool when longer than the box takes
    QTest::addColumn<AnswerEdit>("edit");
    QTest::addColumn<QString>("expected");
    // Two emoji, each taking two UTF-16 units.
    const QString twoEmoji = QString::fromUtf8("\U0001F600\U0001F34E");
    // 253 characters plus the typed "b" make 254, leaving one unit free. The first emoji needs two
    // units, so none of the paste stays, and no half of a pair is left behind.
    QTest::newRow("two emoji pasted at 254 of 255: the pair the limit cuts goes whole")
        << QString(253, 'a') << AnswerEdit([=](QPlainTextEdit* box) {
               box->moveCursor(QTextCursor::End);
               QTest::keyClicks(box, QStringLiteral("b"));
               QGuiApplication::clipboard()->setText(twoEmoji);
               QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
           })
        << QString(253, 'a') + QStringLiteral("b");
    // A 300-character answer, longer than the limit: deleting 10 gives 290, and undo brings back
    // 300. The undo is not counted as typing, so none of it is taken back.
    QTest::newRow("part of a longer answer deleted, then undone")
        << QString(300, 'w') << AnswerEdit([](QPlainTextEdit* box) {
               box->moveCursor(QTextCursor::End);
               for (int i = 0; i < 10; ++i) QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
               QTest::keyClick(box, Qt::Key_Delete);
               QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
           })
        << QString(300, 'w');
    // Replacing the first 2 of 250 characters leaves 248, so the paste has 255 - 248 = 7 units of
    // room and keeps 7 of its 300 Z's.
    QTest::newRow("300 pasted over the first two of 250: only the paste is cut")
        << QString(250, 'a') << AnswerEdit([](QPlainTextEdit* box) {
               QTextCursor cursor = box->textCursor();
               cursor.setPosition(0);
               cursor.setPosition(2, QTextCursor::KeepAnchor);
               box->setTextCursor(cursor);
               QGuiApplication::clipboard()->setText(QString(300, 'Z'));
               QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
           })
        << QString(7, 'Z') + QString(248, 'a');
    // A stored CR LF is two characters of the column's 255, though the box shows one line end.
    const QString tenLines = QStringLiteral("ab\r\n").repeated(10);
    // Ten "ab\r\n" lines are 40 stored units, though the box shows 30. The room left is 255 - 40 =
    // 215, so 215 of the 240 typed c's stay.
    QTest::newRow("typed to the limit in an answer stored with 10 CR LF")
        << tenLines << AnswerEdit([](QPlainTextEdit* box) {
               box->moveCursor(QTextCursor::End);
               QTest::keyClicks(box, QString(240, 'c'));
           })
        << tenLines + QString(215, 'c');
}

void TestDiary::answerGuardTakesBackOnlyWhatWasTyped()
{
    QFETCH(QString, answer);
    QFETCH(AnswerEdit, edit);
    QFETCH(QString, expected);
    addEntry(QStringLiteral("2005-03-01"));
    // The checks are switched off only for this UPDATE, so an answer over the limit can be stored
    // the way another tool might store it; they are switched on again before the window opens.
    Db::run(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    Db::run(QStringLiteral("UPDATE DIARY SET Answer_What = ?"), {answer});
    Db::run(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    frmDiaryHK* w = openDiary();
    // The box shows the form that LongText::forBox makes for display, not the stored text itself.
    QCOMPARE(w->txtAnswer_What->toPlainText(), LongText::forBox(answer).text);
    w->txtAnswer_What->setFocus();
    edit(w->txtAnswer_What);
    const QString shown = w->txtAnswer_What->toPlainText();
    QVERIFY2(shown == LongText::forBox(expected).text,
             qPrintable(QStringLiteral("%1 units: ...%2").arg(shown.size()).arg(shown.right(6))));
    // Saved with a rating changed too: an answer the table already held longer is stored as it is.
    w->cmbvirSubjective_Eval->setCurrentIndex(4);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QStringLiteral("2005-03-01"), QStringLiteral("Subjective_Eval")).toInt(), 5);
    const QString now = stored(QStringLiteral("2005-03-01"), QStringLiteral("Answer_What")).toString();
    QVERIFY2(now == expected, qPrintable(QStringLiteral("%1 stored of %2").arg(now.size()).arg(expected.size())));
}

// Undo and Redo give back each character in the form it was stored in, whatever was typed between.
void TestDiary::undoAndRedoGiveBackTheStoredForm_data()
{
    QTest::addColumn<QByteArray>("entry");  // as stored
    QTest::addColumn<AnswerEdit>("edit");
    QTest::addColumn<QByteArray>("expected");
    // Places the box's selection from one position to another; equal positions only move the
    // cursor.
    const auto at = [](QPlainTextEdit* box, int from, int to) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    };
    // Ctrl+Z undoes and Ctrl+Shift+Z redoes.
    const auto undo = [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [](QPlainTextEdit* box) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const QByteArray lines("one\r\ntwo");
    // The box shows the CR LF as one line end, so position 4 comes just after it. Backspace
    // removes it and Return types a new one; two undos must bring the stored CR LF back, not an
    // LF.
    QTest::newRow("Backspace at a CR LF, Return, undone twice") << lines << AnswerEdit([=](QPlainTextEdit* box) {
        at(box, 4, 4);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        undo(box);
        undo(box);
    }) << lines;
    // Once both steps are redone, the line end in the text is the typed Return, and it is stored
    // as LF.
    QTest::newRow("Backspace at a CR LF, Return, undone twice, redone twice")
        << lines << AnswerEdit([=](QPlainTextEdit* box) {
               at(box, 4, 4);
               QTest::keyClick(box, Qt::Key_Backspace);
               QTest::keyClick(box, Qt::Key_Return);
               undo(box);
               undo(box);
               redo(box);
               redo(box);
           })
        << QByteArray("one\ntwo");
    // A line of 25,000 characters is shown in pieces; the line ends between them are no characters.
    const QByteArray line(25000, 'w');
    // Position kBox is the line end that the box adds when it shows the long line in pieces.
    // Deleting it and typing Return, then undoing both, has to store the original unbroken line.
    QTest::newRow("a line end made for showing deleted, Return, undone twice")
        << line << AnswerEdit([=](QPlainTextEdit* box) {
               at(box, LongText::kBox, LongText::kBox + 1);
               QTest::keyClick(box, Qt::Key_Delete);
               QTest::keyClick(box, Qt::Key_Return);
               undo(box);
               undo(box);
           })
        << line;
    const QByteArray stray = QByteArray::fromHex("61FF62");
    // The row deletes the stray byte and types U+FFFD, the character the box shows in its place;
    // the two undos must bring back the original byte, not the typed character.
    QTest::newRow("a stray byte deleted, U+FFFD typed, undone twice") << stray << AnswerEdit([=](QPlainTextEdit* box) {
        at(box, 2, 2);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(QChar::ReplacementCharacter), Qt::NoModifier);
        undo(box);
        undo(box);
    }) << stray;
    // Undoing the Return leaves the CR LF still deleted. The byte is deleted and "x" typed; both
    // are undone, the deletion is redone and undone again, so the byte is back. Finally "y" is
    // typed at the start and undone and redone, so only "y" stays in front of what is left.
    QTest::newRow("edits, undos and redos around a CR LF and a stray byte")
        << QByteArray("a\r\nb\xFF") << AnswerEdit([=](QPlainTextEdit* box) {
               at(box, 2, 2);
               QTest::keyClick(box, Qt::Key_Backspace);  // the CR LF
               QTest::keyClick(box, Qt::Key_Return);
               undo(box);
               at(box, 3, 3);
               QTest::keyClick(box, Qt::Key_Backspace);  // the byte
               QTest::keyClicks(box, QStringLiteral("x"));
               undo(box);
               undo(box);
               redo(box);
               undo(box);
               at(box, 0, 0);
               QTest::keyClicks(box, QStringLiteral("y"));
               undo(box);
               redo(box);
           })
        << QByteArray("yab\xFF");
}

void TestDiary::undoAndRedoGiveBackTheStoredForm()
{
    QFETCH(QByteArray, entry);
    QFETCH(AnswerEdit, edit);
    QFETCH(QByteArray, expected);
    const QString day = QStringLiteral("2005-03-04");
    // CAST(? AS TEXT) stores the given bytes as text exactly, including bytes that are not valid
    // UTF-8.
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry) "
                           "VALUES (?, ?, 1, 1, CAST(? AS TEXT))"),
            {kDiet, day, entry});
    frmDiaryHK* w = openDiary();
    w->txtDiary_Entry->setFocus();
    edit(w->txtDiary_Entry);
    // A change of rating makes Save write the row. Hunger index 2 stores 3.
    w->cmbvirHunger_Scale->setCurrentIndex(2);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(day, QStringLiteral("Hunger_Scale")).toInt(), 3);
    // Reading the entry as a BLOB compares bytes; on failure the message shows the first 40 of
    // them in hex.
    const QByteArray now = stored(day, QStringLiteral("CAST(Diary_Entry AS BLOB)")).toByteArray();
    QVERIFY2(now == expected, qPrintable(QStringLiteral("%1 bytes stored of %2: %3")
                                             .arg(now.size())
                                             .arg(expected.size())
                                             .arg(QString::fromLatin1(now.left(40).toHex()))));
}

void TestDiary::longTextsAreShownInPiecesAndKeptWhole()
{
    // Twelve entries of a million characters each, as another tool may store them, and a short one.
    QString text;
    while (text.size() < 1000000) text += QStringLiteral("a day of many words ");
    for (int day = 1; day <= 12; ++day)
        addEntry(QStringLiteral("2005-03-%1").arg(day, 2, 10, QLatin1Char('0')), 1, 1, text + QString::number(day));
    addEntry(QStringLiteral("2005-03-13"), 1, 1, QStringLiteral("short"));
    // An answer longer than its box takes, written while the table's checks were off.
    Db::run(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    // Only the first day gets a 300-character answer, with the checks off for this one write.
    Db::run(QStringLiteral("UPDATE DIARY SET Answer_What = ? WHERE TheDate = '2005-03-01'"), {QString(300, 'w')});
    Db::run(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    frmDiaryHK* w = openDiary();
    // The box lays the text out in pieces no longer than it lays out at once, and it can be changed.
    const int longest = longestBlock(w->txtDiary_Entry);
    QVERIFY2(longest <= LongText::kBox + 2, qPrintable(QStringLiteral("%1 characters").arg(longest)));
    QVERIFY(!w->txtDiary_Entry->isReadOnly());
    // The longer answer stays as long, and a letter typed beyond the limit is taken back.
    QCOMPARE(w->txtAnswer_What->toPlainText().size(), 300);
    w->txtAnswer_What->setFocus();
    w->txtAnswer_What->moveCursor(QTextCursor::End);
    // The answer is already over the limit, so the typed "x" is taken back at once and the text
    // stays 300 w's.
    QTest::keyClicks(w->txtAnswer_What, QStringLiteral("x"));
    QCOMPARE(w->txtAnswer_What->toPlainText(), QString(300, 'w'));
    // Nothing was changed, so moving asks nothing (a question would be an unexpected window).
    click(w, QStringLiteral("Next"));
    QCOMPARE(shownDay(w), QDate(2005, 3, 2));
    QCOMPARE(stored(QStringLiteral("2005-03-01"), QStringLiteral("Answer_What")).toString().size(), 300);
    // A rating changed and saved stores the text whole again.
    w->cmbvirSubjective_Eval->setCurrentIndex(4);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QStringLiteral("2005-03-02"), QStringLiteral("Subjective_Eval")).toInt(), 5);
    // QVERIFY rather than QCOMPARE, so a failure does not print two texts of a million characters.
    QVERIFY(stored(QStringLiteral("2005-03-02"), QStringLiteral("Diary_Entry")).toString() ==
            text + QStringLiteral("2"));
    // A short text shows whole and can be changed again.
    click(w, QStringLiteral("Last"));
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("short"));
    typeText(w->txtDiary_Entry, QStringLiteral("changed"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QStringLiteral("2005-03-13"), QStringLiteral("Diary_Entry")).toString(), QStringLiteral("changed"));
}

// A line of 60,000 characters pasted among the entry's bytes (a CR LF, a stray byte) goes in as an
// entry of that length opens, and is stored with every other byte as it was.
void TestDiary::aLongLinePastedGoesInInPieces()
{
    const QString day = QStringLiteral("2005-03-04");
    // The box shows "one\r\ntwo " as 8 characters, since CR LF is one line end there, but in bytes
    // it is 9. So box position 8 is byte 9, where the expected bytes put the pasted line.
    const QByteArray entry("one\r\ntwo \xFF three");
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry) "
                           "VALUES (?, ?, 1, 1, CAST(? AS TEXT))"),
            {kDiet, day, entry});
    frmDiaryHK* w = openDiary();
    const QString line = writtenText(60000, QString());
    // Gets the pasted line, a way to read back the stored bytes, the entry as stored, and the
    // bytes expected after the paste is saved.
    pasteLongLineAndSave(
        w->txtDiary_Entry, 8, line,
        [&] { return stored(day, QStringLiteral("CAST(Diary_Entry AS BLOB)")).toByteArray(); }, entry,
        entry.left(9) + line.toUtf8() + entry.mid(9));
}

void TestDiary::textsAreKeptWhole_data()
{
    QTest::addColumn<QString>("text");
    // Each row is a text of the given length, written with one style of line end or none.
    QTest::newRow("4,350 characters, CR LF") << writtenText(4350, QStringLiteral("\r\n"));
    QTest::newRow("15,900 characters, CR LF") << writtenText(15900, QStringLiteral("\r\n"));
    QTest::newRow("18,800 characters, LF") << writtenText(18800, QStringLiteral("\n"));
    QTest::newRow("12,000 characters, lone CR") << writtenText(12000, QStringLiteral("\r"));
    QTest::newRow("line and paragraph separators")
        << writtenText(3000, QString(QChar::LineSeparator)) + writtenText(3000, QString(QChar::ParagraphSeparator));
    QTest::newRow("a million characters in one line") << writtenText(1000000, QString());
}

// A text nobody changed is stored byte for byte when another field is saved; a letter typed into it
// changes that letter only.
void TestDiary::textsAreKeptWhole()
{
    QFETCH(QString, text);
    const QString day = QStringLiteral("2005-03-04");
    addEntry(day, 1, 1, text);
    frmDiaryHK* w = openDiary();
    QVERIFY(!w->txtDiary_Entry->isReadOnly());
    // The rating change alone makes Save write; the entry itself was never touched.
    w->cmbvirHunger_Scale->setCurrentIndex(2);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(day, QStringLiteral("Hunger_Scale")).toInt(), 3);
    QString now = stored(day, QStringLiteral("Diary_Entry")).toString();
    QVERIFY2(now == text, qPrintable(QStringLiteral("%1 characters of %2").arg(now.size()).arg(text.size())));

    QTextCursor cursor = w->txtDiary_Entry->textCursor();
    // The cursor goes to position 3 and one "Z" is typed there; only that insertion may show up in
    // the stored text.
    cursor.setPosition(3);
    w->txtDiary_Entry->setTextCursor(cursor);
    w->txtDiary_Entry->setFocus();
    QTest::keyClicks(w->txtDiary_Entry, QStringLiteral("Z"));
    click(w, QStringLiteral("cmdUpt"));
    now = stored(day, QStringLiteral("Diary_Entry")).toString();
    QVERIFY2(now == text.left(3) + QStringLiteral("Z") + text.mid(3),
             qPrintable(QStringLiteral("%1 characters of %2").arg(now.size()).arg(text.size() + 1)));
}

// Words typed by keys at the start, in the middle and at the end of an entry with Windows line ends
// change those places only: every line end between them stays CR LF.
void TestDiary::editsFarApartKeepTheLineEndsBetween()
{
    QStringList lines;
    // 300 short lines, each with a no-break space, joined by CR LF: 299 line ends in all.
    for (int line = 1; line <= 300; ++line)
        lines << QStringLiteral("Day %1: a walk,").arg(line) + QChar(QChar::Nbsp) + QStringLiteral("soup and bread");
    const QString day = QStringLiteral("2005-03-04");
    addEntry(day, 1, 1, lines.join(QStringLiteral("\r\n")));
    frmDiaryHK* w = openDiary();
    StoredTextBox* box = w->txtDiary_Entry;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("First "));
    QTextCursor cursor = box->textCursor();
    // Every line is short enough to be one block in the box, so block 150 is the start of
    // lines[150].
    cursor.setPosition(box->document()->findBlockByNumber(150).position());
    box->setTextCursor(cursor);
    QTest::keyClicks(box, QStringLiteral("Middle "));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral(" last"));
    click(w, QStringLiteral("cmdUpt"));
    lines.first().prepend(QStringLiteral("First "));
    lines[150].prepend(QStringLiteral("Middle "));
    lines.last().append(QStringLiteral(" last"));
    const QString now = stored(day, QStringLiteral("Diary_Entry")).toString();
    // After three edits far apart, all 299 stored line ends must still be CR LF.
    QCOMPARE(now.count(QStringLiteral("\r\n")), 299);
    QVERIFY(now == lines.join(QStringLiteral("\r\n")));
}

// Texts another tool stored in bytes that are not UTF-8 (a stray byte, an overlong form, a surrogate
// written as bytes) keep those bytes when only a rating is saved, and when the texts are changed
// around them.
void TestDiary::bytesThatAreNotUtf8AreKept()
{
    const QString day = QStringLiteral("2005-03-04");
    const QByteArray entry = QByteArray::fromHex("61FF62C0AF63");
    const QByteArray answer = QByteArray::fromHex("61EDA08062");
    // Both texts are stored through CAST(? AS TEXT), so the bytes go in unchanged and are typed as
    // text.
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry, "
                           "Answer_How) VALUES (?, ?, 1, 1, CAST(? AS TEXT), CAST(? AS TEXT))"),
            {kDiet, day, entry, answer});
    frmDiaryHK* w = openDiary();
    w->cmbvirHunger_Scale->setCurrentIndex(2);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(day, QStringLiteral("Hunger_Scale")).toInt(), 3);
    // After a save of the rating alone, each text keeps its exact bytes and its SQLite type
    // "text".
    QCOMPARE(stored(day, QStringLiteral("hex(Diary_Entry) || ' ' || typeof(Diary_Entry)")).toString(),
             QString::fromLatin1(entry.toHex().toUpper() + " text"));
    QCOMPARE(stored(day, QStringLiteral("hex(Answer_How) || ' ' || typeof(Answer_How)")).toString(),
             QString::fromLatin1(answer.toHex().toUpper() + " text"));
    // Words typed at both ends of each text leave the bytes between as they were.
    for (StoredTextBox* box : {w->txtDiary_Entry, w->txtAnswer_How}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("Z "));
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral(" Z"));
    }
    click(w, QStringLiteral("cmdUpt"));
    // The expected hex puts the bytes of the typed words around each original byte string, which
    // must be unchanged in the middle.
    QCOMPARE(stored(day, QStringLiteral("hex(Diary_Entry) || ' ' || hex(Answer_How)")).toString(),
             QString::fromLatin1("5A20" + entry.toHex().toUpper() + "205A 5A20" + answer.toHex().toUpper() + "205A"));
}

void TestDiary::aUtf16FileKeepsItsTexts_data()
{
    QTest::addColumn<bool>("littleEndian");
    // The tags begin with "UTF-16", so init opens a file stored in that encoding for each row.
    QTest::newRow("UTF-16le") << true;
    QTest::newRow("UTF-16be") << false;
}

void TestDiary::aUtf16FileKeepsItsTexts()
{
    QFETCH(bool, littleEndian);
    // Builds the bytes the file holds for a text, one UTF-16 unit at a time, with high and low
    // bytes in the row's order.
    const auto bytesOf = [littleEndian](const QString& text) {
        QByteArray bytes;
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes.append(littleEndian ? low : high);
            bytes.append(littleEndian ? high : low);
        }
        return bytes;
    };
    const QString day = QStringLiteral("2005-03-04");
    // A line end stored as CR LF and a unit that is half a pair standing alone, kept as they are.
    const QString entry = QStringLiteral("Gr\u00FCn tea\r\nthen ") + QChar(0xD800) + QStringLiteral("z");
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry, "
                           "Answer_How) VALUES (?, ?, 1, 1, ?, 'ok')"),
            {kDiet, day, entry});
    const QString storedHex = QString::fromLatin1(bytesOf(entry).toHex().toUpper());
    QCOMPARE(stored(day, QStringLiteral("hex(Diary_Entry)")).toString(), storedHex);
    frmDiaryHK* w = openDiary();
    // The box shows the CR LF as one line end and the lone unit as U+FFFD, while the file keeps
    // both as stored.
    QCOMPARE(w->txtDiary_Entry->toPlainText(), QStringLiteral("Gr\u00FCn tea\nthen \uFFFDz"));
    QCOMPARE(w->txtAnswer_How->toPlainText(), QStringLiteral("ok"));
    // A save of another field leaves the text's bytes as they were.
    w->cmbvirHunger_Scale->setCurrentIndex(2);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(day, QStringLiteral("Hunger_Scale")).toInt(), 3);
    QCOMPARE(stored(day, QStringLiteral("hex(Diary_Entry)")).toString(), storedHex);
    // Words typed at the end are stored in the file's encoding after the stored text.
    w->txtDiary_Entry->setFocus();
    QTest::keyClick(w->txtDiary_Entry, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->txtDiary_Entry, QStringLiteral(" Z"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(day, QStringLiteral("hex(Diary_Entry)")).toString(),
             storedHex + QString::fromLatin1(bytesOf(QStringLiteral(" Z")).toHex().toUpper()));
    // Read back, the text has the original units plus the 2 typed ones.
    QCOMPARE(stored(day, QStringLiteral("Diary_Entry")).toString().size(), entry.size() + 2);
}

void TestDiary::aDayBeforeThePickersRangeIsKept_data()
{
    // The day as stored, the QDate the program reads from it, and the text shown for it in
    // dd/MM/yyyy form.
    QTest::addColumn<QString>("day");    // as stored
    QTest::addColumn<QDate>("date");     // as the program reads it
    QTest::addColumn<QString>("shown");  // in the date box and the date finder
    QTest::newRow("0001") << "0001-01-01" << QDate(1, 1, 1) << "01/01/0001";
    // QDate has no year 0: the year before 0001 is its -1.
    QTest::newRow("0000") << "0000-02-29" << QDate(-1, 2, 29) << "29/02/0000";
}

void TestDiary::aDayBeforeThePickersRangeIsKept()
{
    QFETCH(QString, day);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    // The old day is stored with a second, later one, so Next and Previous can move between them.
    addEntry(day, 1, 1, QStringLiteral("ancient"));
    addEntry(QStringLiteral("1700-05-06"), 1, 1, QStringLiteral("old"));
    frmDiaryHK* w = openDiary();
    // The picker holds the stored day, and its text gives the year with four digits, even 0000.
    QCOMPARE(shownDay(w), date);
    QCOMPARE(w->DTPTheDate->text(), shown);
    // Nothing changed: no question.
    click(w, QStringLiteral("Next"));
    QCOMPARE(shownDay(w), QDate(1700, 5, 6));
    QCOMPARE(w->DTPTheDate->text(), QStringLiteral("06/05/1700"));
    click(w, QStringLiteral("Previous"));
    // The date finder lists the day by its text and goes back to it without a question.
    QString listed;
    // Records the text of the finder's first row and chooses it. The test compares that text with
    // the expected shown form and checks that the window moves back to the old day.
    answerNext([&listed](QDialog* finder) {
        auto* list = find<QListView>(finder, QStringLiteral("lstDates"));
        listed = list->model()->index(0, 0).data().toString();
        list->setCurrentIndex(list->model()->index(0, 0));
        click(finder, QStringLiteral("cmdChoose"));
    });
    // The test first goes to 1700-05-06, so the finder has to move the window back.
    click(w, QStringLiteral("Next"));
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(listed, shown);
    QCOMPARE(shownDay(w), date);
    // A save keeps the day as stored.
    typeText(w->txtDiary_Entry, QStringLiteral("still ancient"));
    // Saving only the text leaves the day's stored text exactly as it was.
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedDays(), QStringList({day, "1700-05-06"}));
    QCOMPARE(stored(day, QStringLiteral("Diary_Entry")).toString(), QStringLiteral("still ancient"));
    // A day the user picks replaces it.
    pickDay(w, QDate(2001, 2, 3));
    QCOMPARE(w->DTPTheDate->text(), QStringLiteral("03/02/2001"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedDays(), QStringList({"1700-05-06", "2001-02-03"}));
}

// QTEST_MAIN creates the application object that the widgets need; the moc include is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDiary)
#include "tst_diary.moc"
