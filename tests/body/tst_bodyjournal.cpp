// The body journal through its real windows: opening empty and filled journals, New / Cancel /
// Delete / Find, taken days, the leave question with both answers, saves in both unit systems with
// their warnings, pictures, the checks of the boxes, the results chart and the instructions.

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QtMath>
#include <QtTest>
#include <optional>

#include "TestPictures.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "body/BodyStore.h"
#include "body/frmBMIBFPResult.h"
#include "body/frmBodyMeasurements.h"
#include "body/frmQuestionMeasurement.h"
#include "editing/frmFindDate.h"
#include "pictures/PictureSlot.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "platform/WorkCount.h"
#include "shell/frmMenu.h"

using namespace TestSupport;

// Drives the body measurements window the way a user would, with QtTest clicks, typed text and
// queued answers, and checks both what the window shows and the rows in BODY_MEASUREMENTS. Each
// test starts from init: the fixture is reset, a second diet (332) is added, the clock is fixed at
// kToday 10:00, and a metric male diet 331 of 1.80 is set. makeDiet and addRecord then shape the
// diet and its stored rows before openJournal shows the window. Answers to message boxes, choosers
// and dialogs are queued with answerMessage, answerNext and similar helpers before the click that
// raises them, so each answer is waiting when its box opens. The metatype declaration lets
// PictureDecoder::Ending be used as a data column.
Q_DECLARE_METATYPE(PictureDecoder::Ending)

namespace {
// The day the fixed clock reports. An empty journal proposes this day for its first record, and
// the saved-row lookups use it for records that were never given another day.
const QDate kToday(2026, 6, 1);

// Writes the diet settings straight into the globals the window reads when it opens. Code 331
// matches addRecord's default diet, and the starting weight is always 72.
void makeDiet(const QString& system, const QString& gender, float height, qint32 code = 331)
{
    G().gDietCode = code;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = system;
    G().gGender = gender;
    G().gHeight = height;
    G().gStartingWeight = 72;
}

// Stores a row through BodyStore instead of through the window. Tests therefore also use it to
// take a day behind an open window's back. Only the first two measurements, weight and waist, are
// set.
void addRecord(const QDate& date, double weight, double waist = 90, qint32 diet = 331)
{
    BodyStore::Record r;
    r.date = date;
    r.measurements[0] = weight;
    r.measurements[1] = waist;
    BodyStore::save(diet, QDate(), r);
}

// Shows the window through the registry and waits until it is active, because the focus-driven
// checks and the key presses in later tests go to the active window. A window that fails to
// activate only logs a warning here; the comparisons that follow then fail.
frmBodyMeasurements* openJournal()
{
    auto* window = WindowRegistry::show<frmBodyMeasurements>();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the body journal did not become active");
    return window;
}

QString caption(frmBodyMeasurements* w) { return w->Adodc1->text(); }

// "enabled" flags of New, Delete, Find, the navigator and Save, and the Cancel caption.
QString buttons(frmBodyMeasurements* w)
{
    QString s;
    for (QWidget* b : QList<QWidget*>{w->cmdNew, w->cmdDelete, w->cmdFind, w->Adodc1, w->cmdUpt})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s + QLatin1Char(' ') + w->cmdCancel->text();
}
// kBrowsing means every button is on and Cancel reads Exit. kAdding is a new record after New,
// with only Save on. kFirstRow is the record an empty journal begins with: only Save is on, but
// Cancel still reads Exit.
const QString kBrowsing = QStringLiteral("11111 &Exit");
const QString kAdding = QStringLiteral("00001 &Cancel");
const QString kFirstRow = QStringLiteral("00001 &Exit");

// Reads one column of the diet's row for a day, with the day written as Dates::toText gives it.
// When no row matches, the result is an invalid QVariant, which the delete tests check with
// isValid. The column name is pasted into the SQL text, so callers pass only fixed column names.
QVariant stored(const QDate& date, const QString& column, qint32 diet = 331)
{
    return Db::scalar(QStringLiteral("SELECT ") + column +
                          QStringLiteral(" FROM BODY_MEASUREMENTS WHERE Diet_Code = ? AND TheDate = ?"),
                      {diet, Dates::toText(date)});
}

// Counts rows across every diet, so a test that stores rows for diet 332 counts those rows too.
int records() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM BODY_MEASUREMENTS")).toInt(); }

// Gives the picker focus before changing its day, because the picker remembers the day it held
// when it took focus and falls back to that day when the new one is refused.
void pickDate(frmBodyMeasurements* w, const QDate& date)
{
    w->DTPTheDate->setFocus();
    w->DTPTheDate->setDate(date);
}

// Answers the date finder by choosing a day, or leaving it with Exit (invalid date).
void answerFinder(const QDate& choose, QList<QDate>* listed = nullptr)
{
    // Queued before the Find click. The handler collects the listed days in list order into listed
    // when a list is given, selects the row whose day matches choose, and presses Choose. An
    // invalid choose presses Cancel instead, which is the Exit described above.
    answerNext([choose, listed](QDialog* dialog) {
        QCOMPARE(static_cast<frmFindDate*>(dialog)->callerTag(), QStringLiteral("BodyJournal"));
        auto* list = find<QListView>(dialog, QStringLiteral("lstDates"));
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            const QDate date = list->model()->index(i, 0).data(Qt::UserRole).toDate();
            if (listed) *listed << date;
            if (date == choose) list->setCurrentIndex(list->model()->index(i, 0));
        }
        click(dialog, choose.isValid() ? QStringLiteral("cmdChoose") : QStringLiteral("cmdCancel"));
    });
}
}  // namespace

class TestBodyJournal : public QObject {
    Q_OBJECT
    Fixture fixture;
    QTemporaryDir files;
    QLocale savedLocale;

    // Writes a size x size/2 image filled with a coloured pattern, so it is not a single flat
    // colour, in the given format. For example, writePicture("first.png", 30) gives a 30 x 15 PNG,
    // which is the size getPicLeavesTheWindowAnswering expects to see shown.
    QString writePicture(const QString& name, int size, const char* format = "PNG")
    {
        QImage image(size, size / 2, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 91) % 256, (x * y) % 256));
        const QString path = files.filePath(name);
        image.save(path, format);
        return path;
    }
    // Returns the file's bytes, so the stored picture column can be compared byte for byte with
    // the file that was chosen.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    // Runs before every test. The locale is saved before any test can change it, and the clock is
    // fixed so the day a new first record proposes is always kToday.
    void init()
    {
        fixture.initShipped();
        storeDiet(332);
        savedLocale = QLocale();
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        makeDiet(QStringLiteral("M"), QStringLiteral("M"), 1.80f);
    }
    // Restores the locale first, then lets the fixture clean up its own state.
    void cleanup()
    {
        QLocale::setDefault(savedLocale);
        fixture.cleanup();
    }

    void emptyJournalOpensOnAFirstRecord();
    void opensOnTheEarliestRecord_data();
    void opensOnTheEarliestRecord();
    void newProposesTheNextDayAndCancelShowsTheLast();
    void saveComputesAndStores_data();
    void saveComputesAndStores();
    void weightZeroWarnsTwiceAndStoresBoth();
    void noHeightStoresBmiZero();
    void weightIsReadWithTheLocale();
    void takenDaysAreRefusedByThePicker();
    void takenDayRefusedByTheDatabaseKeepsTheRecord();
    void leavingAChangedRecordAsks_data();
    void leavingAChangedRecordAsks();
    void failedSaveAtTheQuestionStays();
    void deleteShowsTheLastRecord();
    void deleteOfTheOnlyRecordBeginsAFirstOne();
    void unreadableDateIsShownAsDamaged_data();
    void unreadableDateIsShownAsDamaged();
    void findMovesToTheChosenDay();
    void worksOnTheDietItWasOpenedWith();
    void picturesAreStoredByteForByte();
    void unstoredPicturesAreForgotten();
    void picturesAreDrawnWithoutWaiting();
    void aPhonePhotoShowsInTheBox();
    void getPicLeavesTheWindowAnswering_data();
    void getPicLeavesTheWindowAnswering();
    void aPictureChosenIsStoredHoweverSoonSaved_data();
    void aPictureChosenIsStoredHoweverSoonSaved();
    void picturesShowAsTakenAtEveryScale();
    void aCrashIsRememberedAndAKillTriedAgain_data();
    void aCrashIsRememberedAndAKillTriedAgain();
    void boxesCheckTheirEntries();
    void exitBehindASaveMessage_data();
    void exitBehindASaveMessage();
    void saveIntoAFileThatCannotTakeItSaysSo_data();
    void saveIntoAFileThatCannotTakeItSaysSo();
    void amountsNoRecordCanHold_data();
    void amountsNoRecordCanHold();
    void unitsAndPersonalData_data();
    void unitsAndPersonalData();
    void resultsChart_data();
    void resultsChart();
    void instructions();
    void menuOpensTheJournal();
};

// With no rows for the diet, the window opens already adding a first record: every box shows 0,
// and the placeholder image is shown in place of a picture.
void TestBodyJournal::emptyJournalOpensOnAFirstRecord()
{
    auto* w = openJournal();
    QCOMPARE(w->windowTitle(), QStringLiteral("Body measurements journal: Sample Diet"));
    QCOMPARE(buttons(w), kFirstRow);
    QVERIFY(w->rsMeasurements->isAdding());
    QCOMPARE(w->DTPTheDate->date(), kToday);
    for (ValidatedField* box : w->measurementBoxes) QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(w->txtBMI->text(), QStringLiteral("0"));
    QVERIFY(w->imgBody->isVisible());
    QVERIFY(!w->lblDeletePic->isVisible());
    // Exit drops the record without a question.
    click(w, QStringLiteral("cmdCancel"));
    // Zero rows after Exit proves the proposed first record was dropped, not stored.
    QCOMPARE(records(), 0);
    QVERIFY(!WindowRegistry::existing<frmBodyMeasurements>());
}

void TestBodyJournal::opensOnTheEarliestRecord_data()
{
    QTest::addColumn<QString>("system");
    // The earliest record must come first whichever unit system the diet uses.
    QTest::newRow("metric") << "M";
    QTest::newRow("imperial") << "P";
}

void TestBodyJournal::opensOnTheEarliestRecord()
{
    QFETCH(QString, system);
    makeDiet(system, QStringLiteral("F"), 1.68f);
    // Rows are added out of day order, and one belongs to diet 332. The window orders the rows by
    // day and holds only diet 331, so it counts 3 and opens on 1 March.
    addRecord(QDate(2024, 3, 10), 79);
    addRecord(QDate(2024, 3, 1), 80.5, 90);
    addRecord(QDate(2024, 3, 5), 80);
    addRecord(QDate(2024, 2, 1), 99, 0, 332);
    auto* w = openJournal();
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 1 out of 3"));
    QCOMPARE(buttons(w), kBrowsing);
    QCOMPARE(w->txtWeight->text(), QStringLiteral("80.5"));
    QCOMPARE(w->txtWaist->text(), QStringLiteral("90"));
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 1));
    // The long date label follows the default locale's day and month names, so it is compared with
    // QLocale output, not with fixed text.
    QCOMPARE(w->lblDate->text(), QLocale().toString(QDate(2024, 3, 1), QStringLiteral("dddd, dd. MMMM yyyy")));
    // Next moves to 5 March, the second day in order, whose weight is 80.
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 2 out of 3"));
    QCOMPARE(w->txtWeight->text(), QStringLiteral("80"));
}

void TestBodyJournal::newProposesTheNextDayAndCancelShowsTheLast()
{
    // The newest day is 10 March, so New proposes 11 March and appends the record as 3 of 3.
    // Cancel then returns to the last stored record, 10 March, as 2 of 2, and stores nothing.
    addRecord(QDate(2024, 3, 10), 79);
    addRecord(QDate(2024, 3, 1), 80);
    auto* w = openJournal();
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(buttons(w), kAdding);
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 11));
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 3 out of 3"));
    for (ValidatedField* box : w->measurementBoxes) QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(w->txtBodyFat->text(), QStringLiteral("0"));
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(buttons(w), kBrowsing);
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 2 out of 2"));
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 10));
    QCOMPARE(records(), 2);
}

// Each row gives a diet, the weight and waist typed, and the BMI and body fat texts the window
// must show after Save. The window stores the same two values. The imperial height is given in
// feet.
void TestBodyJournal::saveComputesAndStores_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("waist");
    QTest::addColumn<QString>("bmi");
    QTest::addColumn<QString>("bodyFat");
    QTest::newRow("metric man") << "M"
                                << "M" << 1.80f << "80"
                                << "90"
                                << "24.66"
                                << "19.43";
    QTest::newRow("imperial woman") << "P"
                                    << "F" << 5.5f << "150"
                                    << "30"
                                    << "24.27"
                                    << "23.63";
}

void TestBodyJournal::saveComputesAndStores()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(QString, bmi);
    QFETCH(QString, bodyFat);
    makeDiet(system, gender, height);
    addRecord(QDate(2024, 3, 10), 79);
    auto* w = openJournal();
    click(w, QStringLiteral("cmdNew"));
    QFETCH(QString, weight);
    type(w, QStringLiteral("txtWeight"), weight);
    QFETCH(QString, waist);
    type(w, QStringLiteral("txtWaist"), waist);
    type(w, QStringLiteral("txtNeck"), QStringLiteral("38.5"));
    pickDate(w, QDate(2024, 3, 5));  // an earlier free day: the record still stays last
    click(w, QStringLiteral("cmdUpt"));
    // Save fills the BMI and body fat boxes before storing the row. The stored values read back as
    // text must equal the boxes, which pins the two-decimal rounding.
    QCOMPARE(w->txtBMI->text(), bmi);
    QCOMPARE(w->txtBodyFat->text(), bodyFat);
    QCOMPARE(buttons(w), kBrowsing);
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 2 out of 2"));
    // isStoring false means the save has fully ended once the click returns.
    QVERIFY(!w->isStoring());
    const QDate day(2024, 3, 5);
    QCOMPARE(stored(day, QStringLiteral("BMI")).toString(), bmi);
    QCOMPARE(stored(day, QStringLiteral("BodyFat")).toString(), bodyFat);
    QCOMPARE(stored(day, QStringLiteral("Neck")).toDouble(), 38.5);
    QVERIFY(stored(day, QStringLiteral("BodyPicture")).isNull());
    // Leaving the saved record neither asks nor saves again; the newest day gives the current weight.
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 1 out of 2"));
    float current = 0;
    // GetCurrentWeight takes the newest day, 10 March at 79, not the 5 March record just saved
    // with a heavier weight.
    GetCurrentWeight(current);
    QCOMPARE(current, 79.0f);
}

// An empty first record saved with every box at 0 raises the BMI warning and then the body fat
// warning, in that order, so two OK answers are queued in that order. Both values are stored
// anyway, and the body fat value is negative.
void TestBodyJournal::weightZeroWarnsTwiceAndStoresBoth()
{
    auto* w = openJournal();
    QString bmiWarning, fatWarning;
    answerMessage(true, &bmiWarning);
    answerMessage(true, &fatWarning);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(bmiWarning, QStringLiteral("The BMI result reflects an unrealistic weight and/or height measurements. "
                                        "Value will be stored but change is adviced."));
    QCOMPARE(fatWarning, QStringLiteral("The body fat result reflects an unrealistic weight and/or waist "
                                        "measurements. Value will be stored but change is adviced."));
    QCOMPARE(w->txtBodyFat->text(), QStringLiteral("-9850.20"));
    QCOMPARE(stored(kToday, QStringLiteral("BMI")).toDouble(), 0.0);
    QCOMPARE(stored(kToday, QStringLiteral("BodyFat")).toDouble(), -9850.2);
    QCOMPARE(buttons(w), kBrowsing);
}

void TestBodyJournal::noHeightStoresBmiZero()
{
    // A height of 0.001 shows as 0 whole and 0 part. Save then files an error report from GetBMI
    // instead of showing a warning, and overwrites the 31.5 set earlier with a BMI of 0. Body fat
    // still comes from weight 80 and waist 90, and equals the metric man's 19.43.
    makeDiet(QStringLiteral("M"), QStringLiteral("M"), 0.001f);
    addRecord(QDate(2024, 3, 1), 80, 90);
    Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET BMI = 31.5"));
    auto* w = openJournal();
    QCOMPARE(w->lblHeightWhole->text(), QStringLiteral("0"));
    QCOMPARE(w->lblHeightPart->text(), QStringLiteral("0"));
    click(w, QStringLiteral("cmdUpt"));  // no BMI warning is shown
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("in procedure GetBMI of Form frmBodyMeasurements")),
             qPrintable(reports[0]));
    QCOMPARE(w->txtBMI->text(), QStringLiteral("0"));
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("BMI")).toDouble(), 0.0);
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("BodyFat")).toDouble(), 19.43);
    QVERIFY(!w->isStoring());
}

void TestBodyJournal::weightIsReadWithTheLocale()
{
    // Under a German locale the comma is the decimal sign, so "80,5" must be read as 80.5. The BMI
    // box shows a comma, while the stored column holds the number. cleanup puts the locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* w = openJournal();
    type(w, QStringLiteral("txtWeight"), QStringLiteral("80,5"));
    type(w, QStringLiteral("txtWaist"), QStringLiteral("90"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(w->txtBMI->text(), QStringLiteral("24,81"));
    QCOMPARE(stored(kToday, QStringLiteral("Weight")).toDouble(), 80.5);
    QCOMPARE(stored(kToday, QStringLiteral("BMI")).toDouble(), 24.81);
}

void TestBodyJournal::takenDaysAreRefusedByThePicker()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    auto* w = openJournal();
    // A stored record: its own day counts as taken once the picker left it.
    pickDate(w, QDate(2024, 3, 3));
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 3));
    QString text;
    answerMessage(true, &text);
    // setDate is called without setFocus here, so the day the picker remembers from focus is still
    // 1 March, the record's own day.
    w->DTPTheDate->setDate(QDate(2024, 3, 1));
    QCOMPARE(text, QStringLiteral("An entry for this date already exists! Please set another date above."));
    // The refused day is reset to the day the picker held when it took focus. Here that is the
    // record's own 1 March, which is also the day that was refused.
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 1));

    // A new record goes back to the day the picker held when it took the focus.
    click(w, QStringLiteral("cmdNew"));
    type(w, QStringLiteral("txtWeight"), QStringLiteral("80"));
    type(w, QStringLiteral("txtWaist"), QStringLiteral("90"));
    // New proposes 6 March, the day after the newest stored day, 5 March.
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 6));
    answerMessage(true, &text);
    pickDate(w, QDate(2024, 3, 5));
    // 5 March is taken, so the picker goes back to 6 March, the day it held on focus. The record's
    // TheDate field keeps the text form "2024-03-06".
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 6));
    QCOMPARE(w->rsMeasurements->value(QStringLiteral("TheDate")).toString(), QStringLiteral("2024-03-06"));
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(stored(QDate(2024, 3, 6), QStringLiteral("Weight")).isValid());
    // Three rows: the two added earlier and the one saved on 6 March.
    QCOMPARE(records(), 3);
}

void TestBodyJournal::takenDayRefusedByTheDatabaseKeepsTheRecord()
{
    addRecord(QDate(2024, 3, 1), 80);
    auto* w = openJournal();
    click(w, QStringLiteral("cmdNew"));
    type(w, QStringLiteral("txtWeight"), QStringLiteral("77"));
    type(w, QStringLiteral("txtWaist"), QStringLiteral("90"));
    addRecord(QDate(2024, 3, 2), 60);  // the day is taken behind the window's back
    QString text;
    answerMessage(true, &text);
    // The row for 2 March was stored after New proposed that day. The database refuses the save,
    // and the window stays adding with the typed weight 77, while the other row keeps its weight
    // of 60.
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(text, QStringLiteral("An entry for this date already exists."));
    QCOMPARE(buttons(w), kAdding);
    QVERIFY(w->rsMeasurements->isAdding());
    QCOMPARE(w->txtWeight->text(), QStringLiteral("77"));
    QVERIFY(!w->isStoring());
    QCOMPARE(stored(QDate(2024, 3, 2), QStringLiteral("Weight")).toDouble(), 60.0);
    // A later day saves, and the question is asked again when a changed record is left.
    pickDate(w, QDate(2024, 3, 3));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QDate(2024, 3, 3), QStringLiteral("Weight")).toDouble(), 77.0);
    // After a successful save, typing in Calf changes the record again. The question is answered
    // Cancel, and only its text is checked.
    type(w, QStringLiteral("txtCalf"), QStringLiteral("33"));
    QString question;
    answerMessage(false, &question);
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Would you like to change your changes ?"));
}

void TestBodyJournal::leavingAChangedRecordAsks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("ok");
    // Three changes times two answers give six rows, named like "girth, OK" and "date, Cancel".
    for (const char* change : {"girth", "date", "picture"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, OK").arg(QLatin1String(change)))) << change << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, Cancel").arg(QLatin1String(change)))) << change << false;
    }
}

void TestBodyJournal::leavingAChangedRecordAsks()
{
    QFETCH(QString, change);
    QFETCH(bool, ok);
    addRecord(QDate(2024, 3, 1), 80, 90);
    addRecord(QDate(2024, 3, 5), 79);
    // Both rows get a BMI of 11 and a body fat of 12. A full save recomputes them, 24.66 for 80 at
    // 1.80, so a changed BMI shows that a save ran.
    Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET BMI = 11, BodyFat = 12"));
    auto* w = openJournal();
    // The picture file is written for every row but loaded only in the picture rows.
    const QString picture = writePicture(QStringLiteral("leave.png"), 40);
    if (change == QLatin1String("girth")) {
        type(w, QStringLiteral("txtWaist"), QStringLiteral("88"));
    } else if (change == QLatin1String("date")) {
        pickDate(w, QDate(2024, 3, 2));
    } else {
        answerFileDialog(picture);
        click(w, QStringLiteral("cmdLoadPicture"));
        // drawn waits until the decoder's answer has been shown.
        QVERIFY(TestPictures::drawn());
    }
    QString question;
    // The leave question is answered before Next is clicked, so the answer is ready when the
    // question opens.
    answerMessage(ok, &question);
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Would you like to change your changes ?"));
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 2 out of 2"));
    // Only a date change answered OK moves the row to 2 March. Every other row is still found
    // under 1 March.
    const QDate day = change == QLatin1String("date") && ok ? QDate(2024, 3, 2) : QDate(2024, 3, 1);
    QCOMPARE(records(), 2);
    QCOMPARE(stored(day, QStringLiteral("Waist")).toDouble(), change == QLatin1String("girth") && ok ? 88.0 : 90.0);
    // OK runs the whole save, so the indexes are fresh; Cancel leaves the record as it was.
    QCOMPARE(stored(day, QStringLiteral("BMI")).toDouble(), ok ? 24.66 : 11.0);
    // A null column reads back as an empty QByteArray, which is what every row except "picture,
    // OK" expects.
    QCOMPARE(stored(day, QStringLiteral("BodyPicture")).toByteArray(),
             change == QLatin1String("picture") && ok ? bytesOf(picture) : QByteArray());
    // Back on the record: it shows what is stored, and leaving it again asks nothing.
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QCOMPARE(w->txtWaist->text(), change == QLatin1String("girth") && ok ? QStringLiteral("88") : QStringLiteral("90"));
    // The delete mark shows only when the record holds a picture, which here happens only after
    // the picture was stored.
    QCOMPARE(w->lblDeletePic->isVisible(), change == QLatin1String("picture") && ok);
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 2 out of 2"));
}

void TestBodyJournal::failedSaveAtTheQuestionStays()
{
    addRecord(QDate(2024, 3, 1), 80, 90);
    addRecord(QDate(2024, 3, 5), 79);
    auto* w = openJournal();
    type(w, QStringLiteral("txtWaist"), QStringLiteral("88"));
    // The row being edited is deleted behind the window. Answering OK to the leave question then
    // runs a save that fails, and a message box names the reason.
    Db::run(QStringLiteral("DELETE FROM BODY_MEASUREMENTS WHERE TheDate = '2024-03-01'"));
    answerMessage(true);
    QString error;
    answerMessageBox(&error);
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QVERIFY(error.contains(QStringLiteral("no longer in the journal")));
    // The window stays on the record, still counting 2 from the rows it read at opening, with the
    // typed 88 kept. Only the 5 March row remains in the table.
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 1 out of 2"));
    QCOMPARE(w->txtWaist->text(), QStringLiteral("88"));
    QVERIFY(!w->isStoring());
    QCOMPARE(records(), 1);
}

void TestBodyJournal::deleteShowsTheLastRecord()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    addRecord(QDate(2024, 3, 9), 78);
    auto* w = openJournal();
    // Next moves to 5 March. The first delete is answered No and keeps all three rows.
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QString text;
    answerMessage(false, &text);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(text, QStringLiteral("Are you sure that you want to delete this record?"));
    QCOMPARE(records(), 3);
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(records(), 2);
    QVERIFY(!stored(QDate(2024, 3, 5), QStringLiteral("Weight")).isValid());
    // The second delete is answered Yes. It removes 5 March, and the window shows the last record,
    // 9 March, as 2 of 2.
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 2 out of 2"));
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 9));
    QCOMPARE(buttons(w), kBrowsing);
}

void TestBodyJournal::deleteOfTheOnlyRecordBeginsAFirstOne()
{
    addRecord(QDate(2024, 3, 1), 80);
    auto* w = openJournal();
    answerMessage(true);
    // Deleting the only record starts a new first record, just as an empty journal does, on kToday
    // with only Save enabled.
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(records(), 0);
    QCOMPARE(buttons(w), kFirstRow);
    QVERIFY(w->rsMeasurements->isAdding());
    QCOMPARE(w->DTPTheDate->date(), kToday);
    answerMessage(true);  // nothing measured: the BMI and body-fat warnings
    answerMessage(true);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(records(), 1);
    QCOMPARE(buttons(w), kBrowsing);
}

void TestBodyJournal::findMovesToTheChosenDay()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    addRecord(QDate(2024, 3, 9), 78);
    auto* w = openJournal();
    QList<QDate> listed;
    answerFinder(QDate(), &listed);
    click(w, QStringLiteral("cmdFind"));
    // The finder lists every day of the diet in order. Leaving it with Exit keeps the window on
    // record 1.
    QCOMPARE(listed, QList<QDate>({QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 9)}));
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 1 out of 3"));
    answerFinder(QDate(2024, 3, 9));
    click(w, QStringLiteral("cmdFind"));
    // Choosing 9 March moves to its record, 3 of 3, whose weight is 78.
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 3 out of 3"));
    QCOMPARE(w->txtWeight->text(), QStringLiteral("78"));
    // A day the window's records do not hold (stored since it opened) is not found: the record shown
    // stays current.
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    // 7 March is stored after the window read its rows, so the finder's choice of it finds no
    // record.
    addRecord(QDate(2024, 3, 7), 70);
    answerFinder(QDate(2024, 3, 7));
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 1 out of 3"));
    QCOMPARE(buttons(w), kBrowsing);
}

void TestBodyJournal::worksOnTheDietItWasOpenedWith()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2025, 1, 1), 95, 0, 332);
    auto* w = openJournal();
    // The globals switch to diet 332, as an imperial woman, after the window has opened. The
    // window keeps working on diet 331.
    makeDiet(QStringLiteral("P"), QStringLiteral("F"), 5.5f, 332);
    click(w, QStringLiteral("cmdNew"));
    // New proposes 2 March from diet 331's newest day, ignoring diet 332's 1 January 2025.
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 2));
    type(w, QStringLiteral("txtWeight"), QStringLiteral("80"));
    type(w, QStringLiteral("txtWaist"), QStringLiteral("90"));
    click(w, QStringLiteral("cmdUpt"));
    // A BMI of 24.66 is the metric man's value for 80 at 1.80, so the save used the diet as it was
    // at opening. The finder still lists only 331's days, while the global code remains 332.
    QCOMPARE(stored(QDate(2024, 3, 2), QStringLiteral("BMI")).toDouble(), 24.66);
    QList<QDate> listed;
    answerFinder(QDate(), &listed);
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(listed, QList<QDate>({QDate(2024, 3, 1), QDate(2024, 3, 2)}));
    QCOMPARE(G().gDietCode, 332);
}

void TestBodyJournal::picturesAreStoredByteForByte()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    auto* w = openJournal();
    // A 160 x 80 BMP is chosen while the record is shown. The chooser's filters are captured in
    // the order they are offered.
    const QString path = writePicture(QStringLiteral("body.bmp"), 160, "BMP");
    QStringList filters;
    answerFileDialog(path, &filters);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    QCOMPARE(filters, QStringList({"Bitmap (*.bmp)", "Jpg (*.jpg)", "Icons (*.ico)", "Windows Metafiles (*.wmf)",
                                   "Jpeg (*.jpeg)", "Gif (*.gif)", "All Files (*.*)"}));
    // The loaded picture replaces the placeholder at once, but the column stays null until Save.
    QVERIFY(w->lblDeletePic->isVisible());
    QVERIFY(!w->imgBody->isVisible());
    QVERIFY(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).isNull());
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).toByteArray(), bytesOf(path));
    // Saved: leaving the record asks nothing; the next record's save stores no picture.
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    // 5 March has no picture, so the placeholder shows, and saving that record writes no picture.
    QVERIFY(w->imgBody->isVisible());
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(stored(QDate(2024, 3, 5), QStringLiteral("BodyPicture")).isNull());
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QVERIFY(w->lblDeletePic->isVisible());
    QVERIFY(TestPictures::drawn());
    // Back on 1 March, the stored picture is drawn again from the stored bytes.
    QVERIFY(!w->pctBodyPicture->pixmap().isNull());

    // The delete mark removes it with the next save; on the placeholder it does nothing.
    QTest::mouseClick(w->lblDeletePic, Qt::LeftButton);
    QVERIFY(w->imgBody->isVisible());
    // The delete mark only hides the picture and sets PictureChanged. The column is cleared by the
    // next Save, which also resets the flag.
    QVERIFY(w->pictureSlot->PictureChanged);
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).isNull());
    QVERIFY(!w->pictureSlot->PictureChanged);
    // A click on the placeholder leaves it shown and starts no chooser.
    QTest::mouseClick(w->imgBody, Qt::LeftButton);
    QVERIFY(w->imgBody->isVisible());

    QString advice;
    answerMessage(true, &advice);
    // The info icon shows the resize advice in a message box, answered with OK.
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("imgPicInfo")), Qt::LeftButton);
    QCOMPARE(advice, QStringLiteral("Before inserting the picture, we recommend you resize it to 135 x 90 pixels "
                                    "(width x height) using graphics software, like Windows paint."));
}

void TestBodyJournal::unstoredPicturesAreForgotten()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    auto* w = openJournal();
    const QString first = writePicture(QStringLiteral("first.png"), 30);
    answerFileDialog(first);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    // A cancelled chooser changes nothing; an unreadable file is reported and not taken.
    answerFileDialog(QString());
    click(w, QStringLiteral("cmdLoadPicture"));
    QCOMPARE(w->pictureSlot->PicturePath, first);
    // Bytes that are not a picture, saved under a .gif name, so the decoder refuses them.
    QFile junk(files.filePath(QStringLiteral("junk.gif")));
    junk.open(QIODevice::WriteOnly);
    junk.write("not a picture");
    junk.close();
    answerFileDialog(junk.fileName());
    QString said;
    answerMessageBox(&said);
    click(w, QStringLiteral("cmdLoadPicture"));
    // drawn returns once the decoder's attempt on the junk file has ended, and only then is the
    // message checked.
    QVERIFY(TestPictures::drawn());
    QCOMPARE(said, QStringLiteral("Invalid picture"));  // as every picture slot says it
    QCOMPARE(w->pictureSlot->PicturePath, first);
    QVERIFY(w->lblDeletePic->isVisible());
    // The chooser takes a typed name of no file as typed and closes; the journal says so in a plain box.
    QStringList chooserSaid;
    // The chooser is given a path that names no file. Access key G then opens the chooser, as
    // cmdLoadPicture does.
    typeInFileDialog(files.filePath(QStringLiteral("missing.jpg")), &chooserSaid);
    answerMessageBox(&said);
    pressAccessKey(Qt::Key_G);
    QVERIFY(TestPictures::drawn());
    // chooserSaid stays empty, so the chooser itself raised no message about the missing file.
    QVERIFY2(chooserSaid.isEmpty(), qPrintable(chooserSaid.join(QStringLiteral(" | "))));
    QCOMPARE(said, QStringLiteral("File not found"));
    QCOMPARE(w->pictureSlot->PicturePath, first);
    QVERIFY(w->lblDeletePic->isVisible());

    // Leaving with Cancel drops it; it is not stored with the record saved next.
    answerMessage(false);
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QVERIFY(w->pictureSlot->PicturePath.isEmpty());
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM BODY_MEASUREMENTS WHERE BodyPicture IS NOT NULL")).toInt(),
             0);

    // New, a picture, Cancel: nothing is stored, and the record shown is the last one.
    click(w, QStringLiteral("cmdNew"));
    answerFileDialog(first);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    // Cancel drops the new record and its chosen picture, and the window returns to the last
    // record, which shows the placeholder.
    click(w, QStringLiteral("cmdCancel"));
    QVERIFY(w->pictureSlot->PicturePath.isEmpty());
    QVERIFY(w->imgBody->isVisible());
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM BODY_MEASUREMENTS WHERE BodyPicture IS NOT NULL")).toInt(),
             0);
}

// A stored picture is drawn while the journal goes on: it opens and moves without waiting for the
// decoder, shows the picture when the decoder answers, never the answer for a record it has left, and
// leaves no decoder running once it has moved on or closed.
void TestBodyJournal::picturesAreDrawnWithoutWaiting()
{
    // Samples the pixel at the centre of the shown pixmap. When nothing is shown, it returns an
    // invalid QColor, which matches no real colour.
    const auto centre = [](QLabel* box) {
        const QImage shown = box->pixmap().toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    addRecord(QDate(2024, 3, 9), 78);
    const QString update = QStringLiteral("UPDATE BODY_MEASUREMENTS SET BodyPicture = ? WHERE TheDate = ?");
    Db::run(update, {TestPictures::png(Qt::green, 30, 20), QStringLiteral("2024-03-01")});
    Db::run(update, {TestPictures::png(Qt::blue, 30, 20), QStringLiteral("2024-03-09")});
    // A decoder that answers only at the clock limit.
    const QByteArray token = "4322." + QByteArray::number(QCoreApplication::applicationPid());
    PictureDecoder::setProgram(TestPictures::standInDecoder(files.path(), "exec sleep " + token));

    auto* w = openJournal();
    QTRY_COMPARE(TestPictures::runningWith(token), 1);  // opened while the decoder is started and runs
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 1));
    QVERIFY(w->lblDeletePic->isVisible());
    // While the decoder runs, the delete mark already shows, but no pixmap has been drawn yet.
    QVERIFY(w->pctBodyPicture->pixmap().isNull());
    QVERIFY(w->pictureSlot->drawing());
    // Moved on, the journal ends that decoder and shows nothing for the record it left.
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QVERIFY(!w->pictureSlot->drawing());
    // No decoder is underway once Next ends the drawing. The process itself is waited for, because
    // it ends after the call returns.
    QCOMPARE(PictureDecoder::underway(), 0);
    QTRY_COMPARE(TestPictures::runningWith(token), 0);
    QVERIFY(w->imgBody->isVisible());
    QVERIFY(w->pctBodyPicture->pixmap().isNull());
    // Closed while a decoder runs: it is ended with the window.
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QTRY_COMPARE(TestPictures::runningWith(token), 1);
    w->close();
    // The QPointer turns null once the window object is deleted after the close, which the
    // following QTRY_VERIFY waits for.
    const QPointer<frmBodyMeasurements> closed = w;
    QTRY_VERIFY(!closed);
    QCOMPARE(PictureDecoder::underway(), 0);
    QTRY_COMPARE(TestPictures::runningWith(token), 0);
    QVERIFY(fixture.takeErrorReports().isEmpty());

    // With the decoder back: moved through before any answer, the journal shows the picture of the
    // record it holds; a picture drawn once shows again as it was kept.
    PictureDecoder::setProgram(QStringLiteral(HALVORA_BUILT_DECODER));
    w = openJournal();
    // Last is clicked at once, while the 1 March picture is still being decoded. The blue 9 March
    // picture must be the one shown.
    QTest::mouseClick(w->Adodc1->Last, Qt::LeftButton);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(centre(w->pctBodyPicture), QColor(Qt::blue));
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(centre(w->pctBodyPicture), QColor(Qt::green));
    // Counts are taken before returning to 9 March. No new decoder may start, because the drawing
    // kept from the first showing is reused.
    const WorkCount::Counts before = WorkCount::now();
    QTest::mouseClick(w->Adodc1->Last, Qt::LeftButton);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(centre(w->pctBodyPicture), QColor(Qt::blue));
    QCOMPARE((WorkCount::now() - before).decoders, qint64(0));
}

// A photo as a phone takes it (4000 x 3000, 5 MB) shows within the program's own limit of two seconds
// of the decoder's processor time, drawn at the size of the box (so its answer is small) and shown as it
// was drawn; coming back to it, the drawing kept shows with no decoder started.
void TestBodyJournal::aPhonePhotoShowsInTheBox()
{
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    const QByteArray photo = TestPictures::phonePhoto(4000, 3000);
    Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET BodyPicture = ? WHERE TheDate = '2024-03-01'"), {photo});
    // The first limit is 2, the two seconds of processor time named above.
    PictureDecoder::setLimits(2, 30000);
    auto* w = openJournal();
    QVERIFY(TestPictures::drawn());
    QCOMPARE(PictureDecoder::lastEnding(), PictureDecoder::Ending::Drawn);
    // The photo is fitted to the box with its 4:3 shape kept. For a 135 x 90 box, the width ratio
    // 0.03375 and the height ratio 0.03 give 120 x 90.
    const QSize fitted = QSize(4000, 3000).scaled(w->pctBodyPicture->contentsRect().size(), Qt::KeepAspectRatio);
    QCOMPARE(w->pctBodyPicture->pixmap().size(), fitted);
    const WorkCount::Counts before = WorkCount::now();
    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(w->pctBodyPicture->pixmap().size(), fitted);
    // Going to 5 March and back shows the same fitted size without starting a decoder.
    QCOMPARE((WorkCount::now() - before).decoders, qint64(0));
}

void TestBodyJournal::getPicLeavesTheWindowAnswering_data()
{
    QTest::addColumn<bool>("sleeper");
    // A JPEG that the decoder refuses, against a valid PNG whose decoder sleeps past its limit.
    QTest::newRow("a JPEG of 6000 scans") << false;
    QTest::newRow("a decoder that sleeps") << true;
}

// Get pic. draws the chosen file as the stored pictures are drawn: the click comes back while the
// decoder works and the window answers; a file that cannot be drawn is then said plainly, and the
// picture chosen before stays shown and chosen. One the decoder could not draw within its clock limit
// is taken as chosen, and shows when drawn at a later showing.
void TestBodyJournal::getPicLeavesTheWindowAnswering()
{
    QFETCH(bool, sleeper);
    addRecord(QDate(2024, 3, 1), 80);
    auto* w = openJournal();
    const QString first = writePicture(QStringLiteral("first.png"), 30);
    answerFileDialog(first);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    const QString chosen = files.filePath(QStringLiteral("chosen.jpg"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The sleeper row writes a valid red PNG, so only the slow decoder matters. The other row
    // writes a JPEG that the decoder refuses, which raises "Invalid picture".
    file.write(sleeper ? TestPictures::png(Qt::red) : TestPictures::manyScanJpeg(6000));
    file.close();
    const QByteArray token = "4325." + QByteArray::number(QCoreApplication::applicationPid());
    if (sleeper) {
        PictureDecoder::setProgram(TestPictures::standInDecoder(files.path(), "exec sleep " + token));
        PictureDecoder::setLimits(3, 2000);
    }
    answerFileDialog(chosen);
    QString said;
    if (!sleeper) answerMessageBox(&said);
    click(w, QStringLiteral("cmdLoadPicture"));
    // choosing() is true right after the click returns, so the click did not wait for the decoder.
    QVERIFY(w->pictureSlot->choosing());
    if (sleeper) QTRY_COMPARE(TestPictures::runningWith(token), 1);
    // The window still takes typing while the decoder works, and no message has been shown yet.
    type(w, QStringLiteral("txtWaist"), QStringLiteral("88"));
    QCOMPARE(w->txtWaist->text(), QStringLiteral("88"));
    QVERIFY(said.isEmpty());
    QVERIFY(TestPictures::drawn());
    // The refused JPEG keeps the first 30 x 15 picture as chosen. The sleeper's file is taken as
    // chosen but nothing is drawn, a 0 x 0 pixmap, and no decoder is left running.
    QCOMPARE(said, sleeper ? QString() : QStringLiteral("Invalid picture"));
    QCOMPARE(w->pictureSlot->PicturePath, sleeper ? chosen : first);
    QVERIFY(w->lblDeletePic->isVisible());
    QCOMPARE(w->pctBodyPicture->pixmap().size(), sleeper ? QSize(0, 0) : QSize(30, 15));
    QCOMPARE(TestPictures::runningWith(token), 0);
    // Typing 90 puts the waist back to its stored value.
    type(w, QStringLiteral("txtWaist"), QStringLiteral("90"));
}

void TestBodyJournal::aPictureChosenIsStoredHoweverSoonSaved_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"Save", "moved on, OK", "no picture, keys typed", "drawn too late", "closed meanwhile"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// Save, or a move that asks the leave question, comes at once after the chooser, while a decoder that
// answers after a second draws the file: the picture is stored as the file was and shows as stored. A
// file that proves to hold no picture is said, and the record is not saved; keys typed while the save
// waits answer nothing. A picture the decoder could not draw within its clock limit is stored as chosen.
// A journal closed while its save waits goes cleanly, and stores the record with the file as chosen.
void TestBodyJournal::aPictureChosenIsStoredHoweverSoonSaved()
{
    QFETCH(QString, way);
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    auto* w = openJournal();
    // Only the "no picture, keys typed" row chooses a file that holds no picture.
    const bool picture = !way.startsWith(QLatin1String("no picture"));
    const QByteArray bytes = picture ? TestPictures::png(Qt::green, 30, 20) : QByteArray("no picture at all");
    // A limit of 3 and 300 makes this decoder's clock limit end before the late answer, so the
    // picture is stored as chosen.
    if (way == QLatin1String("drawn too late")) PictureDecoder::setLimits(3, 300);
    QVERIFY(TestPictures::chooseDrawnLate(w, files.path(), bytes));
    QVERIFY(w->pictureSlot->choosing());
    // Chosen, the file shows as the record's picture at once; its drawing fills in when it comes.
    QVERIFY(w->lblDeletePic->isVisible());
    QVERIFY(!w->imgBody->isVisible());
    QVERIFY(w->pictureSlot->PictureChanged);
    // The waist changes as well, so it can be checked that the rest of the record is saved, or not
    // saved, together with the picture.
    type(w, QStringLiteral("txtWaist"), QStringLiteral("88"));
    QString said;
    if (way == QLatin1String("moved on, OK")) {
        answerMessage(true, &said);
        QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
        // The question was shown and answered OK, which saved the file's bytes unchanged.
        QVERIFY(!said.isEmpty());
        QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).toByteArray(), bytes);
        return;
    }
    if (way == QLatin1String("closed meanwhile")) {
        const QPointer<frmBodyMeasurements> open = w;
        // A zero-delay timer queues the close to run while Save waits for the decoder.
        QTimer::singleShot(0, w, [w] { w->close(); });
        click(w, QStringLiteral("cmdUpt"));
        QTRY_VERIFY(!open);
        // Save was pressed: the record is stored, with the file as chosen.
        QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).toByteArray(), bytes);
        QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("Waist")).toDouble(), 88.0);
        // An empty failure list means no modal box was left pending or broken by the close.
        QCOMPARE(Modal::takeFailures(), QStringList());
        return;
    }
    bool duringWait = false;
    bool stillShown = false;
    if (!picture) {
        // Return, Space and Escape are typed while the save waits. The box that follows must still
        // be open afterwards, so none of those keys answered it.
        TestPictures::typeWhileSaveWaits({Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}, &duringWait);
        TestPictures::answerBoxAfterPendingInput(&said, &stillShown);
    }
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(!w->pictureSlot->choosing());
    if (!picture) {
        QVERIFY(duringWait);
        QVERIFY2(stillShown, "a key typed while the save waited answered the message");
        QCOMPARE(said, QStringLiteral("Invalid picture"));
        QVERIFY(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).isNull());
        // The refused file stops the whole save: the picture column stays null and the waist stays
        // at 90.
        QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("Waist")).toDouble(), 90.0);
        QVERIFY(w->imgBody->isVisible());
        QVERIFY(w->pctBodyPicture->pixmap().isNull());
        QVERIFY(w->isVisible());
        return;
    }
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("BodyPicture")).toByteArray(), bytes);
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("Waist")).toDouble(), 88.0);
    QVERIFY(w->lblDeletePic->isVisible());
    // PictureChanged is cleared once the chosen file has been stored.
    QVERIFY(!w->pictureSlot->PictureChanged);
    if (way == QLatin1String("drawn too late")) {
        QCOMPARE(PictureDecoder::lastEnding(), PictureDecoder::Ending::OutOfClockTime);
        QVERIFY(w->pctBodyPicture->pixmap().isNull());  // drawn at a later showing
        return;
    }
    // The green 30 x 20 PNG shows at its own size in device-independent pixels.
    QCOMPARE(w->pctBodyPicture->pixmap().deviceIndependentSize().toSize(), QSize(30, 20));
}

// At the screen's scale (run at 100 %, 150 % and 200 %): a picture smaller than the box keeps its size,
// drawn in the screen's own pixels; a photo taken upright (stored on its side, its orientation tag 6)
// shows upright; a picture larger than the box is fitted to it.
void TestBodyJournal::picturesShowAsTakenAtEveryScale()
{
    // The left half, columns 0 to 39, is red and the right half blue. Orientation 6 turns it so
    // the red half becomes the top.
    QImage upright(80, 40, QImage::Format_RGB32);  // as stored: its left half the photo's top
    upright.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) upright.setPixel(x, y, qRgb(230, 0, 0));
    const QByteArray small = TestPictures::png(Qt::green, 100, 60);
    const QByteArray photo = TestPictures::withOrientation(TestPictures::encoded(upright, "JPEG", 95), 6);
    const QByteArray large = TestPictures::png(Qt::green, 400, 300);
    const QList<QDate> days{QDate(2024, 3, 1), QDate(2024, 3, 2), QDate(2024, 3, 3)};
    for (const QDate& day : days) addRecord(day, 80);
    const QString update = QStringLiteral("UPDATE BODY_MEASUREMENTS SET BodyPicture = ? WHERE TheDate = ?");
    Db::run(update, {small, QStringLiteral("2024-03-01")});
    Db::run(update, {photo, QStringLiteral("2024-03-02")});
    Db::run(update, {large, QStringLiteral("2024-03-03")});
    auto* w = openJournal();
    // Every expected pixmap size below is derived from this scale.
    const qreal scale = w->pctBodyPicture->devicePixelRatioF();
    // A run registered at a screen scale names it: a window drawn at another would pass for it.
    const QByteArray registered = qgetenv("HALVORA_TEST_SCALE");
    if (!registered.isEmpty()) QCOMPARE(scale, registered.toDouble());
    // The box size is in device-independent pixels, so it is scaled to compare pixmap sizes.
    const QSize box = w->pctBodyPicture->contentsRect().size();
    const auto shown = [w] { return w->pctBodyPicture->pixmap(); };

    QVERIFY(TestPictures::drawn());
    QCOMPARE(shown().deviceIndependentSize().toSize(), QSize(100, 60));
    // A picture smaller than the box keeps its size. At scale 1.5, the 100 x 60 picture is a 150 x
    // 90 pixmap that still measures 100 x 60.
    QCOMPARE(shown().size(), (QSizeF(100, 60) * scale).toSize());

    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QVERIFY(TestPictures::drawn());
    // The stored 80 x 40 photo shows turned, as 40 x 80.
    QCOMPARE(shown().deviceIndependentSize().toSize(), QSize(40, 80));
    const QImage turned = shown().toImage();
    // The sample points lie a quarter and three quarters of the way down the centre column, one in
    // each half of the turned photo.
    const QColor top = turned.pixelColor(turned.width() / 2, turned.height() / 4);
    const QColor bottom = turned.pixelColor(turned.width() / 2, turned.height() * 3 / 4);
    QVERIFY2(top.red() > 180 && top.blue() < 80, qPrintable(top.name()));
    QVERIFY2(bottom.blue() > 180 && bottom.red() < 80, qPrintable(bottom.name()));

    QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QVERIFY(TestPictures::drawn());
    const QSize fitted =
        QSize(400, 300).scaled(QSize(qCeil(box.width() * scale), qCeil(box.height() * scale)), Qt::KeepAspectRatio);
    QCOMPARE(shown().size(), fitted);
    QVERIFY(shown().deviceIndependentSize().width() <= box.width());
    QVERIFY(shown().deviceIndependentSize().height() <= box.height());
}

void TestBodyJournal::aCrashIsRememberedAndAKillTriedAgain_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<PictureDecoder::Ending>("ending");
    QTest::addColumn<int>("triedLater");
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << PictureDecoder::Ending::Crashed << 0;
    QTest::newRow("killed from outside") << QByteArray("kill -KILL $$") << PictureDecoder::Ending::Killed << 1;
}

// A stored picture the decoder crashes on is not sent to it again in the run; one it was killed on from
// outside (the system short of memory) is tried again once a pause has passed.
void TestBodyJournal::aCrashIsRememberedAndAKillTriedAgain()
{
    QFETCH(QByteArray, script);
    QFETCH(PictureDecoder::Ending, ending);
    QFETCH(int, triedLater);
    addRecord(QDate(2024, 3, 1), 80);
    addRecord(QDate(2024, 3, 5), 79);
    Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET BodyPicture = ? WHERE TheDate = '2024-03-01'"),
            {TestPictures::png(Qt::green, 30, 20)});
    PictureDecoder::setProgram(TestPictures::standInDecoder(files.path(), script));
    // Counts are taken before opening, so the first decoder is counted too.
    const WorkCount::Counts before = WorkCount::now();
    auto* w = openJournal();
    QVERIFY(TestPictures::drawn());
    QCOMPARE(PictureDecoder::lastEnding(), ending);
    // Next and then First show the 1 March picture again.
    const auto backAndForth = [w] {
        QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
        QTest::mouseClick(w->Adodc1->First, Qt::LeftButton);
        return TestPictures::drawn();
    };
    QVERIFY(backAndForth());
    // An immediate second showing starts no decoder, whichever way the first one ended.
    QCOMPARE((WorkCount::now() - before).decoders, qint64(1));
    // The clock moves 11 seconds forward. The killed picture is tried again, for 2 decoders in
    // all, while the crashed one stays at 1.
    Clock::setFixed(QDateTime(kToday, QTime(10, 0, 11)));
    QVERIFY(backAndForth());
    QCOMPARE((WorkCount::now() - before).decoders, qint64(1 + triedLater));
    // The picture is never drawn, but the record still shows the delete mark of a stored picture.
    QVERIFY(w->pctBodyPicture->pixmap().isNull());
    QVERIFY(w->lblDeletePic->isVisible());
}

void TestBodyJournal::boxesCheckTheirEntries()
{
    addRecord(QDate(2024, 3, 1), 80);
    auto* w = openJournal();
    // A click on the background before any check does nothing.
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(3, 3));
    // lastControl is empty because no box has been checked yet.
    QCOMPARE(w->lastControl(), QString());

    QString text;
    type(w, QStringLiteral("txtHips"), QStringLiteral("abc"));
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpt"));
    // Save checks the box first, shows the message, and puts the focus back in Hips. The stored
    // Hips stays 0, because addRecord never set it.
    QCOMPARE(text, QStringLiteral("Entry must be numeric."));
    QCOMPARE(QApplication::focusWidget(), w->txtHips);
    QCOMPARE(w->lastControl(), QStringLiteral("txtHips"));
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("Hips")).toDouble(), 0.0);

    type(w, QStringLiteral("txtHips"), QStringLiteral("-0.5"));
    answerMessage(true, &text);
    // A click on the background at point (3,3) runs the last box's check, here refusing -0.5.
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(text, QStringLiteral("Entry must be positive."));
    QCOMPARE(QApplication::focusWidget(), w->txtHips);

    type(w, QStringLiteral("txtHips"), QStringLiteral("0"));
    type(w, QStringLiteral("txtChest"), QStringLiteral("101.5"));
    // Typing into Chest alone leaves lastControl naming Hips. After Save, it names Chest.
    QCOMPARE(w->lastControl(), QStringLiteral("txtHips"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("Chest")).toDouble(), 101.5);
    QCOMPARE(w->lastControl(), QStringLiteral("txtChest"));
}

void TestBodyJournal::exitBehindASaveMessage_data()
{
    QTest::addColumn<QString>("typed");  // the weight typed into the stored record
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("stored");
    // "abc" stops Save at the box's check, so the stored weight stays 80. "0" passes the check but
    // raises the BMI warning, and the weight of 0 is stored.
    QTest::newRow("the box's check") << "abc"
                                     << "Entry must be numeric." << 80.0;
    QTest::newRow("a warning of Save") << "0"
                                       << "The BMI result reflects an unrealistic weight and/or height "
                                          "measurements. Value will be stored but change is adviced."
                                       << 0.0;
}

void TestBodyJournal::exitBehindASaveMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, stored);
    addRecord(QDate(2024, 3, 1), 80);
    // A QPointer, so the window's deletion after Exit can be observed.
    QPointer<frmBodyMeasurements> w = openJournal();
    type(w, QStringLiteral("txtWeight"), typed);
    // Exit is clicked while Save's message is open: the window closes, and goes once Save has ended.
    QString text;
    // Exit is clicked while Save's first message is open, and the message is then answered.
    answerMessageAfter([w] { click(w, QStringLiteral("cmdCancel")); }, &text);
    if (stored == 0) answerMessage(true);  // the body fat's warning
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(text, message);
    // The window is hidden at once, but deleted only after Save has ended.
    QVERIFY(w && !w->isVisible());
    QTRY_VERIFY(!w);
    QCOMPARE(records(), 1);
    // The :: prefix reaches the helper, because the fetched local named stored hides it.
    QCOMPARE(::stored(QDate(2024, 3, 1), QStringLiteral("Weight")).toDouble(), stored);
}

void TestBodyJournal::saveIntoAFileThatCannotTakeItSaysSo_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // %1 is filled with the database path in native separators.
    QTest::newRow("deleted while open") << "deleted"
                                        << "The database file %1 is gone: it was deleted or moved while the "
                                           "program ran. Nothing was saved.";
    QTest::newRow("opened read-only") << "read-only"
                                      << "The database file %1 cannot be written: nothing was saved.";
}

void TestBodyJournal::saveIntoAFileThatCannotTakeItSaysSo()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString path = fixture.databasePath();
    addRecord(QDate(2024, 3, 1), 80);
    // The optional holds an UnwritableFile only in the read-only row, and releases it when the
    // test ends.
    std::optional<UnwritableFile> frozen;
    if (file == QLatin1String("read-only")) {
        // The database is released, frozen, and opened again read-only before the journal opens.
        Db::release();
        frozen.emplace(path);
        if (!frozen->made()) QSKIP("neither its attributes nor its permissions can stop a write to the file here");
        QCOMPARE(Db::openFile(path), Db::OpenResult::ReadOnly);
    }
    auto* w = openJournal();
    type(w, QStringLiteral("txtWeight"), QStringLiteral("77"));
    // The file is removed after the journal has opened.
    if (file == QLatin1String("deleted")) QVERIFY(QFile::remove(path));
    QString text;
    answerMessageBox(&text);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(text, message.arg(QDir::toNativeSeparators(path)));
    // Either way, a message box names the file, and the stored weight stays 80.
    QCOMPARE(stored(QDate(2024, 3, 1), QStringLiteral("Weight")).toDouble(), 80.0);
}

void TestBodyJournal::amountsNoRecordCanHold_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: the entry passes
    QTest::addColumn<QString>("route");
    const QList<QStringList> cases = {
        {"txtNeck", "3.5e38", "Entry is too large."},    // beyond single precision
        {"txtWaist", "3.5e38", "Entry is too large."},   //
        {"txtWeight", "3.4e38", "Entry is too large."},  // its BMI and body fat would be
        {"txtWeight", "3e35", "Entry is too large."},    // a BMI of 4.7e38 at one inch
        {"txtWeight", "1e-40", "Entry is too large."},   // a body fat of 1e42 with a waist of 90
        {"txtNeck", "38.5", ""},
    };
    // Six cases times four routes give 24 rows, named like "txtNeck 3.5e38 by save".
    for (const QStringList& c : cases)
        for (const char* route : {"save", "access key", "leave", "question"})
            QTest::addRow("%s %s by %s", qPrintable(c[0]), qPrintable(c[1]), route) << c[0] << c[1] << c[2] << route;
}

void TestBodyJournal::amountsNoRecordCanHold()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, route);
    addRecord(QDate(2024, 3, 1), 80, 90);
    addRecord(QDate(2024, 3, 5), 79);
    auto* w = openJournal();
    auto* field = find<QLineEdit>(w, box);
    // The column is the box name without its "txt" prefix, so "txtNeck" reads Neck.
    const QString column = box.mid(3);
    const double before = stored(QDate(2024, 3, 1), column).toDouble();
    type(w, box, typed);
    QString question, shown;
    // The leave question comes before the check's message, so its answer is queued first.
    if (route == QLatin1String("question")) answerMessage(true, &question);
    if (!message.isEmpty()) answerMessage(true, &shown);
    if (route == QLatin1String("save")) {
        click(w, QStringLiteral("cmdUpt"));
    } else if (route == QLatin1String("access key")) {
        QTest::keyClick(field, Qt::Key_S, Qt::AltModifier);
        // Alt+S is waited on until a message, a running save or a changed row shows that the key
        // took effect.
        QTRY_VERIFY(!shown.isEmpty() || w->isStoring() || stored(QDate(2024, 3, 1), column).toDouble() != before);
    } else if (route == QLatin1String("leave")) {
        // Tab only leaves the box and runs its check, so the "leave" route never stores.
        QTest::keyClick(field, Qt::Key_Tab);
    } else {
        QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
        QCOMPARE(question, QStringLiteral("Would you like to change your changes ?"));
    }
    QCOMPARE(shown, message);
    // A value is stored only when the entry passes and the route saves. For example, "txtNeck 38.5
    // by save" stores 38.5, while "by leave" keeps the earlier value.
    const bool saved = message.isEmpty() && route != QLatin1String("leave");
    QCOMPARE(stored(QDate(2024, 3, 1), column).toDouble(), saved ? typed.toDouble() : before);
    // A refused entry puts the focus back in its own box.
    if (!message.isEmpty()) QCOMPARE(w->focusWidget(), field);
}

void TestBodyJournal::unitsAndPersonalData_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<QStringList>("personal");
    QTest::addColumn<QStringList>("units");
    QTest::newRow("metric man") << "M"
                                << "M" << 1.75f << QStringList{"Male", "1", "m.", "75", "cm."}
                                << QStringList{"kgs.", "cm.", "kg/(m)2"};
    // 5.99 ft gives 5 ft, and 0.99 x 12 = 11.88 inches shows as 12.
    QTest::newRow("imperial woman") << "P"
                                    << "F" << 5.99f << QStringList{"Female", "5", "ft.", "12", "in."}
                                    << QStringList{"lbs.", "in.", "lbs/(in)2"};
    // A system other than "M" and a gender other than "M" fall to imperial and Female. 5.5 ft
    // shows as 5 ft 6 in.
    QTest::newRow("other codes") << "X"
                                 << "m" << 5.5f << QStringList{"Female", "5", "ft.", "6", "in."}
                                 << QStringList{"lbs.", "in.", "lbs/(in)2"};
}

void TestBodyJournal::unitsAndPersonalData()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(QStringList, units);
    QFETCH(QStringList, personal);
    makeDiet(system, gender, height);
    auto* w = openJournal();
    QCOMPARE((QStringList{w->lblGender->text(), w->lblHeightWhole->text(), w->lblUnitHeightWhole->text(),
                          w->lblHeightPart->text(), w->lblUnitHeightPart->text()}),
             personal);
    QCOMPARE(find<QLabel>(w, QStringLiteral("lblUnitWeight"))->text(), units[0]);
    // All nine girth units use units[1].
    for (const char* name : {"lblUnitWaist", "lblUnitHips", "lblUnitChest", "lblUnitThighs", "lblUnitCalf",
                             "lblUnitBicep", "lblUnitForeArm", "lblUnitAbdomen", "lblUnitNeck"})
        QCOMPARE(find<QLabel>(w, QString::fromLatin1(name))->text(), units[1]);
    QCOMPARE(w->lblUnitBMI->text(), units[2]);
}

void TestBodyJournal::resultsChart_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<double>("bmi");
    QTest::addColumn<double>("bodyFat");
    QTest::addColumn<QString>("bmiCategory");
    QTest::addColumn<QString>("bmiLegend");
    QTest::addColumn<QString>("fatCategory");
    QTest::addColumn<QString>("fatLegend");
    // The same BMI of 26.4 falls in a different category for metric and imperial, and the same 25%
    // is Obese for a man but Acceptable for a woman. The legend drops a zero fraction, so 20.0
    // shows as "20".
    QTest::newRow("metric man") << "M"
                                << "M" << 26.4 << 25.0 << "Normal"
                                << "Your BMI = 26.4kg/m(2)"
                                << "Obese"
                                << "Your body fat = 25%";
    QTest::newRow("imperial woman") << "P"
                                    << "F" << 26.4 << 25.0 << "Bit overweight"
                                    << "Your BMI = 26.4lbs/(in)2"
                                    << "Acceptable"
                                    << "Your body fat = 25%";
    QTest::newRow("woman, low") << "M"
                                << "F" << 20.0 << 12.0 << "Normal"
                                << "Your BMI = 20kg/m(2)"
                                << "Athletic"
                                << "Your body fat = 12%";
}

void TestBodyJournal::resultsChart()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(double, bmi);
    QFETCH(double, bodyFat);
    QFETCH(QString, bmiCategory);
    QFETCH(QString, bmiLegend);
    QFETCH(QString, fatCategory);
    QFETCH(QString, fatLegend);
    makeDiet(system, gender, 1.7f);
    addRecord(QDate(2024, 3, 1), 80);
    // The stored BMI and body fat are set directly, so the chart shows these values without any
    // computation.
    Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET BMI = ?, BodyFat = ?"), {bmi, bodyFat});
    auto* w = openJournal();

    auto check = [&](bool bmiChart) {
        // A chart dialog is queued to open on the next click. Its first bar set holds the result
        // only at the matching category, with 0 elsewhere, and the second set names the
        // categories.
        answerNext([&, bmiChart](QDialog* dialog) {
            auto* result = qobject_cast<frmBMIBFPResult*>(dialog);
            QVERIFY(result);
            QCOMPARE(result->windowTitle(),
                     QString(bmiChart ? QStringLiteral("Body mass index results: Sample Diet")
                                      : QStringLiteral("Body fat percentage results: Sample Diet")));
            QBarSeries* series = result->series();
            QCOMPARE(series->count(), 2);
            const QList<QBarSet*> sets = series->barSets();
            QCOMPARE(sets[0]->label(), bmiChart ? bmiLegend : fatLegend);
            QCOMPARE(sets[1]->label(),
                     QString(bmiChart ? QStringLiteral("BMI categories") : QStringLiteral("Body fat categories")));
            const QStringList names = result->categoryAxis()->categories();
            // The BMI chart has 9 categories and the body fat chart has 5.
            QCOMPARE(names.size(), bmiChart ? 9 : 5);
            const int hit = int(names.indexOf(bmiChart ? bmiCategory : fatCategory));
            QVERIFY(hit >= 0);
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(float(sets[0]->at(i)), i == hit ? float(bmiChart ? bmi : bodyFat) : 0.0f);
            QCOMPARE(result->categoryAxis()->titleText(), QStringLiteral("Rating"));
            QCOMPARE(result->valueAxis()->titleText(),
                     bmiChart ? QStringLiteral("BMI ") + (system == QLatin1String("M") ? QStringLiteral("kg/m(2)")
                                                                                       : QStringLiteral("lbs/(in)2"))
                              : QStringLiteral("Body Fat %"));
            QCOMPARE(result->chart()->legend()->alignment(), Qt::AlignBottom);
            click(dialog, QStringLiteral("cmdCancel"));
        });
    };
    check(true);
    click(w, QStringLiteral("lblBMIHelp"));
    // CallingFromBMI records which help label opened the chart.
    QVERIFY(w->CallingFromBMI);
    check(false);
    click(w, QStringLiteral("lblBodyFatHelp"));
    QVERIFY(!w->CallingFromBMI);
}

void TestBodyJournal::instructions()
{
    auto* w = openJournal();
    auto expect = [](const QString& title, const QString& message) {
        answerNext([title, message](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmQuestionMeasurement"));
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(find<QLabel>(dialog, QStringLiteral("lblMessage"))->text(), message);
            QCOMPARE(find<QLabel>(dialog, QStringLiteral("lblRemark"))->text(),
                     QStringLiteral("Accuracy level of +/- 2%"));
            click(dialog, QStringLiteral("cmdCancel"));
        });
    };
    expect(QStringLiteral("Neck measurement: Sample Diet"),
           QStringLiteral("Measure Inferior to the larynx with the tape sloping slightly downward to the front. "));
    click(w, QStringLiteral("lblNeckHelp"));
    // The title reads the diet name at each click, so a name changed after opening shows in the
    // next instruction.
    G().gDietName = QStringLiteral("Other Diet");
    expect(QStringLiteral("Abdomen measurement: Other Diet"),
           QStringLiteral("Measure midway between the biggest part of your hip and your waist, at about the level of "
                          "your navel."));
    click(w, QStringLiteral("lblAbdomenHelp"));
    // MeasureMessage keeps the text of the last instruction shown.
    QCOMPARE(w->MeasureMessage.left(24), QStringLiteral("Measure midway between t"));
    expect(QStringLiteral("Weight measurement: Other Diet"), QStringLiteral("Weigh with shoes on and light clothing."));
    click(w, QStringLiteral("lblWeightHelp"));
}

void TestBodyJournal::menuOpensTheJournal()
{
    addRecord(QDate(2024, 3, 1), 80);
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    hover(menu, QStringLiteral("lblJournals"));
    click(menu, QStringLiteral("cmdBodyMeasure"));
    auto* w = WindowRegistry::existing<frmBodyMeasurements>();
    QVERIFY(w);
    // Opened from the menu, the journal shows the diet's single row.
    QCOMPARE(caption(w), QStringLiteral("Measurements Record: 1 out of 1"));
}

// Builds the application and runs each private slot, with init before and cleanup after every
// test.
QTEST_MAIN(TestBodyJournal)
#include "tst_bodyjournal.moc"

void TestBodyJournal::unreadableDateIsShownAsDamaged_data()
{
    QTest::addColumn<QVariant>("day");
    // Empty text, plain text, a day that does not exist, and a null all leave the record without a
    // readable day.
    QTest::newRow("empty") << QVariant(QStringLiteral(""));
    QTest::newRow("text") << QVariant(QStringLiteral("abc"));
    QTest::newRow("no such day") << QVariant(QStringLiteral("2024-02-30"));
    QTest::newRow("Null") << QVariant();
}

void TestBodyJournal::unreadableDateIsShownAsDamaged()
{
    // Another tool wrote a record whose day cannot be read: it shows as damaged, Save writes no second
    // record, and Delete removes it.
    QFETCH(QVariant, day);
    addRecord(QDate(2024, 3, 5), 79);
    // loosenTable lets the INSERT store a day the table would otherwise refuse.
    loosenTable(QStringLiteral("BODY_MEASUREMENTS"));
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (331, ?, 80)"), {day});
    auto* w = openJournal();
    // Text sorts after every day: that record is the last one.
    if (day.toString() == QLatin1String("abc")) QTest::mouseClick(w->Adodc1->Next, Qt::LeftButton);
    QCOMPARE(w->lblDate->text(), QStringLiteral("Damaged date: it cannot be read"));
    QCOMPARE(w->txtWeight->text(), QStringLiteral("80"));
    QString said;
    answerMessage(true, &said);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(said, QStringLiteral("The date of this record is damaged, so it cannot be saved: delete the record and "
                                  "enter its measurements again."));
    // The damaged record is refused, so still only two rows exist.
    QCOMPARE(records(), 2);
    // Save also wrote no row under 1 January 2000.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM BODY_MEASUREMENTS WHERE TheDate = '2000-01-01'")).toInt(),
             0);
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(records(), 1);
    // Deleting the damaged record leaves 5 March shown, and no error report is filed.
    QCOMPARE(w->DTPTheDate->date(), QDate(2024, 3, 5));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
}
