// Start-up, the message dialog, the main menu and the find-by-name dialog, driven as a person meets
// them: through the real windows, answering each box through the modal seam.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "body/frmBodyMeasurements.h"
#include "dateranges/EnoughRecords.h"
#include "diary/frmLinks.h"
#include "diets/frmChooseDiet.h"
#include "diets/frmDiet.h"
#include "editing/frmFindRecipe.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "generator/frmGenerate.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/InstanceLock.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"
#include "platform/WindowRegistry.h"
#include "shell/KnownSchema.h"
#include "shell/frmMenu.h"
#include "shell/modMain.h"
#include "weightplan/frmPlanWeightLoss.h"

using namespace TestSupport;

namespace {
// A copy of the sample diet under another code and name.
void addDiet(int code, const QString& name, int isDefault)
{
    // The INSERT … SELECT copies every column of diet 331 except the code, the name and the
    // "Default" flag, which come from the three bound values in that order. "Default" is quoted
    // because DEFAULT is an SQL keyword. If diet 331 has been deleted, the SELECT matches no row
    // and no diet is added.
    Db::run(QStringLiteral(
                "INSERT INTO DIETS (Diet_Code, Diet_Name, Measurement_Sys, Gender, Height, Birthdate, Starting_Weight, "
                "Goal_Weight, Starting_Date, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
                "Nutrient7, Nutrient8, Nutrient9, \"Default\", Goal_Date, Weight_Loss, CFPMethod, NoExerciseMsg, "
                "NoFoodMsg, ActivityFactor) SELECT ?, ?, Measurement_Sys, Gender, Height, Birthdate, Starting_Weight, "
                "Goal_Weight, Starting_Date, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
                "Nutrient7, Nutrient8, Nutrient9, ?, Goal_Date, Weight_Loss, CFPMethod, NoExerciseMsg, NoFoodMsg, "
                "ActivityFactor FROM DIETS WHERE Diet_Code = 331"),
            {code, name, isDefault});
}

// Called before any test that stores into DIETS a value of a kind the shipped table refuses.
// newDatabaseRefusesWhatStartupCannotRead shows which kinds are refused; without this call, those
// UPDATEs would fail before start-up ever ran.
void loosenDiets() { loosenTable(QStringLiteral("DIETS")); }

// What an earlier version of the program made its file without: the tables added since, the links
// table as it was first defined, the foods' first indexes; and none made it with a version number.
struct Earlier {
    // Each name becomes its own DROP TABLE statement, in the order given.
    QStringList lacking;  // tables added since
    // When true, LINKS is rebuilt with the UNIQUE (DietCode, URL) rule.
    // earlierVersionsAreBroughtUp later stores the same address twice to show that the rule is
    // gone after bring-up.
    bool firstLinks = false;
    // When true, the three current ABBREV indexes are swapped for two older ones. This is skipped
    // when ABBREV itself is among the dropped tables.
    bool firstFoodIndexes = false;
    // False drops MEAL_JOURNAL_CHILD_Entries; true leaves that index in place.
    bool entriesIndex = false;
};
// Builds a statement list for changeFile that turns the shipped file into one an earlier version
// could have made. The order matters: tables are dropped before the ABBREV indexes are touched,
// and the LINKS rebuild runs as four steps in sequence.
QStringList earlierFile(const Earlier& earlier)
{
    // user_version is the integer SQLite keeps in the file header, and 0 is what a file reads as
    // when nothing ever set it. Start-up therefore takes such a file for one with no version
    // number.
    QStringList statements = {QStringLiteral("PRAGMA user_version = 0")};
    for (const QString& table : earlier.lacking) statements << QStringLiteral("DROP TABLE ") + table;
    // SQLite cannot add a UNIQUE rule to an existing table, so the old definition is rebuilt:
    // rename, create the first definition, copy the rows, drop the renamed table. INSERT … SELECT
    // * copies by position, so it relies on LINKS_NOW having the same three columns in the same
    // order.
    if (earlier.firstLinks)
        statements << QStringLiteral("ALTER TABLE LINKS RENAME TO LINKS_NOW")
                   << QStringLiteral(
                          "CREATE TABLE LINKS (DietCode INTEGER NOT NULL, URL TEXT NOT NULL CHECK "
                          "(trim(URL) <> ''), Comments TEXT, UNIQUE (DietCode, URL))")
                   << QStringLiteral("INSERT INTO LINKS SELECT * FROM LINKS_NOW")
                   << QStringLiteral("DROP TABLE LINKS_NOW");
    // Dropping ABBREV also drops the indexes on it. Without the contains() guard, a DROP INDEX on
    // an index that no longer exists would fail.
    if (earlier.firstFoodIndexes && !earlier.lacking.contains(QStringLiteral("ABBREV")))
        statements << QStringLiteral("DROP INDEX ABBREV_Frequency") << QStringLiteral("DROP INDEX ABBREV_Group_Name")
                   << QStringLiteral("DROP INDEX ABBREV_Shrt_Desc")
                   << QStringLiteral("CREATE INDEX ABBREV_Shrt_Desc ON ABBREV (Shrt_Desc)")
                   << QStringLiteral("CREATE INDEX ABBREV_FdGrp_Cd ON ABBREV (FdGrp_Cd)");
    if (!earlier.entriesIndex) statements << QStringLiteral("DROP INDEX MEAL_JOURNAL_CHILD_Entries");
    return statements;
}

// One line per row of a query on a file of its own (the shipped database).
QStringList linesOf(const QString& path, const QString& sql)
{
    // Reads through a connection named "lines", apart from the program's own. This lets it read
    // the shipped file, or the test file after Db::release, without touching Db's connection.
    QStringList lines;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lines"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // qFatal ends the whole test run rather than failing one case. A file or query that cannot
        // be read leaves nothing meaningful to compare.
        if (!db.open()) qFatal("cannot open %s", qPrintable(path));
        QSqlQuery query(db);
        if (!query.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        while (query.next()) {
            QStringList fields;
            // simplified() folds runs of whitespace and line breaks to single spaces. Index SQL
            // from sqlite_master therefore compares equal however it was laid out when created. A
            // Null value becomes an empty field.
            for (int i = 0; i < query.record().count(); ++i) fields << query.value(i).toString().simplified();
            // For example, the row ("DIARY_ByHunger", "DIARY", "CREATE INDEX DIARY_ByHunger ON
            // DIARY (Hunger_Scale)") becomes "DIARY_ByHunger|DIARY|CREATE INDEX …". That is the
            // same form earlierVersionsAreBroughtUp builds for its own indexes.
            lines << fields.join(QLatin1Char('|'));
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lines"));
    return lines;
}

frmMenu* shownMenu()
{
    // A menu that was created but then closed or hidden counts as none. Tests read a null result
    // as "start-up did not reach the menu".
    frmMenu* menu = WindowRegistry::existing<frmMenu>();
    return menu && menu->isVisible() ? menu : nullptr;
}

// Runs start-up and answers the one message it shows: the text, and whether the menu stood before it.
struct Started {
    // Holds what Main returned.
    bool ok = false;
    // True when the menu was already visible as the message appeared, so the menu came first.
    bool menuFirst = false;
    QString message;
};
// The answer is registered before Main because Main shows the message modally while it runs. The
// lambda captures started by reference, which holds because Main returns before started is
// returned. If Main shows no message, message stays empty and menuFirst stays false, and the
// callers' comparisons catch that.
Started startAnsweringOneMessage(const QString& folder)
{
    Started started;
    answerNext([&started](QDialog* dialog) {
        started.menuFirst = shownMenu() != nullptr;
        started.message = find<QLabel>(dialog, QStringLiteral("lblText"))->text();
        click(dialog, QStringLiteral("cmdOK"));
    });
    started.ok = modMain::Main(folder);
    return started;
}

// The colour the menu's labels paint their text with. Tests compare it with frmMenu::kHighlighted
// and frmMenu::kNormal to tell which group is lit.
QColor textColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Runs before each test function and before each data row. Every case starts from a fresh copy
    // of the shipped file at a fixed moment.
    void init()
    {
        fixture.initShipped();
        // Every date-dependent result is counted from 1 June 2026, 10:00. For example,
        // bigCutWarnsAfterTheMenu's goal of 2026-07-01 lies 30 days ahead, and
        // looseDietIsCurrent's 2026-06-15 lies 14 days ahead.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    }
    void cleanup() { fixture.cleanup(); }

    // start-up
    void startsOnTheSampleDiet();
    // QtTest runs each function that has a _data partner once per row added there, with the row
    // name in any failure message.
    void picksTheCurrentDiet_data();
    void picksTheCurrentDiet();
    void noDietShowsMenuThenMessage();
    void missingDatabaseEndsWithOneReport_data();
    void missingDatabaseEndsWithOneReport();
    void readOnlyFileOpensForViewing();
    void fileLackingAWindowsTableOpens_data();
    void fileLackingAWindowsTableOpens();
    void newerVersionsFileIsOnlyViewed_data();
    void newerVersionsFileIsOnlyViewed();
    void plainUserStartsOnWhatItCannotWrite_data();
    void plainUserStartsOnWhatItCannotWrite();
    void earlierVersionsAreBroughtUp_data();
    void earlierVersionsAreBroughtUp();
    void earlierReadOnlyFile_data();
    void earlierReadOnlyFile();
    void earlierFileHeldByAnotherProgramIsLeftAsItWas();
    void sameFileByAnotherPathIsRefused_data();
    void sameFileByAnotherPathIsRefused();
    void leftoverLockFileDoesNotBlock_data();
    void leftoverLockFileDoesNotBlock();
    void nullNameStopsStartup();
    void damagedDietReachesTheMenu_data();
    void damagedDietReachesTheMenu();
    void damagedDietIsMendedFromItsMessage_data();
    void damagedDietIsMendedFromItsMessage();
    void looseDietIsCurrent_data();
    void looseDietIsCurrent();
    void looseDietInItsWindows();
    void sexOfNeitherKindKeepsItsReport();
    void newDatabaseRefusesWhatStartupCannotRead_data();
    void newDatabaseRefusesWhatStartupCannotRead();
    void bigCutWarnsAfterTheMenu();
    void dietDateInTheYear0000_data();
    void dietDateInTheYear0000();

    // message dialog
    void messageLayouts_data();
    void messageLayouts();
    void messageAnswers();
    void messageStartsFreshEachTime();
    void messageIsNotShownInsideItself();
    void messageWithoutModeIsReportedAndLogged();

    // menu
    void menuOpensOnDietsAndTables();
    void hoverPaths_data();
    void hoverPaths();
    void descriptionLine();
    void exitReleasesTheConnection();
    void closingByTheFrameActsAsExit();
    void helpOpensTheHelpFile();
    void graphGuardCountsTheCurrentDietsDays();

    // find-by-name
    void findListsByNamePrefix_data();
    void findListsByNamePrefix();
    void findChooseAndExit_data();
    void findChooseAndExit();

    void keyboardReachesTheMealJournal();
};

// The shipped file holds the one diet, 331, named "Sample Diet". With no other diet it becomes
// current. The nutrient names are checked at indexes 1 and 9, the ends of the Nutrient1 to
// Nutrient9 columns.
void TestStartup::startsOnTheSampleDiet()
{
    QVERIFY(modMain::Main(fixture.folder()));
    frmMenu* menu = shownMenu();
    QVERIFY(menu);
    QCOMPARE(menu->windowTitle(), QStringLiteral("Menu: Sample Diet"));
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(G().gNutrient[1], QStringLiteral("Protein"));
    QVERIFY(!G().gNutUserName[9].isEmpty());
    // A loose bound: it shows only that a daily target was worked out from the diet's figures.
    QVERIFY(G().gDietCalories > 1000);
}

void TestStartup::picksTheCurrentDiet_data()
{
    // Element 0 is written to every existing row, which is just diet 331. Each later element i
    // adds diet 399 + i with that flag. For example, {0, 1, 1} gives 331 = 0, 400 = 1, 401 = 1,
    // and the current diet is 400, the first of the two flagged.
    QTest::addColumn<QList<int>>("defaults");  // the Default flag of diets 331, 400, 401 (or fewer)
    QTest::addColumn<int>("current");
    QTest::newRow("one diet, not default") << QList<int>{0} << 331;
    QTest::newRow("one default among three") << QList<int>{0, 1, 0} << 400;
    QTest::newRow("two defaults: the first") << QList<int>{0, 1, 1} << 400;
}

void TestStartup::picksTheCurrentDiet()
{
    QFETCH(QList<int>, defaults);
    QFETCH(int, current);
    // Dropped first so the file accepts rows in which more than one diet carries the Default flag,
    // as the "two defaults" row needs.
    Db::run(QStringLiteral("DROP INDEX IF EXISTS DIETS_OneDefault"));
    Db::run(QStringLiteral("UPDATE DIETS SET \"Default\" = ?"), {defaults[0]});
    // Each added diet is a copy of 331 under its new code and name "Diet 400", "Diet 401", so the
    // only difference start-up can go by is the flag and the order.
    for (int i = 1; i < defaults.size(); ++i) addDiet(399 + i, QStringLiteral("Diet %1").arg(399 + i), defaults[i]);
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    QCOMPARE(G().gDietCode, current);
}

void TestStartup::noDietShowsMenuThenMessage()
{
    Db::run(QStringLiteral("DELETE FROM DIETS"));
    QString text;
    bool menuWasShown = false;
    // Checks inside the handler see the moment the message is up. menuWasShown records that the
    // menu came first, and the hidden Cancel shows this is an OK-only notice.
    answerNext([&](QDialog* dialog) {
        menuWasShown = shownMenu() != nullptr;
        text = find<QLabel>(dialog, QStringLiteral("lblText"))->text();
        QVERIFY(!find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->isVisible());
        click(dialog, QStringLiteral("cmdOK"));
    });
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(menuWasShown);
    QCOMPARE(text,
             QStringLiteral("There are no diets in the database, some forms are locked until you add a new diet."));
    QCOMPARE(shownMenu()->windowTitle(), QStringLiteral("Menu: "));
    // A code of 0 is how the shared state says no diet is current; the empty title that follows
    // from it is checked just above.
    QCOMPARE(G().gDietCode, 0);
    // What needs a diet stays locked; adding one stays open.
    frmMenu* menu = shownMenu();
    // Each button here opens a window that reads the current diet, so each stays disabled until a
    // diet is added.
    for (const char* locked :
         {"cmdJournalCalories", "cmdAddEditFoods", "cmdFoodGroups", "cmdBodyMeasure", "cmdRecipes"})
        QVERIFY2(!find<QPushButton>(menu, QString::fromLatin1(locked))->isEnabled(), locked);
    QVERIFY(find<QPushButton>(menu, QStringLiteral("cmdAddEditDiet"))->isEnabled());
    QVERIFY(find<QPushButton>(menu, QStringLiteral("cmdConversions"))->isEnabled());
    // Every graph button answers, as for a diet with too few records: it shows its message.
    const QList<std::pair<const char*, QStringList>> graphs = {
        {"lblFoods", {"cmdFoodGraphs", "cmdFoodGraphs2", "cmdFoodGraphA", "cmdRDAs"}},
        {"lblExercise", {"cmdExerciseGraph", "cmdExerciseGraph2"}},
        {"lblBody", {"cmdWeightLossGraph"}},
        {"lblDiary", {"cmdDiaryGraph"}},
    };
    // Maps each graph group's label to the journal its message names. For example, the Body
    // group's graph says "… in the body journal …".
    const QHash<QString, QString> journals = {{QStringLiteral("lblFoods"), QStringLiteral("meals journal")},
                                              {QStringLiteral("lblExercise"), QStringLiteral("exercise journal")},
                                              {QStringLiteral("lblBody"), QStringLiteral("body journal")},
                                              {QStringLiteral("lblDiary"), QStringLiteral("personal diary")}};
    // Hovering Graphs first reveals the sub-group labels. Hovering each sub-group then shows its
    // buttons, as hoverPaths traces.
    hover(menu, QStringLiteral("lblGraphs"));
    for (const auto& [group, buttons] : graphs) {
        hover(menu, QString::fromLatin1(group));
        for (const QString& name : buttons) {
            QVERIFY2(find<QPushButton>(menu, name)->isEnabled(), qPrintable(name + QStringLiteral(" is dimmed")));
            QString said;
            // One answer is registered per click, since each graph button shows exactly one
            // message; a second message would go unanswered and fail the case.
            answerMessage(true, &said);
            click(menu, name);
            QCOMPARE(said, QStringLiteral("There must be at least 2 records in the %1 to show this graph.")
                               .arg(journals[QString::fromLatin1(group)]));
        }
    }
}

void TestStartup::missingDatabaseEndsWithOneReport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    // Each expected sentence holds %1 for the file's native path, filled in after Main.
    QTest::newRow("missing") << "missing"
                             << "The database file %1 is missing.";
    QTest::newRow("folder") << "folder"
                            << "%1 is a folder, not the database file.";
    QTest::newRow("not a database") << "garbage"
                                    << "The database file %1 is damaged or is not a database.";
    QTest::newRow("truncated") << "truncated"
                               << "The database file %1 is damaged or is not a database.";
    QTest::newRow("another database") << "foreign"
                                      << "The file %1 is a database, but not a Halvora database.";
    // Not a file at all: never opened, so never waited on.
    QTest::newRow("pipe")
        << "fifo"
        << "%1 is not a file (it is a pipe, a device or the like), so it cannot be the database file.";
    QTest::newRow("link to a device") << "device"
                                      << "%1 is not a file (it is a pipe, a device or the like), so it cannot be the "
                                         "database file.";
    QTest::newRow("empty file") << "empty"
                                << "The database file %1 is empty: it holds no records.";
    // A file of another program or version: a table or column the program uses is missing. A file of
    // an earlier version (no version number) is named alike when it lacks what its own version held:
    // a table of the first version, or one of the foods' tables beside the generator's, which came
    // later, or one of the generator's beside the others.
    const auto lacking = [](const char* file, const char* what) {
        QTest::addRow("%swithout the %s", file, what)
            << QStringLiteral("%1lacking %2").arg(QString::fromLatin1(file), QString::fromLatin1(what))
            << QStringLiteral("The file %1 is not a database Halvora can open: it lacks the ") +
                   QString::fromLatin1(what) + QStringLiteral(", so it comes from another program or another version.");
    };
    // Only a table start-up reads refuses the file (a table one window reads: fileLackingAWindowsTableOpens).
    for (const char* what : {"column DIETS.NoFoodMsg", "table BODY_MEASUREMENTS", "column ABBREV.Caffeine",
                             "column GENERATETEMP.Done", "table NUTRIENTS", "table DIETS", "table ABBREV"})
        lacking("", what);
    // Files with no version number that lack a table of the first version.
    for (const char* what : {"table NUTRIENTS", "table ABBREV"}) lacking("earlier ", what);
    // A file from before the generator that also lacks BODY_MEASUREMENTS. The test drops the three
    // generator tables first, so only the body table marks it as foreign.
    lacking("earlier generatorless ", "table BODY_MEASUREMENTS");
    QTest::newRow("second copy") << "locked"
                                 << "The database file %1 is already open in another copy of Halvora: use that copy, "
                                    "or close it first.";
}

void TestStartup::missingDatabaseEndsWithOneReport()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    // Released so the fixture's own connection no longer holds the file while the test replaces or
    // changes it.
    Db::release();
    const QString path = fixture.databasePath();
    QByteArray before;
    // Declared outside the branches so that, in the "locked" row, the lock is held until the
    // function ends. Main then meets it as it would a second running copy.
    InstanceLock other;
    if (kind == QLatin1String("locked")) {
        // Locked is the result when this acquire took the lock, as opposed to InUse when another
        // holder already has it.
        QCOMPARE(other.acquire(path), InstanceLock::Result::Locked);
    } else if (kind.contains(QLatin1String("lacking "))) {
        // For example, "lacking column DIETS.NoFoodMsg" splits into words ending "column",
        // "DIETS.NoFoodMsg", giving ALTER TABLE DIETS DROP COLUMN NoFoodMsg. "earlier lacking
        // table NUTRIENTS" ends "table", "NUTRIENTS", giving DROP TABLE NUTRIENTS.
        const QStringList words = kind.split(QLatin1Char(' '));
        const QStringList names = words.last().split(QLatin1Char('.'));
        QStringList change;
        // An earlier file here is the shipped one with version 0, old LINKS and food indexes left
        // as today's, and the entries index kept. The generatorless rows also lose the three
        // generator tables.
        if (kind.startsWith(QLatin1String("earlier ")))
            change =
                earlierFile({kind.contains(QLatin1String("generatorless"))
                                 ? QStringList{QStringLiteral("FOODS_FOR_GENERATOR"),
                                               QStringLiteral("FOR_MEAL_GENERATOR"), QStringLiteral("GENERATETEMP")}
                                 : QStringList{},
                             false, false, true});
        if (words[words.size() - 2] == QLatin1String("table"))
            change << QStringLiteral("DROP TABLE ") + names[0];
        else
            change << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(names[0], names[1]);
        changeFile(path, change);
    } else if (kind == QLatin1String("fifo") || kind == QLatin1String("device")) {
        // The database's place is taken by something that is not a regular file: a FIFO with mode
        // 0600, or a symbolic link to /dev/zero.
        QVERIFY(QFile::remove(path));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        // The shipped bytes are read before the file is removed because the "truncated" row keeps
        // their first 100 bytes.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray shipped = file.readAll();
        file.close();
        QVERIFY(QFile::remove(path));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind != QLatin1String("missing")) {
            // garbage is 5000 'x' bytes, truncated is the first 100 shipped bytes, and anything
            // else gets an empty array. "empty" writes that empty array, and "foreign" ignores it.
            QByteArray content = kind == QLatin1String("garbage")     ? QByteArray(5000, 'x')
                                 : kind == QLatin1String("truncated") ? shipped.left(100)
                                                                      : QByteArray();
            if (kind == QLatin1String("foreign")) {
                // A fresh SQLite file with one table, Other: a valid database with none of the
                // program's tables.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Other (X)"));
                db.close();
            } else {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content);
                file.close();
            }
            // removeDatabase runs after db has gone out of scope with its block, so no handle to
            // the "foreign" connection remains.
            if (kind == QLatin1String("foreign")) QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
    }
    // Taken before Main. QFileInfo follows the symbolic link, and /dev/zero is not a regular file,
    // so only the garbage, truncated, empty, foreign, lacking and locked rows keep their bytes for
    // the final comparison.
    QFileInfo info(path);
    if (info.isFile()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }
    QVERIFY(!modMain::Main(fixture.folder()));
    QVERIFY(!shownMenu());
    const QStringList reports = fixture.takeErrorReports();
    // Exactly one report, and its path uses the platform's native separators.
    QCOMPARE(reports, QStringList{said.arg(QDir::toNativeSeparators(path))});
    // The file is left as it was.
    if (info.isFile()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    } else {
        // Missing stays missing. The folder, FIFO and device link must still be there afterwards.
        QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
    }
    if (kind == QLatin1String("folder")) QDir(path).removeRecursively();
}

void TestStartup::sameFileByAnotherPathIsRefused_data()
{
    QTest::addColumn<bool>("symbolic");
    QTest::newRow("symbolic link") << true;
    QTest::newRow("hard link") << false;
}

void TestStartup::sameFileByAnotherPathIsRefused()
{
    // A copy runs on folder A; folder B's database is a link to A's file: B's start is refused.
    QFETCH(bool, symbolic);
    Db::release();
    InstanceLock running;
    // The path string differs from B's link, so refusing B means the lock must recognise the
    // underlying file, not the name it was reached by.
    QCOMPARE(running.acquire(fixture.databasePath()), InstanceLock::Result::Locked);
    QTemporaryDir other;
    const QString linked = other.path() + QStringLiteral("/ABREV.db");
    if (symbolic)
        QVERIFY(QFile::link(fixture.databasePath(), linked));
    else
        QCOMPARE(::link(QFile::encodeName(fixture.databasePath()).constData(), QFile::encodeName(linked).constData()),
                 0);
    QVERIFY(!modMain::Main(other.path()));
    QVERIFY(!shownMenu());
    // The refusal names the path B was started on, not A's.
    QCOMPARE(fixture.takeErrorReports(),
             QStringList{QStringLiteral("The database file %1 is already open in another copy of Halvora: use that "
                                        "copy, or close it first.")
                             .arg(QDir::toNativeSeparators(linked))});
    // Once A's copy ends, B starts on the shared file.
    running.release();
    QVERIFY(modMain::Main(other.path()));
    QVERIFY(shownMenu());
    // And now A is the one refused.
    QCOMPARE(running.acquire(fixture.databasePath()), InstanceLock::Result::InUse);
}

void TestStartup::leftoverLockFileDoesNotBlock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << "empty";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("a process number of no running copy") << "number";
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("folder") << "folder";
}

void TestStartup::leftoverLockFileDoesNotBlock()
{
    // Whatever sits where an earlier version kept its lock file, no copy runs, so the start goes on.
    QFETCH(QString, kind);
    Db::release();
    // The name beside the database file where the leftover lock file sits in these rows.
    const QString lockPath = fixture.databasePath() + QStringLiteral(".lock");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(lockPath));
    } else {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The explicit length 14 is needed because the bytes contain a NUL. Without a size,
        // QByteArray would stop at that NUL and write only the first byte.
        if (kind == QLatin1String("garbage")) lock.write(QByteArray("\x00\xff\nnot a lock\n", 14));
        if (kind == QLatin1String("number")) lock.write("999999\nHalvora\nsomehost\n");
        lock.close();
        // An empty permission set clears every bit, so the owner can no longer open the leftover
        // file for reading.
        if (kind == QLatin1String("unreadable")) QVERIFY(lock.setPermissions({}));
    }
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    QCOMPARE(G().gDietCode, 331);
    // The copy now running holds the database: a second one is still refused.
    InstanceLock second;
    // Whatever the leftover held, the copy that just started took the real lock, and a second
    // acquire is still refused.
    QCOMPARE(second.acquire(fixture.databasePath()), InstanceLock::Result::InUse);
}

void TestStartup::readOnlyFileOpensForViewing()
{
    // A file that cannot be written (as in a read-only folder) opens with a notice, shows the records
    // and stores nothing.
    Db::release();
    const QString path = fixture.databasePath();
    // Lives until the function ends. The Db::release at the end therefore runs while the file is
    // still unwritable and the connection is closed first.
    const UnwritableFile frozen(path);
    if (!frozen.made()) QSKIP("neither its attributes nor its permissions can stop a write to the file here");
    QString shown;
    answerMessage(true, &shown);
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    // The expected wording comes from Db::describe itself, so this checks that start-up shows Db's
    // sentence for ReadOnly rather than any wording of its own.
    QCOMPARE(shown, Db::describe(Db::OpenResult::ReadOnly, QDir::toNativeSeparators(path)));
    QCOMPARE(G().gDietCode, 331);
    // Over 7000 food rows show that the records were read from the unwritable file, not from an
    // empty one.
    QVERIFY(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt() > 7000);
    // A write then fails with a sentence that names the file, never SQLite's words.
    try {
        Db::run(QStringLiteral("UPDATE DIETS SET Diet_Name = 'x'"));
        QFAIL("a read-only file took a write");
    } catch (const AppError& e) {
        QVERIFY(e.isForUser());
        QCOMPARE(e.description(), QStringLiteral("The database file %1 cannot be written: nothing was saved.")
                                      .arg(QDir::toNativeSeparators(path)));
    }
    Db::release();
}

void TestStartup::fileLackingAWindowsTableOpens_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("earlier");    // a file of an earlier version, brought up without it
    QTest::addColumn<QString>("window");  // the window opened on it, which names the table
    // Every table but those start-up reads and the foods, which mark a file as the program's.
    const QStringList startup = {QStringLiteral("DIETS"), QStringLiteral("NUTRIENTS"), QStringLiteral("ABBREV"),
                                 QStringLiteral("BODY_MEASUREMENTS")};
    // Each entry of KnownSchema::tables() is a table name with its columns; only the names are
    // used here. Rows whose window is empty open no window: they check only that start-up succeeds
    // and the file is brought to today's number.
    for (const auto& [table, columns] : KnownSchema::tables()) {
        if (startup.contains(table)) continue;
        const QString window = QStringList{QStringLiteral("FOODS_FOR_GENERATOR"), QStringLiteral("FOR_MEAL_GENERATOR"),
                                           QStringLiteral("GENERATETEMP")}
                                       .contains(table)
                                   ? QStringLiteral("generator")
                               : table == QLatin1String("LINKS") ? QStringLiteral("links")
                                                                 : QString();
        QTest::addRow("without %s", qPrintable(table)) << table << false << window;
    }
    // Two earlier files each missing one table. Bring-up does not recreate a lone missing table:
    // the version is raised and the window still reports the table as missing.
    QTest::newRow("earlier, without FOR_MEAL_GENERATOR") << "FOR_MEAL_GENERATOR" << true << "generator";
    QTest::newRow("earlier, without LINKS") << "LINKS" << true << "links";
}

void TestStartup::fileLackingAWindowsTableOpens()
{
    // A table only some windows read is missing: the program starts on the person's records, and the
    // window that reads the table says which one is missing as it opens.
    QFETCH(QString, table);
    QFETCH(bool, earlier);
    QFETCH(QString, window);
    Db::release();
    const QString path = fixture.databasePath();
    // For an earlier row, this is version 0 with links, food indexes and entries index left as
    // today's, so the dropped table is the only other difference.
    QStringList change = earlier ? earlierFile({{}, false, false, true}) : QStringList();
    change << QStringLiteral("DROP TABLE ") + table;
    changeFile(path, change);
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    // Start-up reports nothing, since the missing table is read only by a window.
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(Db::fileVersion(), KnownSchema::version());
    // The sentence that every reader of that table is expected to report, word for word.
    const QString said = lackingSentence(path, table);
    if (window == QLatin1String("generator")) {
        frmGenerate* generator = WindowRegistry::show<frmGenerate>();
        QCOMPARE(fixture.takeErrorReports(), QStringList{said});
        // What reads it later says the same, in the same words.
        click(generator, QStringLiteral("cmdGenerate"));
        const QStringList reports = fixture.takeErrorReports();
        // Generating reads the missing table at least once, and every report it makes must be the
        // same sentence the window gave as it opened.
        QVERIFY(!reports.isEmpty());
        for (const QString& report : reports) QCOMPARE(report, said);
    } else if (window == QLatin1String("links")) {
        WindowRegistry::show<frmLinks>();
        QCOMPARE(fixture.takeErrorReports(), QStringList{said});
    }
    // The rest of the records are at hand.
    WindowRegistry::show<frmDiet>();
    // The diet editor reads none of these tables, so opening it reports nothing.
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    QVERIFY(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt() > 7000);
}

void TestStartup::newerVersionsFileIsOnlyViewed_data()
{
    QTest::addColumn<QStringList>("newer");  // what the newer version made besides its number
    QTest::newRow("today's tables") << QStringList();
    QTest::newRow("with a table of its own") << QStringList{QStringLiteral("CREATE TABLE LATER_THINGS (X)")};
    QTest::newRow("without a table one window reads") << QStringList{QStringLiteral("DROP TABLE LINKS")};
}

void TestStartup::newerVersionsFileIsOnlyViewed()
{
    // A newer version's file is said to be so and opens for viewing: nothing this version does is
    // written over what the newer one stored.
    QFETCH(QStringList, newer);
    Db::release();
    const QString path = fixture.databasePath();
    // `newer` is this row's own copy from QFETCH, so appending to it changes no other row. The
    // version number is set one above what this build knows.
    changeFile(path, newer << QStringLiteral("PRAGMA user_version = %1").arg(KnownSchema::version() + 1));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read before start-up so the file's bytes after every attempt to write can be compared with
    // them.
    const QByteArray before = file.readAll();
    file.close();
    QString shown;
    answerMessage(true, &shown);
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    QCOMPARE(shown, QStringLiteral("The database file %1 comes from a newer version of Halvora: you can look at your "
                                   "records here, but nothing can be saved with this version.")
                        .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(G().gDietCode, 331);
    // A save through a window is refused in plain words.
    auto* diets = WindowRegistry::show<frmDiet>();
    type(diets, QStringLiteral("txtDiet_Name"), QStringLiteral("Renamed"));
    QString refused;
    // The refusal from the editor's Update is captured with answerMessageBox rather than
    // answerMessage.
    answerMessageBox(&refused);
    click(diets, QStringLiteral("cmdUpdate"));
    QCOMPARE(refused, QStringLiteral("The database file %1 cannot be written: nothing was saved.")
                          .arg(QDir::toNativeSeparators(path)));
    // Every window is closed and the connection released before the bytes are read again, so the
    // comparison sees the file with nothing of this run holding it.
    WindowRegistry::closeAll();
    Db::release();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

namespace {
// Leaves a save cut short in the file: a child writes more than SQLite's cache holds, so pages reach the
// file and the journal keeps what they held, and ends before it commits, as a crash would.
void cutASaveShort(const QString& path)
{
    // The child does the writing so that, when it ends, the test process still has its own state
    // intact. It is the child's end that leaves the save cut short.
    const pid_t child = ::fork();
    if (child == 0) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cut short"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // cache_size 1 makes SQLite spill changed pages to the file before commit, so the file
        // really changes and the journal holds what the pages were. An UPDATE of every ABBREV row
        // is enough pages to force that.
        const bool ok = db.open() && query.exec(QStringLiteral("PRAGMA cache_size = 1")) &&
                        query.exec(QStringLiteral("BEGIN")) &&
                        query.exec(QStringLiteral("UPDATE ABBREV SET Shrt_Desc = Shrt_Desc || ' [cut short]'"));
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // QVERIFY in a void helper returns only from the helper. Its caller checks
    // QTest::currentTestFailed right after the call for that reason.
    QVERIFY(child > 0 && ::waitpid(child, &status, 0) == child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // "-journal" beside the file is SQLite's rollback journal in its default mode. Its presence
    // shows the save was left unfinished.
    QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array. Comparing two empty arrays is how a
    // journal that was absent before is checked to still be absent.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

void TestStartup::plainUserStartsOnWhatItCannotWrite_data()
{
    // Whether the program's folder and the database file are the person's, and the file's mode.
    QTest::addColumn<bool>("folderTheirs");
    QTest::addColumn<bool>("fileTheirs");
    QTest::addColumn<int>("fileMode");
    // The file's mode: 0444 is read-only for all, 0644 writable by its owner.
    QTest::addColumn<bool>("cutShort");  // a save cut short left its journal beside the file
    QTest::addColumn<bool>("journalTheirs");
    QTest::addColumn<QString>("said");  // %1: the file
    const QString readOnly =
        QStringLiteral("The database file %1 is read-only: you can look at your records, but nothing can be saved.");
    const QString unfinished = QStringLiteral(
        "The database file %1 holds a save that was cut short, which can be undone only where you can write both "
        "the file and its folder: make them writable, then start Halvora again.");
    // Three ways the same file ends up readable but not writable. Each is expected to start and
    // show the read-only notice.
    QTest::newRow("a read-only file in the person's folder") << true << true << 0444 << false << true << readOnly;
    QTest::newRow("the person's file in a folder not theirs") << false << true << 0644 << false << true << readOnly;
    QTest::newRow("a program folder and file not theirs") << false << false << 0644 << false << true << readOnly;
    // The file is read-only, so SQLite can roll nothing back into it: the save stays and start-up
    // refuses.
    QTest::newRow("a save cut short in a read-only file") << true << true << 0444 << true << true << unfinished;
    // Only the folder cannot be written: SQLite undoes the save in the file, then cannot delete the journal.
    QTest::newRow("a save cut short in a folder not theirs")
        << false << true << 0644 << true << true
        << QStringLiteral(
               "The database file %1 held a save that was cut short. It has been undone and your records are as "
               "they were before it, but the journal of that save (%1-journal) cannot be deleted, so the file "
               "cannot be read: make its folder writable, then start Halvora again.");
    // The journal is another account's: SQLite cannot open it to undo the save, and so undoes nothing.
    QTest::newRow("a save cut short whose journal is not theirs, in a folder not theirs")
        << false << true << 0644 << true << false
        << QStringLiteral(
               "The database file %1 holds a save that was cut short, which can be undone only where you can write "
               "the file, its folder and the journal of that save (%1-journal), which you cannot write now: make "
               "them writable, then start Halvora again.");
}

void TestStartup::plainUserStartsOnWhatItCannotWrite()
{
    // Start-up as a person (not root) on a database they may read but not write: the file is viewed
    // (the copy holds its lock, a write is refused in plain words), or named with what keeps it from
    // being read; the file is left as it was.
    QFETCH(bool, folderTheirs);
    QFETCH(bool, fileTheirs);
    QFETCH(int, fileMode);
    QFETCH(bool, cutShort);
    QFETCH(bool, journalTheirs);
    QFETCH(QString, said);
    // What the person meets starting the program on the folder: whether it started, what it said, and
    // whether it holds the file and refuses a write.
    const auto startUp = [this](const QString& folder) {
        Db::release();
        QString message;
        answerMessage(true, &message);
        const bool started = modMain::Main(folder);
        QStringList lines = {started ? QStringLiteral("started") : QStringLiteral("refused")};
        lines << (started ? message : fixture.takeErrorReports().join(QLatin1Char('|')));
        // Clears the answer registered for a message that never came, so it cannot answer a dialog
        // in a later case.
        if (!started) Modal::clearHandlers();  // the message it did not show
        if (started) {
            InstanceLock second;
            lines << (second.acquire(folder + QStringLiteral("/ABREV.db")) == InstanceLock::Result::InUse
                          ? QStringLiteral("held")
                          : QStringLiteral("not held"));
            try {
                Db::run(QStringLiteral("UPDATE DIETS SET Diet_Name = 'x'"));
                lines << QStringLiteral("written");
            } catch (const AppError& e) {
                lines << e.description();
            }
        }
        return lines.join(QLatin1Char('\n'));
    };
    // When this returns true, the startUp transcript has been given and nothing below runs in this
    // pass. Otherwise the set-up follows, and asPlainUser later yields that same transcript as a
    // string.
    if (answeredAsPlainUser(startUp)) return;

    // Root writes whatever the modes say, so as root the person is user 65534 and what is not theirs
    // is root's; as anyone else, what is not theirs is what they may not write.
    const bool root = ::geteuid() == 0;
    Db::release();
    QTemporaryDir base;
    // QTemporaryDir creates its folder as 0700. Adding read and search for others lets another
    // account reach the program folder inside it.
    QVERIFY(QFile::setPermissions(base.path(), QFile::permissions(base.path()) | QFile::ExeOther | QFile::ReadOther));
    const QString folder = base.path() + QStringLiteral("/Halvora");
    const QString path = folder + QStringLiteral("/ABREV.db");
    QVERIFY(QDir().mkdir(folder));
    const QByteArray folderName = QFile::encodeName(folder);
    // Restores 0755 however the function ends. Deleting entries needs write permission on the
    // folder, and QTemporaryDir must remove the files even after the folder was set to 0555 or a
    // check returned early.
    const auto writableAgain = qScopeGuard([&] { ::chmod(folderName.constData(), 0755); });
    QVERIFY(QFile::copy(fixture.databasePath(), path));
    // The bytes before any save was cut short. A successful rollback is expected to bring the file
    // back to exactly these.
    const QByteArray original = bytesOf(path);
    if (cutShort) cutASaveShort(path);
    if (QTest::currentTestFailed()) return;
    const QString journal = path + QStringLiteral("-journal");
    // For each of the file and its journal that exists: as root, hand what is theirs to the plain
    // user and keep the given mode. As anyone else, clear the write bits on what is not theirs.
    // For example, a journal not theirs becomes 0644 & ~0222 = 0444.
    for (const QString& file : {path, journal}) {
        if (!QFileInfo::exists(file)) continue;
        const QByteArray name = QFile::encodeName(file);
        const bool theirs = file == journal ? journalTheirs : fileTheirs;
        const mode_t mode = file == journal ? 0644 : mode_t(fileMode);
        if (root && theirs) QCOMPARE(::chown(name.constData(), kPlainUser, kPlainUser), 0);
        QCOMPARE(::chmod(name.constData(), root || theirs ? mode : mode & ~0222), 0);
    }
    if (root && folderTheirs) QCOMPARE(::chown(folderName.constData(), kPlainUser, kPlainUser), 0);
    // As root a folder not theirs stays root's 0755, which the plain user cannot write; otherwise
    // 0555 removes write for everyone.
    QCOMPARE(::chmod(folderName.constData(), root || folderTheirs ? 0755 : 0555), 0);
    // The bytes the person's start meets, after the cut-short save and the mode changes.
    const QByteArray before = bytesOf(path);
    const QByteArray journalBefore = bytesOf(journal);

    QString why;
    const QString seen = asPlainUser(folder, &why);
    // A null result means the run as the plain user could not be made; why carries the reason.
    QVERIFY2(!seen.isNull(), qPrintable(why));
    const QString file = QDir::toNativeSeparators(path);
    // A cut-short save is never viewed: each such row expects a refusal with its sentence. Every
    // other row expects a start, the notice, the lock held, and a refused write.
    const QStringList expected =
        cutShort ? QStringList{QStringLiteral("refused"), said.arg(file)}
                 : QStringList{QStringLiteral("started"), said.arg(file), QStringLiteral("held"),
                               QStringLiteral("The database file %1 cannot be written: nothing was saved.").arg(file)};
    QCOMPARE(seen.split(QLatin1Char('\n')), expected);
    // Start-up never changes the journal, whether it undid the save or not.
    QCOMPARE(bytesOf(journal), journalBefore);
    // Where the file and the journal could be written, what start-up said is so: the file holds the
    // records as they were; where the journal could not, nothing was undone.
    if (cutShort && fileMode == 0644 && journalTheirs) QCOMPARE(bytesOf(path), original);
    if (cutShort && !journalTheirs) QCOMPARE(bytesOf(path), before);
    if (!cutShort) {
        QCOMPARE(bytesOf(path), before);
        return;
    }
    // The journal is still there to undo the save: where it can be written, the file opens whole.
    QCOMPARE(::chmod(folderName.constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    QCOMPARE(::chmod(QFile::encodeName(journal).constData(), 0644), 0);
    QCOMPARE(Db::openFile(path), Db::OpenResult::Opened);
    // No row keeps the " [cut short]" suffix, and the journal is gone. The open rolled the save
    // back and deleted the journal.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE Shrt_Desc LIKE '% [cut short]'")).toInt(), 0);
    QVERIFY(!QFileInfo::exists(journal));
    Db::release();
}

namespace {
// The food tables an earlier file may lack. Listed apart from the generator's because the first
// version had neither.
const QStringList kFoodTables = {QStringLiteral("ABBREV"),       QStringLiteral("EX_DICTIONARY"),
                                 QStringLiteral("EX_GROUP"),     QStringLiteral("FD_GROUP"),
                                 QStringLiteral("PYRAMID_DATA"), QStringLiteral("WEIGHT")};
const QStringList kGeneratorTables = {QStringLiteral("FOODS_FOR_GENERATOR"), QStringLiteral("FOR_MEAL_GENERATOR"),
                                      QStringLiteral("GENERATETEMP")};
// Automatic indexes from UNIQUE or PRIMARY KEY rules have a Null sql in sqlite_master, so only
// indexes made by CREATE INDEX are listed. ORDER BY name keeps two files' lists comparable line by
// line.
const QString kIndexes = QStringLiteral(
    "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");
}  // namespace

void TestStartup::earlierVersionsAreBroughtUp_data()
{
    // The files each earlier version made: its tables, its links table and its indexes.
    QTest::addColumn<QStringList>("lacking");
    QTest::addColumn<bool>("firstLinks");
    QTest::addColumn<bool>("firstFoodIndexes");
    QTest::addColumn<bool>("entriesIndex");
    // The first version lacks foods and generator tables and has the old LINKS. firstFoodIndexes
    // is false because ABBREV is dropped anyway, and the entries index is dropped.
    QTest::newRow("the first, without foods") << kFoodTables + kGeneratorTables << true << false << false;
    QTest::newRow("with the foods") << kGeneratorTables << true << true << false;
    QTest::newRow("with links stored twice") << kGeneratorTables << false << true << false;
    // Every table present, with old food indexes and no entries index. Bring-up then only rebuilds
    // indexes and sets the number.
    QTest::newRow("with the generator") << QStringList() << false << true << false;
    QTest::newRow("with the journal's index") << QStringList() << false << false << true;
}

void TestStartup::earlierVersionsAreBroughtUp()
{
    QFETCH(QStringList, lacking);
    QFETCH(bool, firstLinks);
    QFETCH(bool, firstFoodIndexes);
    QFETCH(bool, entriesIndex);
    // The person's records, which every version kept.
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, 'http://example.org', 'kept')"));
    Db::run(
        QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry) "
                       "VALUES (331, '2026-05-01', 2, 3, 'kept')"));
    Db::release();
    const QString path = fixture.databasePath();
    // And indexes of the person's own, which the step keeps.
    const QStringList own = {QStringLiteral("CREATE INDEX DIARY_ByHunger ON DIARY (Hunger_Scale)"),
                             QStringLiteral("CREATE INDEX LINKS_ByComment ON LINKS (Comments)")};
    // The person's own indexes are created after the earlier-file statements, so they sit on the
    // old LINKS and on DIARY when start-up runs.
    changeFile(path, earlierFile({lacking, firstLinks, firstFoodIndexes, entriesIndex}) + own);

    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(Db::fileVersion(), KnownSchema::version());
    // The tables added since hold the shipped rows; the links table and the indexes are today's.
    const QString shipped = QStringLiteral(HALVORA_BUILT_DB);
    // Each table bring-up added holds as many rows as the shipped file's table. value(0) gives an
    // empty string when no row comes back, which toInt reads as 0.
    for (const QString& table : lacking)
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(),
                 linesOf(shipped, QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt());
    QStringList indexes = linesOf(shipped, kIndexes);
    indexes << QStringLiteral("DIARY_ByHunger|DIARY|") + own[0] << QStringLiteral("LINKS_ByComment|LINKS|") + own[1];
    // QStringList::sort compares by code point, which for these ASCII names matches SQLite's
    // BINARY ORDER BY name. The expected list therefore lines up with the one read from the file.
    indexes.sort();
    QCOMPARE(linesOf(path, kIndexes), indexes);
    const QString linksTable = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'LINKS'");
    // The LINKS definition is compared as text with the shipped one, so the rebuilt table is
    // today's, not the first one.
    QCOMPARE(linesOf(path, linksTable), linesOf(shipped, linksTable));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Comments FROM LINKS WHERE URL = 'http://example.org'")).toString(),
             QStringLiteral("kept"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Diary_Entry FROM DIARY WHERE TheDate = '2026-05-01'")).toString(),
             QStringLiteral("kept"));
    // The same address may be stored twice now.
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, 'http://example.org', '')"));

    // The generator builds a menu from the tables it found made.
    frmGenerate* generator = WindowRegistry::show<frmGenerate>();
    // A fixed seed makes the generator's choices the same on every run, so the result is
    // repeatable.
    Random::seed(7);
    click(generator, QStringLiteral("cmdGenerate"));
    // The generator wrote its working rows, into a table that bring-up may have just created.
    QVERIFY(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM GENERATETEMP")).toInt() > 0);
    QVERIFY(find<QListWidget>(generator, QStringLiteral("dlsBT"))->count() > 0);

    // The next start finds the file up to date and changes nothing.
    WindowRegistry::closeAll();
    Db::release();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file as bring-up left it. The second start must not change a single byte.
    const QByteArray stepped = file.readAll();
    file.close();
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stepped);
}

void TestStartup::earlierReadOnlyFile_data()
{
    QTest::addColumn<QStringList>("lacking");
    QTest::addColumn<QString>("said");
    // Tables cannot be added to it: it is refused, saying why.
    QTest::newRow("without the generator's tables")
        << kGeneratorTables
        << "The database file %1 comes from an earlier version of Halvora and is read-only, so it cannot be "
           "brought up to this version: make the file and its folder writable, then start Halvora again.";
    // It lacks nothing but the number: it is viewed as it is.
    QTest::newRow("with every table") << QStringList() << QString();
}

void TestStartup::earlierReadOnlyFile()
{
    QFETCH(QStringList, lacking);
    QFETCH(QString, said);
    Db::release();
    const QString path = fixture.databasePath();
    // Version 0 with the old food indexes and no entries index, plus the listed tables dropped.
    changeFile(path, earlierFile({lacking, false, true, false}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // The block ends frozen's life after the windows are closed and the connection released,
        // so the final comparison reads the file with nothing holding it.
        const UnwritableFile frozen(path);
        if (!frozen.made()) QSKIP("neither its attributes nor its permissions can stop a write to the file here");
        if (said.isEmpty()) {
            QString shown;
            answerMessage(true, &shown);
            QVERIFY(modMain::Main(fixture.folder()));
            QCOMPARE(shown, Db::describe(Db::OpenResult::ReadOnly, path));
            QCOMPARE(G().gDietCode, 331);
            // The generator's rows are read from the earlier file just as it was stored.
            QVERIFY(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM FOODS_FOR_GENERATOR")).toInt() > 0);
        } else {
            QVERIFY(!modMain::Main(fixture.folder()));
            QVERIFY(!shownMenu());
            QCOMPARE(fixture.takeErrorReports(), QStringList{said.arg(QDir::toNativeSeparators(path))});
        }
        WindowRegistry::closeAll();
        Db::release();
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestStartup::earlierFileHeldByAnotherProgramIsLeftAsItWas()
{
    // Another program reads the file while it is brought up: the step cannot be written, so start-up
    // ends with the file as it was, and the next start, with the file free, brings it up.
    Db::release();
    const QString path = fixture.databasePath();
    changeFile(path, earlierFile({kGeneratorTables, false, true, false}));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery reading(other);
        // SQLite's BEGIN defers locking until the first read. The SELECT that follows, stepped by
        // next(), takes a shared lock that lasts until ROLLBACK, and bring-up cannot get the
        // exclusive lock it needs to write.
        QVERIFY(reading.exec(QStringLiteral("BEGIN")));
        QVERIFY(reading.exec(QStringLiteral("SELECT COUNT(*) FROM DIETS")) && reading.next());
        QVERIFY(!modMain::Main(fixture.folder()));
        // The statement is finished before ROLLBACK so the transaction can end and the shared lock
        // is given back.
        reading.finish();
        QVERIFY(reading.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    // Runs after the block, once `other` and `reading` are gone, so no handle to the connection
    // remains.
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    QVERIFY(!shownMenu());
    const QString file = QDir::toNativeSeparators(path);
    QCOMPARE(fixture.takeErrorReports(),
             QStringList{QStringLiteral("The database file %1 comes from an earlier version of Halvora and could "
                                        "not be brought up to this version, so it is left as it was. Another "
                                        "program holds the database file %1 (it is reading or writing it), so "
                                        "nothing was saved. Close that program or let it finish, then try again.")
                             .arg(file)});
    // Version still 0 and no GENERATETEMP: nothing of the step was kept.
    QCOMPARE(linesOf(path, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("0")});
    QCOMPARE(linesOf(path, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'GENERATETEMP'")),
             QStringList());
    // With the file free, the same start brings it up to today's number.
    QVERIFY(modMain::Main(fixture.folder()));
    QCOMPARE(Db::fileVersion(), KnownSchema::version());
}

void TestStartup::nullNameStopsStartup()
{
    loosenDiets();
    Db::run(QStringLiteral("UPDATE DIETS SET Diet_Name = NULL"));
    QVERIFY(!modMain::Main(fixture.folder()));
    QVERIFY(!shownMenu());
    // Exactly one report and no menu.
    QCOMPARE(fixture.takeErrorReports(),
             QStringList{QStringLiteral("Error 94 (Invalid use of Null) in procedure Main of Module modMain at 360")});
}

void TestStartup::damagedDietReachesTheMenu_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("field");  // as the message names it
    const QList<std::pair<const char*, const char*>> columns = {{"Height", "height"},
                                                                {"Starting_Weight", "starting weight"},
                                                                {"Goal_Weight", "goal weight"},
                                                                {"Weight_Loss", "weekly rate"},
                                                                {"ActivityFactor", "activity level"},
                                                                {"Birthdate", "birth date"},
                                                                {"Starting_Date", "starting date"},
                                                                {"Goal_Date", "goal date"}};
    // Each column is tried with each kind of value. For example, 8 columns × 5 values gives 40
    // rows, less the 2 Null rows skipped below, is 38. The 11 rows added after the loop make 49.
    const QList<std::pair<const char*, QVariant>> values = {{"text", QStringLiteral("abc")},
                                                            {"Null", QVariant()},
                                                            {"no such day", QStringLiteral("2025-02-30")},
                                                            {"empty", QStringLiteral("")},
                                                            {"1e308", 1e308}};
    for (const auto& [column, field] : columns) {
        for (const auto& [kind, value] : values) {
            // These two read an empty value as 5 May 2005 and as 1.
            const bool replaced = QByteArray(column) == "Goal_Date" || QByteArray(column) == "Weight_Loss";
            // A Null in these two is read as the stated default, so it is no damage and would not
            // produce the message.
            if (replaced && value.isNull()) continue;
            QTest::addRow("%s, %s", column, kind) << QString::fromLatin1(column) << value << QString::fromLatin1(field);
        }
    }
    // Numbers whose maintenance level no daily target holds, and values no reader can take.
    QTest::newRow("Starting_Weight, 5000") << "Starting_Weight" << QVariant(5000) << "starting weight";
    QTest::newRow("ActivityFactor, 1e30") << "ActivityFactor" << QVariant(1e30) << "activity level";
    QTest::newRow("ActivityFactor, infinite") << "ActivityFactor" << QVariant(qInf()) << "activity level";
    QTest::newRow("Height, 1e30 m") << "Height" << QVariant(1e30) << "height";
    QTest::newRow("Birthdate, 9000") << "Birthdate" << QVariant(QStringLiteral("9000-01-01")) << "birth date";
    QTest::newRow("CFPMethod, text") << "CFPMethod" << QVariant(QStringLiteral("abc"))
                                     << "carbohydrate/fat/protein method";
    QTest::newRow("CFPMethod, 40000") << "CFPMethod" << QVariant(40000) << "carbohydrate/fat/protein method";
    QTest::newRow("NoFoodMsg, Null") << "NoFoodMsg" << QVariant() << "food reminder";
    QTest::newRow("Measurement_Sys, Null") << "Measurement_Sys" << QVariant() << "unit system";
    QTest::newRow("Nutrient3, no column")
        << "Nutrient3" << QVariant(QStringLiteral("Nonesuch")) << "tracked nutrient 3";
    QTest::newRow("Nutrient9, a number") << "Nutrient9" << QVariant(5) << "tracked nutrient 9";
}

void TestStartup::damagedDietReachesTheMenu()
{
    // Another tool wrote into the current diet what no reader can take: the program opens without a
    // current diet and says once which value of which diet to mend.
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, field);
    loosenDiets();
    // Only diet 331 is changed; the bound value goes into the column named by the row.
    Db::run(QStringLiteral("UPDATE DIETS SET ") + column + QStringLiteral(" = ? WHERE Diet_Code = 331"), {value});
    const Started started = startAnsweringOneMessage(fixture.folder());
    QVERIFY(started.ok && started.menuFirst);
    QCOMPARE(started.message,
             QStringLiteral("The diet \"Sample Diet\" could not be opened: its %1 is damaged. Mend it in Edit "
                            "Diets, or choose another diet.")
                 .arg(field));

    // The damage is told in the one message, not in an error report.
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    QCOMPARE(G().gDietCode, 0);
    frmMenu* menu = shownMenu();
    // With no current diet the name is empty, so the title ends after "Menu: ".
    QCOMPARE(menu->windowTitle(), QStringLiteral("Menu: "));
    // The editor and Choose Diet stay open: these are the two ways out that the message names.
    QVERIFY(find<QPushButton>(menu, QStringLiteral("cmdAddEditDiet"))->isEnabled());
    QVERIFY(find<QPushButton>(menu, QStringLiteral("cmdChooseDiet"))->isEnabled());
    QVERIFY(!find<QPushButton>(menu, QStringLiteral("cmdJournalCalories"))->isEnabled());
}

void TestStartup::damagedDietIsMendedFromItsMessage_data()
{
    QTest::addColumn<QString>("damage");    // what another tool wrote into the sample diet
    QTest::addColumn<QString>("fields");    // as the messages name them
    QTest::addColumn<QStringList>("mend");  // box=text, list#index, picker@yyyy-MM-dd
    QTest::addColumn<QString>("mended");    // the columns once saved, as "a/b/…"
    const QString columns = QStringLiteral(
        "Height/Starting_Weight/Goal_Weight/Weight_Loss/Birthdate/Starting_Date/"
        "Goal_Date/ActivityFactor/Measurement_Sys/CFPMethod/NoFoodMsg/Nutrient3");
    // The twelve columns' stored values for the sample diet, in the same order as `columns` and as
    // the SELECT in the test. Reals print with a decimal point, which is why a typed 75 reads back
    // as "75.0".
    const QString sound = QStringLiteral("1.68/72.0/64.0/0.5/1990-04-15/2024-01-08/2024-04-29/1.325/M/0/0/FA_Poly");
    auto row = [&](const char* name, const char* damage, const char* fields, const QStringList& mend,
                   const QString& mended) {
        QTest::newRow(name) << QString::fromLatin1(damage) << QString::fromLatin1(fields) << mend << mended;
    };
    // Replaces one slash-separated part of `sound`. For example, with(0, "1.7") gives
    // "1.7/72.0/64.0/0.5/…", the diet with only its height changed.
    auto with = [&](int column, const char* value) {
        QStringList parts = sound.split(QLatin1Char('/'));
        parts[column] = QString::fromLatin1(value);
        return parts.join(QLatin1Char('/'));
    };
    // Whole 1 and decimal 70 make 1.70, stored as 1.7.
    row("height as text", "Height = 'abc'", "height", {"virHeight_Whole=1", "virHeight_Decimal=70"}, with(0, "1.7"));
    row("starting weight Null", "Starting_Weight = NULL", "starting weight", {"txtStarting_Weight=75"},
        with(1, "75.0"));
    row("starting weight 5000", "Starting_Weight = 5000", "starting weight", {"txtStarting_Weight=75"},
        with(1, "75.0"));
    row("goal weight beyond a single", "Goal_Weight = 1e308", "goal weight", {"txtGoal_Weight=60"}, with(2, "60.0"));
    row("weekly rate empty", "Weight_Loss = ''", "weekly rate", {"virWeight=0.75"}, with(3, "0.75"));
    row("birth date that does not exist", "Birthdate = '2025-02-30'", "birth date", {"DTPBirthdate@1991-05-16"},
        with(4, "1991-05-16"));
    row("starting date as a number", "Starting_Date = 20240108", "starting date", {"DTPStarting_Date@2024-01-09"},
        with(5, "2024-01-09"));
    row("goal date empty", "Goal_Date = ''", "goal date", {"DTPGoal_Date@2024-05-06"}, with(6, "2024-05-06"));
    // Choosing entry 2 of the list stores 1.55; entry 0 in the next row stores 1.2.
    row("activity level Null", "ActivityFactor = NULL", "activity level", {"cmbActivity#2"}, with(7, "1.55"));
    row("activity level infinite", "ActivityFactor = 1e999", "activity level", {"cmbActivity#0"}, with(7, "1.2"));
    row("unit system Null", "Measurement_Sys = NULL", "unit system", {"cmbMeasure#0"}, sound);
    // For these three rows saving without touching a box stores a sound value: the stored string
    // equals `sound`, or `sound` with Nutrient3 empty.
    row("ratio method as text", "CFPMethod = 'abc'", "carbohydrate/fat/protein method", {}, sound);
    row("reminder as text", "NoFoodMsg = 'yes'", "food reminder", {}, sound);
    row("tracked nutrient of no column", "Nutrient3 = 'Nonesuch'", "tracked nutrient 3", {}, with(11, ""));
    row("three fields", "Height = 'abc', Starting_Weight = NULL, ActivityFactor = 'x'",
        "height, starting weight and activity level",
        {"virHeight_Whole=1", "virHeight_Decimal=70", "txtStarting_Weight=75", "cmbActivity#1"},
        QStringLiteral("1.7/75.0/64.0/0.5/1990-04-15/2024-01-08/2024-04-29/1.325/M/0/0/FA_Poly"));
}

void TestStartup::damagedDietIsMendedFromItsMessage()
{
    // Every kind of damage, from start-up's message to the editor it sends the person to, the mend
    // there, and the diet made current.
    QFETCH(QString, damage);
    QFETCH(QString, fields);
    QFETCH(QStringList, mend);
    QFETCH(QString, mended);
    loosenDiets();
    Db::run(QStringLiteral("UPDATE DIETS SET ") + damage + QStringLiteral(" WHERE Diet_Code = 331"));
    // Only the three-field row names more than one field. For example, "height, starting weight
    // and activity level" gives "are" and "them", and any single field gives "is" and "it".
    const bool one = !fields.contains(QLatin1String(" and "));
    const Started started = startAnsweringOneMessage(fixture.folder());
    QVERIFY(started.ok);
    QCOMPARE(started.message, QStringLiteral("The diet \"Sample Diet\" could not be opened: its %1 %2 damaged. Mend "
                                             "%3 in Edit Diets, or choose another diet.")
                                  .arg(fields, one ? QStringLiteral("is") : QStringLiteral("are"),
                                       one ? QStringLiteral("it") : QStringLiteral("them")));
    QCOMPARE(G().gDietCode, 0);
    frmMenu* menu = shownMenu();
    QString said;
    // The editor greets a damaged diet with its own message as it opens, so the answer is
    // registered before the click.
    answerMessage(true, &said);
    menu->button(QStringLiteral("cmdAddEditDiet"))->click();
    auto* editor = WindowRegistry::existing<frmDiet>();
    QVERIFY(editor && editor->isVisible());
    QVERIFY2(said.startsWith(QStringLiteral("The %1 of the diet \"Sample Diet\" %2 damaged: ")
                                 .arg(fields, one ? QStringLiteral("is") : QStringLiteral("are"))),
             qPrintable(said));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    for (const QString& step : mend) {
        // Steps are told apart by their first matching separator, checked in the order '#', '@',
        // '='. For example, "cmbActivity#2" picks entry 2, "DTPGoal_Date@2024-05-06" sets a date,
        // and "txtStarting_Weight=75" types text.
        if (step.contains(QLatin1Char('#'))) {
            const QStringList parts = step.split(QLatin1Char('#'));
            auto* list = find<QComboBox>(editor, parts[0]);
            list->setCurrentIndex(parts[1].toInt());
            // setCurrentIndex alone does not emit activated, which Qt sends only for a person's
            // choice. It is emitted here so the editor reacts as it would to a click in the list.
            emit list->activated(parts[1].toInt());
        } else if (step.contains(QLatin1Char('@'))) {
            const QStringList parts = step.split(QLatin1Char('@'));
            find<QDateEdit>(editor, parts[0])->setDate(QDate::fromString(parts[1], Qt::ISODate));
        } else {
            const QStringList parts = step.split(QLatin1Char('='));
            type(editor, parts[0], parts[1]);
        }
    }
    click(editor, QStringLiteral("cmdUpdate"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    // SQLite's || gives Null if any part is Null, so Nutrient3 goes through IFNULL. A Null there
    // would otherwise make the whole string Null.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Height || '/' || Starting_Weight || '/' || Goal_Weight || '/' || "
                                       "Weight_Loss || '/' || Birthdate || '/' || Starting_Date || '/' || Goal_Date "
                                       "|| '/' || ActivityFactor || '/' || Measurement_Sys || '/' || CFPMethod || "
                                       "'/' || NoFoodMsg || '/' || IFNULL(Nutrient3, '') FROM DIETS "
                                       "WHERE Diet_Code = 331"))
                 .toString(),
             mended);
    // The editor's Choose Diet reads the stored row as start-up does.
    said.clear();
    answerMessage(true, &said);
    click(editor, QStringLiteral("cmdChoose"));
    // The expected sentence begins with a space, as the program shows it.
    QCOMPARE(said, QStringLiteral(" The diet Sample Diet is now the current diet."));
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(menu->windowTitle(), QStringLiteral("Menu: Sample Diet"));
    QVERIFY(menu->button(QStringLiteral("cmdJournalCalories"))->isEnabled());
    QCOMPARE(fixture.takeErrorReports(), QStringList());
}

void TestStartup::looseDietIsCurrent_data()
{
    QTest::addColumn<QString>("values");  // what another tool, or an earlier version, stored
    // Five shared values joined by '/': unit system, height, starting weight, goal weight, method.
    // The three figures go through Numbers::singleText, so 66 reads "66" and 1.68 reads "1.68".
    QTest::addColumn<QString>("shared");  // the shared state once the diet is current
    QTest::addColumn<bool>("warned");     // the plan cuts more than 1000 kcal a day
    // The planner's lowest weight, a light woman, a height the body journal cannot divide by, a goal
    // whose daily target is negative, a factor no list offers, a method outside the table, a unit
    // system of neither kind.
    QTest::newRow("66 lb") << "Measurement_Sys = 'P', Height = 5.5, Starting_Weight = 66, Goal_Weight = 66"
                           << "P/5.5/66/66/0" << false;
    QTest::newRow("woman of 31 kg") << "Starting_Weight = 31, Goal_Weight = 30"
                                    << "M/1.68/31/30/0" << false;
    QTest::newRow("height 0.01 ft") << "Measurement_Sys = 'P', Height = 0.01, Starting_Weight = 160, Goal_Weight = 140"
                                    << "P/0.01/160/140/0" << false;
    // Losing 32 kg by 15 June, 14 days after the fixed day, drives the daily target below zero.
    // This is the only row whose start shows the warning.
    QTest::newRow("negative target") << "Goal_Weight = 40, Goal_Date = '2026-06-15'"
                                     << "M/1.68/72/40/0" << true;
    QTest::newRow("activity 0.8") << "ActivityFactor = 0.8"
                                  << "M/1.68/72/64/0" << false;
    QTest::newRow("method 9") << "CFPMethod = 9"
                              << "M/1.68/72/64/9" << false;
    QTest::newRow("unit system X") << "Measurement_Sys = 'X'"
                                   << "X/1.68/72/64/0" << false;
}

void TestStartup::looseDietIsCurrent()
{
    // Values the editor's boxes would refuse as typed, but every reader takes: the diet is current,
    // with no word of damage.
    QFETCH(QString, values);
    QFETCH(QString, shared);
    QFETCH(bool, warned);
    loosenDiets();
    Db::run(QStringLiteral("UPDATE DIETS SET ") + values + QStringLiteral(" WHERE Diet_Code = 331"));
    QString said;
    // Registered before Main because the warning appears while start-up runs; the other rows show
    // no message at all.
    if (warned) answerMessage(true, &said);
    QVERIFY(modMain::Main(fixture.folder()));
    if (warned) QVERIFY2(said.startsWith(QStringLiteral(" It is not recommended")), qPrintable(said));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    const GlobalVariables& g = G();
    QCOMPARE(g.gDietCode, 331);
    // The diet's values reach the shared state as stored, without being turned into anything the
    // editor's boxes would offer.
    QCOMPARE(QStringList({g.gMeasurementSys, Numbers::singleText(g.gHeight), Numbers::singleText(g.gStartingWeight),
                          Numbers::singleText(g.gGoalWeight), QString::number(g.gCFPMethod)})
                 .join(QLatin1Char('/')),
             shared);
    QCOMPARE(shownMenu()->windowTitle(), QStringLiteral("Menu: Sample Diet"));
}

void TestStartup::looseDietInItsWindows()
{
    // The windows take such a diet as their own rules say: a negative target asks for a new goal in
    // both journals, a height of 0.01 ft (no inch) is the body journal's division by zero, and a
    // starting weight at the planner's lowest weight raises that minimum.
    loosenDiets();
    // 176 lb in the body journal, 66 lb by the goal a month on.
    Db::run(
        QStringLiteral("UPDATE DIETS SET Measurement_Sys = 'P', Height = 0.01, Starting_Weight = 66, "
                       "Goal_Weight = 66, Goal_Date = '2026-07-01' WHERE Diet_Code = 331"));
    // A body record dated before the fixed day gives the body journal a weight to work from.
    Db::run(
        QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist) "
                       "VALUES (331, '2026-05-20', 176, 35.4)"));
    // The exercise journal's plan box stands on a day with an exercise.
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, '2026-05-31')"));
    // MIN(Exercise_Cd) picks whichever exercise code exists in the shipped dictionary, so the row
    // does not depend on a given code.
    Db::run(
        QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                       "Calories_F) SELECT 331, '2026-05-31', MIN(Exercise_Cd), 30, 200 FROM EX_DICTIONARY"));
    answerMessage(true);  // the 1000-calorie warning
    QVERIFY(modMain::Main(fixture.folder()));
    // The target is negative, as the warning promised; QVERIFY2 prints the value if not.
    QVERIFY2(G().gDietCalories < 0, qPrintable(QString::number(G().gDietCalories)));
    frmMenu* menu = shownMenu();
    menu->button(QStringLiteral("cmdJournalCalories"))->click();
    menu->button(QStringLiteral("cmdJournalExercise"))->click();
    auto* meals = WindowRegistry::existing<frmMealJournal>();
    QVERIFY(meals && meals->isVisible());
    QCOMPARE(find<QLabel>(meals, QStringLiteral("lblMessage"))->text(), QStringLiteral("Please adjust your goal !"));
    auto* exercise = WindowRegistry::existing<frmExerciseJournal>();
    QVERIFY(exercise && exercise->isVisible());
    QCOMPARE(find<QLabel>(exercise, QStringLiteral("lblMessage"))->text(), QStringLiteral("Please adjust your goal !"));

    menu->button(QStringLiteral("cmdBodyMeasure"))->click();
    auto* body = WindowRegistry::existing<frmBodyMeasurements>();
    QVERIFY(body && body->isVisible());
    QCOMPARE(find<QLabel>(body, QStringLiteral("lblHeightWhole"))->text(), QStringLiteral("0"));
    click(body, QStringLiteral("cmdUpt"));
    const QStringList reports = fixture.takeErrorReports();
    // One report, from the body journal's BMI work on a height with no inch.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].startsWith(QStringLiteral("Error 11 (Division by zero) in procedure GetBMI of Form "
                                                  "frmBodyMeasurements")),
             qPrintable(reports[0]));

    menu->button(QStringLiteral("cmdWeightLossPlan"))->click();
    auto* plan = WindowRegistry::existing<frmPlanWeightLoss>();
    QVERIFY(plan && plan->isVisible());
    // The planner's minimum comes out raised, and opening it reports nothing.
    QCOMPARE(Numbers::singleText(plan->plan().minWeight()), QStringLiteral("69.3"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
}

void TestStartup::sexOfNeitherKindKeepsItsReport()
{
    // A sex neither "M" nor "F" is the recommended amounts' to report, as it always was: the diet is
    // current and the report names the sex.
    loosenDiets();
    Db::run(QStringLiteral("UPDATE DIETS SET Gender = 'X'"));
    QVERIFY(modMain::Main(fixture.folder()));
    QCOMPARE(G().gDietCode, 331);
    const QStringList reports = fixture.takeErrorReports();
    // The diet is still made current, but the single report names the sex it has no amounts for.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("No recommended amounts for the sex \"X\"")), qPrintable(reports[0]));
}

void TestStartup::newDatabaseRefusesWhatStartupCannotRead_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("taken");
    // `taken` true means the shipped table accepts the value. For example, Height takes 2 but
    // refuses 0, "abc", "1,5" and a date; dates take years 0000, 0001 and 9999 but refuse
    // "2025-02-30".
    auto row = [](const char* table, const char* column, const char* kind, const QVariant& value, bool taken) {
        QTest::addRow("%s.%s, %s", table, column, kind)
            << QString::fromLatin1(table) << QString::fromLatin1(column) << value << taken;
    };
    for (const char* column : {"Height", "Starting_Weight", "Goal_Weight", "Weight_Loss", "ActivityFactor"}) {
        row("DIETS", column, "text", QStringLiteral("abc"), false);
        row("DIETS", column, "a day", QStringLiteral("2025-01-01"), false);
        row("DIETS", column, "a number as text", QStringLiteral("1,5"), false);
        row("DIETS", column, "0", 0, false);
        row("DIETS", column, "a whole number", 2, true);
    }
    for (const char* column : {"Birthdate", "Starting_Date", "Goal_Date"}) {
        row("DIETS", column, "text", QStringLiteral("abc"), false);
        row("DIETS", column, "no such day", QStringLiteral("2025-02-30"), false);
        row("DIETS", column, "empty", QStringLiteral(""), false);
        row("DIETS", column, "a number", 20250101, false);
        row("DIETS", column, "year 0000", QStringLiteral("0000-06-15"), true);
        row("DIETS", column, "year 0001", QStringLiteral("0001-01-01"), true);
        row("DIETS", column, "year 9999", QStringLiteral("9999-12-31"), true);
    }
    row("DIETS", "Goal_Date", "Null", QVariant(), true);
    row("DIETS", "Weight_Loss", "Null", QVariant(), true);
    row("DIETS", "CFPMethod", "text", QStringLiteral("abc"), false);
    row("DIETS", "CFPMethod", "a fraction", 2.5, false);
    // The column name keeps its quotes because it is pasted straight into the UPDATE.
    row("DIETS", "\"Default\"", "text", QStringLiteral("yes"), false);
    row("BODY_MEASUREMENTS", "Weight", "text", QStringLiteral("abc"), false);
    row("BODY_MEASUREMENTS", "Weight", "Null", QVariant(), true);
    row("NUTRIENTS", "RDAF3150", "text", QStringLiteral("abc"), false);
}

void TestStartup::newDatabaseRefusesWhatStartupCannotRead()
{
    // The shipped tables refuse, whoever writes, a value of the wrong kind in what every start reads.
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, taken);
    // An UPDATE that matches no row changes nothing and checks nothing. BODY_MEASUREMENTS needs
    // one row here, or every value would look taken.
    if (table == QLatin1String("BODY_MEASUREMENTS"))
        Db::run(QStringLiteral(
            "INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (331, '2024-01-20', 70)"));
    // Limits the NUTRIENTS update to one row, the Calcium one.
    const QString where =
        table == QLatin1String("NUTRIENTS") ? QStringLiteral(" WHERE Nut_Name = 'Calcium'") : QString();
    bool refused = false;
    try {
        Db::run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ?") + where,
                {value});
    } catch (const AppError&) {
        // Any AppError from Db::run counts as the table refusing the value.
        refused = true;
    }
    QCOMPARE(refused, !taken);
}

void TestStartup::dietDateInTheYear0000_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("day");
    // A goal day is reported as an overflow as it always is, so those rows answer the warning and
    // expect one report.
    QTest::addColumn<bool>("goal");  // a goal day no plan can reach, told as one of 0001 is
    QTest::newRow("birth") << "Birthdate"
                           << "0000-06-15" << false;
    QTest::newRow("start") << "Starting_Date"
                           << "0000-06-15" << false;
    QTest::newRow("goal") << "Goal_Date"
                          << "0000-06-15" << true;
    // Days that are no damage: the diet is loaded, and its goal's overflow is told as always.
    QTest::newRow("goal in 0001") << "Goal_Date"
                                  << "0001-01-01" << true;
    QTest::newRow("goal in 9999") << "Goal_Date"
                                  << "9999-12-31" << true;
}

void TestStartup::dietDateInTheYear0000()
{
    // Another tool may write a day of the year 0000, which the tables allow: the program reaches its
    // menu and keeps the day as it is stored.
    QFETCH(QString, column);
    QFETCH(QString, day);
    QFETCH(bool, goal);
    Db::run(QStringLiteral("UPDATE DIETS SET ") + column + QStringLiteral(" = ? WHERE Diet_Code = 331"), {day});
    // Goal rows warn about the daily cut during start-up, so the warning is answered first.
    if (goal) answerMessage(true);  // the 1000-calorie warning
    QVERIFY(modMain::Main(fixture.folder()));
    QVERIFY(shownMenu());
    QCOMPARE(G().gDietCode, 331);
    // The day comes back exactly as written, so start-up neither rejected nor rewrote it.
    QCOMPARE(
        Db::scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM DIETS WHERE Diet_Code = 331")).toString(),
        day);
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), goal ? 1 : 0);
    // The one report for a goal row is the overflow; birth and start rows report nothing.
    if (goal) QVERIFY2(reports[0].startsWith(QStringLiteral("Error 6 (Overflow)")), qPrintable(reports[0]));
}

void TestStartup::bigCutWarnsAfterTheMenu()
{
    // 72 kg to 50 kg in 30 days cuts far more than 1000 kcal a day.
    Db::run(QStringLiteral("UPDATE DIETS SET Goal_Weight = 50, Goal_Date = '2026-07-01'"));
    const Started started = startAnsweringOneMessage(fixture.folder());
    // The warning came only after the menu stood.
    QVERIFY(started.ok && started.menuFirst);
    QCOMPARE(started.message,
             QStringLiteral(" It is not recommended to cut out more than 1000 calories per day from your diet. "
                            "Consider revising your goal."));
}

void TestStartup::messageLayouts_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<int>("okLeft");
    // The argument is the text followed by a comma and a mode digit. Mode 1 shows OK alone; mode 2
    // adds Cancel and moves OK to the left.
    QTest::newRow("OK only") << "Please adjust your goal!,1"
                             << "Please adjust your goal!" << false << 108;
    QTest::newRow("question") << "Are you sure that you want to delete this Diet?,2"
                              << "Are you sure that you want to delete this Diet?" << true << 44;
    // The dialog's text is the argument less its last two characters, so a comma inside the text
    // is kept. messageWithoutModeIsReportedAndLogged shows the same rule: "No suffix" is shown as
    // "No suff".
    QTest::newRow("comma inside") << "This date is already full, would you like to overwrite it ?,2"
                                  << "This date is already full, would you like to overwrite it ?" << true << 44;
}

void TestStartup::messageLayouts()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(bool, cancelShown);
    QFETCH(int, okLeft);
    // A name with an apostrophe and double quotes must appear in the title unchanged.
    G().gDietName = QStringLiteral("Ann's \"summer\" diet");
    answerNext([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Message: Ann's \"summer\" diet"));
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("lblText"))->text(), shown);
        auto* cancel = find<QPushButton>(dialog, QStringLiteral("cmdCancel"));
        QCOMPARE(cancel->isVisible(), cancelShown);
        // The expected x positions are those of the layout for each mode.
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("cmdOK"))->x(), okLeft);
        if (cancelShown) QCOMPARE(cancel->x(), 162);
        click(dialog, QStringLiteral("cmdOK"));
    });
    frmMessage::Show(message);
}

void TestStartup::messageAnswers()
{
    answerMessage(true);
    // Show returns true for OK and false for Cancel, the answer each handler gives.
    QVERIFY(frmMessage::Show(QStringLiteral("Delete?,2")));
    answerMessage(false);
    QVERIFY(!frmMessage::Show(QStringLiteral("Delete?,2")));
    // Closing the dialog any way but OK answers Cancel, whatever the previous answer was.
    answerMessage(true);
    QVERIFY(frmMessage::Show(QStringLiteral("Saved.,1")));
    // A previous OK must not leak into this answer: closing by any means other than OK answers
    // Cancel.
    answerNext([](QDialog* dialog) { dialog->close(); });
    QVERIFY(!frmMessage::Show(QStringLiteral("Delete?,2")));
    answerMessage(true);
    QVERIFY(frmMessage::Show(QStringLiteral("Saved.,1")));
    answerNext([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QVERIFY(!frmMessage::Show(QStringLiteral("Delete?,2")));
}

void TestStartup::messageStartsFreshEachTime()
{
    answerNext([](QDialog* dialog) {
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&OK"));
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("lblText"))->font().pointSize(), 10);
        click(dialog, QStringLiteral("cmdOK"));
    });
    // The second argument changes the dialog before it is shown; here it renames Cancel and sets
    // 10-point text.
    frmMessage::Show(QStringLiteral("A long piece of advice.,2"), [](frmMessage* dialog) {
        dialog->cmdCancel->setText(QStringLiteral("&OK"));
        QFont f = dialog->lblText->font();
        f.setPointSize(10);
        dialog->lblText->setFont(f);
    });
    // The next showing has "&Cancel" and 12-point text again, so nothing the callback changed
    // carries over.
    answerNext([](QDialog* dialog) {
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("lblText"))->font().pointSize(), 12);
        click(dialog, QStringLiteral("cmdCancel"));
    });
    frmMessage::Show(QStringLiteral("Next,2"));
}

void TestStartup::messageIsNotShownInsideItself()
{
    // The body journal needs a current diet, so the sample diet is made current first.
    useSampleDiet();
    auto* journal = WindowRegistry::show<frmBodyMeasurements>();
    activate(journal);
    // Text in a numeric box makes Save show "Entry must be numeric.", the message the nested calls
    // run inside.
    type(journal, QStringLiteral("txtHips"), QStringLiteral("abc"));
    // Save clicked again while its "Entry must be numeric." is open: the open message stays as it is,
    // nothing opens inside it, and the question asked meanwhile is answered Cancel.
    bool nestedAnswer = true;
    answerNext([&](QDialog* dialog) {
        auto* label = find<QLabel>(dialog, QStringLiteral("lblText"));
        QCOMPARE(label->text(), QStringLiteral("Entry must be numeric."));
        find<QPushButton>(journal, QStringLiteral("cmdUpt"))->click();
        // Set to true just before the nested Show, so reading false afterwards proves the nested
        // call answered Cancel itself.
        G().gMessageResult = true;
        nestedAnswer = frmMessage::Show(QStringLiteral("Delete?,2"), [](frmMessage* message) {
            message->cmdCancel->setText(QStringLiteral("&OK"));
        });
        QVERIFY(!G().gMessageResult);
        QVERIFY(dialog->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Entry must be numeric."));
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
        click(dialog, QStringLiteral("cmdOK"));
    });
    click(journal, QStringLiteral("cmdUpt"));
    // The nested Show returned false to its caller as well.
    QVERIFY(!nestedAnswer);
    // The next message opens as usual.
    answerMessage(true);
    QVERIFY(frmMessage::Show(QStringLiteral("Saved.,1")));
}

void TestStartup::messageWithoutModeIsReportedAndLogged()
{
    answerNext([](QDialog* dialog) {
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("lblText"))->text(), QStringLiteral("No suff"));
        // Without a mode, Cancel is shown too.
        QVERIFY(find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->isVisible());
        click(dialog, QStringLiteral("cmdOK"));
    });
    frmMessage::Show(QStringLiteral("No suffix"));
    const QString report = QStringLiteral("Error 13 (Type mismatch) in procedure Form_Load of Form frmMessage at 30");
    // The type mismatch is reported once and written to Halvora.txt in the program's folder.
    QCOMPARE(fixture.takeErrorReports(), QStringList{report});
    QFile log(fixture.folder() + QStringLiteral("/Halvora.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log holds the report's UTF-8 bytes followed by a CR LF line ending, and nothing else.
    QCOMPARE(log.readAll(), (report + QStringLiteral("\r\n")).toUtf8());
}

void TestStartup::menuOpensOnDietsAndTables()
{
    G().gDietName = QStringLiteral("Sample Diet");
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    QCOMPARE(menu->windowTitle(), QStringLiteral("Menu: Sample Diet"));
    // On opening, Diets is the one lit group.
    QCOMPARE(textColour(menu->label(QStringLiteral("lblDiets"))), frmMenu::kHighlighted);
    for (const char* name : {"lblJournals", "lblGraphs", "lblAdmin", "lblTools", "lblCalculators", "lblPlanner"})
        QCOMPARE(textColour(menu->label(QString::fromLatin1(name))), frmMenu::kNormal);
    for (const char* name : {"lblFoods", "lblExercise", "lblBody", "lblDiary"})
        QVERIFY(!menu->label(QString::fromLatin1(name))->isVisible());
    QVERIFY(menu->cmdExit->isVisible());
    QVERIFY(menu->lblDescription->text().isEmpty());
    QCOMPARE(menu->button(QStringLiteral("cmdHelp"))->text(), QStringLiteral("&Help"));
}

void TestStartup::hoverPaths_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("group");      // the highlighted group label
    QTest::addColumn<QString>("subGroup");   // the highlighted, shown sub-group label, or "" when hidden
    QTest::addColumn<QStringList>("shown");  // every button shown, Exit aside
    // Each expected list names every visible button except Exit. Diets' buttons go with every
    // group except Graphs and Planner, and the tables' buttons with every group except Tools and
    // Planner.
    const QStringList diets = {"cmdChooseDiet", "cmdAddEditDiet", "cmdHelp"};
    const QStringList tables = {"cmdAddEditFoods", "cmdFoodGroups", "cmdAddEditExercise", "cmdExerciseGroups"};
    const QStringList foodGraphs = {"cmdFoodGraphs", "cmdFoodGraphs2", "cmdFoodGraphA", "cmdRDAs"};
    QTest::newRow("after loading") << QStringList{} << "lblDiets"
                                   << "" << diets + tables;
    QTest::newRow("tools") << QStringList{"lblTools"} << "lblTools"
                           << "" << diets + QStringList{"cmdRecipes", "cmdGenerator", "cmdLinks", "cmdConversions"};
    QTest::newRow("graphs") << QStringList{"lblGraphs"} << "lblGraphs"
                            << "lblFoods" << foodGraphs + tables;
    QTest::newRow("graphs, body") << QStringList{"lblGraphs", "lblBody"} << "lblGraphs"
                                  << "lblBody" << QStringList{"cmdWeightLossGraph"} + tables;
    // Hovering Graphs again after Body puts the Foods sub-group back, with its four buttons.
    QTest::newRow("graphs again brings foods back") << QStringList{"lblGraphs", "lblBody", "lblGraphs"} << "lblGraphs"
                                                    << "lblFoods" << foodGraphs + tables;
    // Hovering Exercise after Planner keeps Planner lit and the sub-group labels shown. The
    // exercise graphs then join the planner's two buttons, and no table buttons are shown.
    QTest::newRow("graphs, planner, exercise")
        << QStringList{"lblGraphs", "lblPlanner", "lblExercise"} << "lblPlanner"
        << "lblExercise"
        << QStringList{"cmdExerciseGraph", "cmdExerciseGraph2", "cmdPlannerCalories", "cmdPlannerExercise"};
    QTest::newRow("journals hide the sub-groups")
        << QStringList{"lblGraphs", "lblJournals"} << "lblJournals"
        << "" << QStringList{"cmdJournalCalories", "cmdJournalNotes", "cmdJournalExercise", "cmdBodyMeasure"} + tables;
}

void TestStartup::hoverPaths()
{
    QFETCH(QStringList, path);
    QFETCH(QString, group);
    QFETCH(QString, subGroup);
    QFETCH(QStringList, shown);
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    // Hovers in the row's order, since each hover builds on what the one before left shown.
    for (const QString& label : path) hover(menu, label);
    for (const char* name :
         {"lblDiets", "lblJournals", "lblGraphs", "lblAdmin", "lblTools", "lblCalculators", "lblPlanner"})
        QCOMPARE(textColour(menu->label(QString::fromLatin1(name))),
                 QString::fromLatin1(name) == group ? frmMenu::kHighlighted : frmMenu::kNormal);
    for (const char* name : {"lblFoods", "lblExercise", "lblBody", "lblDiary"}) {
        QLabel* label = menu->label(QString::fromLatin1(name));
        // The four sub-group labels are shown or hidden together, never just some of them.
        QCOMPARE(label->isVisible(), !subGroup.isEmpty());
        if (!subGroup.isEmpty())
            QCOMPARE(textColour(label),
                     QString::fromLatin1(name) == subGroup ? frmMenu::kHighlighted : frmMenu::kNormal);
    }
    QStringList visible;
    for (QPushButton* b : menu->findChildren<QPushButton*>())
        if (b->isVisible() && b != menu->cmdExit) visible << b->objectName();
    // findChildren returns buttons in no order the row relies on, so both lists are sorted before
    // the comparison.
    visible.sort();
    shown.sort();
    QCOMPARE(visible, shown);
}

void TestStartup::descriptionLine()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    hover(menu, QStringLiteral("cmdAddEditFoods"));
    QCOMPARE(menu->lblDescription->text(),
             QStringLiteral("Look up nutrient amounts and group servings of foods; use as a food dictionary."));
    hover(menu, QStringLiteral("cmdExit"));
    QVERIFY(!menu->lblDescription->text().isEmpty());
    // Hovering Calculators first shows Body Fat, so the next hover reaches a visible button.
    hover(menu, QStringLiteral("lblCalculators"));
    hover(menu, QStringLiteral("cmdBodyFat"));
    QCOMPARE(menu->lblDescription->text(), QStringLiteral("Calculate your body fat. "));
    hover(menu, QStringLiteral("lblDiets"));
    QVERIFY(!menu->lblDescription->text().isEmpty());
    // Hovering the picture empties the line; hovering a group or Exit fills it.
    hover(menu, QStringLiteral("Picture1"));
    QVERIFY(menu->lblDescription->text().isEmpty());
    hover(menu, QStringLiteral("lblJournals"));
    hover(menu, QStringLiteral("cmdBodyMeasure"));
    // The body journal's description is cut with an ellipsis character, U+2026.
    QVERIFY(menu->lblDescription->text().endsWith(QStringLiteral("body fat\u2026")));
}

void TestStartup::exitReleasesTheConnection()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    click(menu, QStringLiteral("cmdExit"));
    // Exit releases the database connection as well as hiding the menu.
    QVERIFY(!Db::isOpen());
    QVERIFY(!shownMenu());
}

void TestStartup::closingByTheFrameActsAsExit()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    // Closing the window itself has the same end as Exit.
    menu->close();
    QVERIFY(!Db::isOpen());
    QVERIFY(!shownMenu());
}

void TestStartup::helpOpensTheHelpFile()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    click(menu, QStringLiteral("cmdHelp"));
    // The URL is recorded instead of opened. It must be the help file in the program's folder, and
    // no other URL.
    QCOMPARE(Modal::takeOpenedUrls(), QStringList{fixture.folder() + QStringLiteral("/HelpFile.html")});
}

void TestStartup::keyboardReachesTheMealJournal()
{
    QVERIFY(modMain::Main(fixture.folder()));
    frmMenu* menu = shownMenu();
    // Tab moves focus only within the active window, so the test waits until the menu is active.
    QVERIFY(QTest::qWaitForWindowActive(menu));
    QWidget* journals = findWidget(menu, QStringLiteral("lblJournals"));
    auto* mealJournal = find<QPushButton>(menu, QStringLiteral("cmdJournalCalories"));
    QVERIFY(!mealJournal->isVisible());
    // Tab walks the categories; reaching one shows its panel, and the next Tab enters it.
    for (int i = 0; i < 20 && QApplication::focusWidget() != journals; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : menu, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), journals);
    // Reaching Journals by keyboard shows its panel as a hover would, so the meal journal button
    // is now visible.
    QVERIFY(mealJournal->isVisible());
    QTest::keyClick(journals, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mealJournal);
    // Return on the focused button opens the meal journal.
    QTest::keyClick(mealJournal, Qt::Key_Return);
    QVERIFY(WindowRegistry::existing<frmMealJournal>());
}

void TestStartup::graphGuardCountsTheCurrentDietsDays()
{
    const QString insert = QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)");
    G().gDietCode = 331;
    // Diet 331 has no meal-journal day yet.
    QVERIFY(!EnoughRecords(DatedTable::MealJournal, QStringLiteral("frmFoodsGraph1")));
    Db::run(insert, {331, QStringLiteral("2026-05-01")});
    for (int day = 1; day <= 5; ++day) Db::run(insert, {332, QStringLiteral("2026-05-0%1").arg(day)});
    // Diet 331 has one day and diet 332 has five, and it is still not enough. Only the current
    // diet's days count.
    QVERIFY(!EnoughRecords(DatedTable::MealJournal, QStringLiteral("frmFoodsGraph1")));
    Db::run(insert, {331, QStringLiteral("2026-05-02")});
    // A second day of diet 331 makes two, the least a graph needs.
    QVERIFY(EnoughRecords(DatedTable::MealJournal, QStringLiteral("frmFoodsGraph1")));
    QVERIFY(!EnoughRecords(DatedTable::Diary, QStringLiteral("frmDiaryGraph")));
    G().gDietCode = 0;
    // With no current diet, the guard answers false even though diet 331 has two days.
    QVERIFY(!EnoughRecords(DatedTable::MealJournal, QStringLiteral("frmFoodsGraph1")));
}

void TestStartup::findListsByNamePrefix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // Names are listed by name without regard to case: apricot sits between Apple and Banana, not
    // in the order they were inserted.
    QTest::newRow("nothing typed") << "" << QStringList{"Apple pie", "apricot jam", "Banana bread", "Mom's stew"};
    QTest::newRow("case ignored") << "ap" << QStringList{"Apple pie", "apricot jam"};
    QTest::newRow("no match") << "x" << QStringList{};
    QTest::newRow("apostrophe") << "Mom's" << QStringList{"Mom's stew"};
    // What is typed keeps its LIKE meaning: "%" matches any name.
    QTest::newRow("percent lists all") << "%" << QStringList{"Apple pie", "apricot jam", "Banana bread", "Mom's stew"};
    // "_" matches any one character, so "_pp" is a prefix of "Apple pie" but not of "apricot jam".
    QTest::newRow("underscore is one character") << "_pp" << QStringList{"Apple pie"};
}

void TestStartup::findListsByNamePrefix()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    for (const char* name : {"Banana bread", "apricot jam", "Mom's stew", "Apple pie"})
        Db::run(QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeName, FoodGroup) VALUES (?, 'Other')"),
                {QString::fromUtf8(name)});
    G().gDietName = QStringLiteral("Sample Diet");
    answerNext([&](QDialog* dialog) {
        // The title ends with the current diet's name.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find a recipe: Sample Diet"));
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("Recipe Name"));
        // For the "Recipes" caller, the recipe picture is shown and the diet picture hidden.
        QVERIFY(find<QLabel>(dialog, QStringLiteral("imgRecipe"))->isVisible());
        QVERIFY(!find<QLabel>(dialog, QStringLiteral("imgDiet"))->isVisible());
        type(dialog, QStringLiteral("txtRecipeName"), typed);
        auto* list = find<QListWidget>(dialog, QStringLiteral("lstRecipes"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        QCOMPARE(names, listed);
        click(dialog, QStringLiteral("cmdCancel"));
    });
    // Cancel answers 0: nothing chosen.
    QCOMPARE(frmFindRecipe::FindCode(QStringLiteral("Recipes")), 0);
}

void TestStartup::findChooseAndExit_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("noChoice");
    QTest::newRow("recipes") << "Recipes"
                             << "Please choose a recipe from list.";
    QTest::newRow("set meals") << "SetMeals"
                               << "Please choose a meal from list.";
    // The data expects set workouts to share the meal sentence.
    QTest::newRow("set workouts") << "SetExercises"
                                  << "Please choose a meal from list.";
    QTest::newRow("diets") << "EditDiets"
                           << "Please choose a diet from list.";
}

void TestStartup::findChooseAndExit()
{
    QFETCH(QString, caller);
    QFETCH(QString, noChoice);
    // Each table a caller may search gets a row with code or ID 12 named "Alpha". Whatever the
    // caller, choosing the only match returns 12.
    Db::run(
        QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (12, 'Alpha', 'Other')"));
    Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (ID, MealName, DietCode) VALUES (12, 'Alpha', 331)"));
    Db::run(QStringLiteral("INSERT INTO SET_EX_PARENT (ID, ExName, DietCode) VALUES (12, 'Alpha', 331)"));
    addDiet(12, QStringLiteral("Alpha"), 0);

    // Choose with nothing selected: the caller's message, and the dialog stays with its text.
    QString message;
    answerNext([&](QDialog* dialog) {
        type(dialog, QStringLiteral("txtRecipeName"), QStringLiteral("Al"));
        // Registered inside the handler because the no-choice message opens while the find dialog
        // is still up.
        answerMessage(true, &message);
        click(dialog, QStringLiteral("cmdChoose"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtRecipeName"))->text(), QStringLiteral("Al"));
        auto* list = find<QListWidget>(dialog, QStringLiteral("lstRecipes"));
        // "Al" leaves just the one "Alpha" row listed, whichever table the caller searches.
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
        click(dialog, QStringLiteral("cmdChoose"));
    });
    QCOMPARE(frmFindRecipe::FindCode(caller), 12);
    QCOMPARE(message, noChoice);

    // Exit, and closing by the frame after a selection, both answer nothing chosen; each showing
    // starts with an empty text and the whole list.
    answerNext([](QDialog* dialog) {
        QVERIFY(find<QLineEdit>(dialog, QStringLiteral("txtRecipeName"))->text().isEmpty());
        click(dialog, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(frmFindRecipe::FindCode(caller), 0);
    answerNext([](QDialog* dialog) {
        find<QListWidget>(dialog, QStringLiteral("lstRecipes"))->setCurrentRow(0);
        // A selection followed by closing the window still answers 0.
        dialog->close();
    });
    QCOMPARE(frmFindRecipe::FindCode(caller), 0);
}

// QTEST_MAIN builds the application object the windows need and runs every private slot of
// TestStartup, each _data row in turn.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
