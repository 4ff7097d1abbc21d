/*
 * Gives each test its own temporary folder and database, sends error reports into a list and modal
 * dialogs to queued handlers, and drives controls by name, stopping the whole run with qFatal when
 * a control or dialog is not the one expected. Every Fixture init variant calls begin() before it
 * touches databasePath(), and cleanup() then collects all that was left over and fails the test on
 * any of it. The answer helpers sit on answerNext: each queues one handler that checks which
 * dialog came and presses its button. answeredAsPlainUser and asPlainUser work as a pair across
 * two runs of this program: the outer run passes the given text and the path of an answer file
 * through the environment, and the inner run writes the body's result there for the outer run to
 * read.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "app/AppHooks.h"
#include "app/GlobalVariables.h"
#include "diets/DietLogic.h"
#include "diets/DietStore.h"
#include "pictures/PictureDecoder.h"
#include "platform/AppError.h"
#include "platform/AppFont.h"
#include "platform/Clock.h"
#include "platform/DataSeed.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"

namespace TestSupport {

namespace {
// A function-local static, built on first use; the sink installed in begin(), cleanup() and
// takeErrorReports() all share this one list.
QStringList& reports()
{
    static QStringList list;
    return list;
}
}  // namespace

// Tests run from their own folders: the picture slot starts the decoder the build made.
static void useBuiltDecoder()
{
    // Passed through reachable() so that, inside a plain-user run, the copy of the decoder beside
    // the program is used instead of the build's path.
    PictureDecoder::setProgram(TestPictures::reachable(QStringLiteral(HALVORA_BUILT_DECODER)));
}
// Runs when the program loads, so the decoder is already set for code that runs before any
// Fixture's begin().
Q_CONSTRUCTOR_FUNCTION(useBuiltDecoder)

namespace {
// The handler that was in place before dropPlatformNotes (the test log's), to which every other
// message is passed on; when it is null, messages go straight to stderr.
QtMessageHandler testLog = nullptr;

// The offscreen platform warns, on every window it shows, that it cannot pass on size hints or raise a
// window. Nothing is wrong, and in a parallel run's output the lines bury the message of a failing check.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only warnings that begin with this prefix are dropped; every other message passes through
    // unchanged.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (testLog)
        testLog(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Once the test log has taken the messages (the first test's set-up), the notes are kept out of it.
void quietPlatformNotes()
{
    // Without this guard a second install would return dropPlatformNotes itself into testLog, and
    // the handler would then call itself without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    testLog = qInstallMessageHandler(dropPlatformNotes);
}
}  // namespace

// Every test lays its windows out in the face the program uses.
Fixture::Fixture() { AppFont::install(); }
Fixture::~Fixture() = default;

// Runs in this order: quiet the notes, make a fresh folder, point error reports at it, put the
// modal seam in test mode and empty it, install the report sink, reset hooks, shared state and
// clock, then set up the decoder.
void Fixture::begin()
{
    quietPlatformNotes();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    ErrorReport::setProgramFolder(m_dir->path());
    Modal::setTestMode(true);
    // Called for the emptying they do, with the results dropped, so that nothing an earlier test
    // left behind counts against this one.
    Modal::takeFailures();
    Modal::takeOpenedUrls();
    reports().clear();
    ErrorReport::setSink([](const QString& text) { reports() << text; });
    ShellHooks::install();
    AppHooks::resetSharedState();
    Clock::reset();
    // Each test draws its pictures afresh, with the built decoder held to three seconds of processor
    // time (a plain picture at the size cap takes the instrumented decoder over half a second, more on a
    // busy machine) and a clock limit far beyond it, so that a busy machine never turns a processor-time
    // kill into a clock-time one.
    PictureDecoder::forget();
    useBuiltDecoder();
    PictureDecoder::setLimits(3, 30000);
    PictureDecoder::setRetryPause(10000);
}

void Fixture::initShipped()
{
    begin();
    // The source goes through reachable() so that a plain-user run copies from its own copy. The
    // mode is set next so the copy can be written by its owner whatever mode the built file has.
    QVERIFY(QFile::copy(TestPictures::reachable(QStringLiteral(HALVORA_BUILT_DB)), databasePath()));
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(Db::open(databasePath()));
}

void Fixture::initShipped(const QString& encoding)
{
    begin();
    {
        // A named connection of its own, apart from the shared one. The inner scope destroys db
        // and query before removeDatabase(), which needs every object using the connection to be
        // gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The encoding is the file's for good once its first table is made.
        QVERIFY(query.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding)));
        // SQLite attaches only files of one encoding: the rows come from the text the shipped file is
        // built from.
        DataSeed::createSchema(db, QStringLiteral(HALVORA_DATA_DIR));
        DataSeed::loadAllRows(db, QStringLiteral(HALVORA_DATA_DIR));
        // Read back only after the tables and rows exist, so the comparison sees the encoding the
        // file was really built with, in the spelling SQLite reports.
        QVERIFY(query.exec(QStringLiteral("PRAGMA encoding")) && query.next());
        QCOMPARE(query.value(0).toString(), encoding);
        // Releases the statement before the connection closes.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QVERIFY(Db::open(databasePath()));
}

void Fixture::initEmpty()
{
    begin();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(databasePath());
        QVERIFY(db.open());
        // Schema only: without loadAllRows every table stays empty.
        DataSeed::createSchema(db, QStringLiteral(HALVORA_DATA_DIR));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QVERIFY(Db::open(databasePath()));
}

// Everything is taken and cleared before the first check, because a failing QVERIFY2 returns at
// once and would otherwise leave handlers or reports for the next test.
void Fixture::cleanup()
{
    WindowRegistry::closeAll();
    Db::release();
    Clock::reset();
    const QStringList failures = Modal::takeFailures();
    // Counts queued answers that no dialog used; clearHandlers() then drops them so the next test
    // starts with none.
    const int unused = Modal::pendingHandlers();
    Modal::clearHandlers();
    const QStringList left = reports();
    reports().clear();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY2(unused == 0, qPrintable(QStringLiteral("%1 queued modal answers were not used").arg(unused)));
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("unexpected error reports:\n") + left.join(QLatin1Char('\n'))));
}

// Empty before begin() has made the folder, so databasePath() would then be "/ABREV.db".
QString Fixture::folder() const { return m_dir ? m_dir->path() : QString(); }
QString Fixture::databasePath() const { return folder() + QStringLiteral("/ABREV.db"); }

QStringList Fixture::takeErrorReports()
{
    QStringList out;
    // The swap hands the reports out and leaves the shared list empty in one step, so reports
    // taken here no longer fail cleanup().
    out.swap(reports());
    return out;
}

void answerNext(std::function<void(QDialog*)> handler) { Modal::pushHandler(std::move(handler)); }

// Like every answer helper, the handler checks the dialog first and stops the whole run with
// qFatal on a mismatch, rather than letting later queued answers go to the wrong dialogs.
void answerMessage(bool ok, QString* text)
{
    answerNext([ok, text](QDialog* dialog) {
        if (dialog->objectName() != QLatin1String("frmMessage"))
            qFatal("expected the message dialog, got %s", qPrintable(dialog->objectName()));
        // The label's text is read before the click, while the dialog is still open.
        if (text) *text = find<QLabel>(dialog, QStringLiteral("lblText"))->text();
        click(dialog, ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
    });
}

// `said` is held by reference, so the list must outlive the moment the dialog uses this handler.
void answerMessageInto(QStringList& said)
{
    answerNext([&said](QDialog* dialog) {
        if (dialog->objectName() != QLatin1String("frmMessage"))
            qFatal("expected the message dialog, got %s", qPrintable(dialog->objectName()));
        said << find<QLabel>(dialog, QStringLiteral("lblText"))->text();
        click(dialog, QStringLiteral("cmdOK"));
    });
}

void answerMessageAfter(std::function<void()> meanwhile, QString* text)
{
    answerNext([meanwhile = std::move(meanwhile), text](QDialog* dialog) {
        if (dialog->objectName() != QLatin1String("frmMessage"))
            qFatal("expected the message dialog, got %s", qPrintable(dialog->objectName()));
        if (text) *text = find<QLabel>(dialog, QStringLiteral("lblText"))->text();
        meanwhile();
        // Delivers whatever `meanwhile` posted while the dialog is still open, as the dialog's own
        // loop would.
        QCoreApplication::processEvents();
        click(dialog, QStringLiteral("cmdOK"));
    });
}

void answerMessageBox(QString* text)
{
    answerNext([text](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) qFatal("expected a message box, got %s", qPrintable(dialog->objectName()));
        if (text) *text = box->text();
        // Looks up a button whose object name is "OK"; find() stops the run when the box has none.
        click(dialog, QStringLiteral("OK"));
    });
}

QWidget* findWidget(QWidget* window, const QString& name)
{
    if (!window) qFatal("no window to look for %s in", qPrintable(name));
    if (window->objectName() == name) return window;
    // Searches every descendant; when two controls share a name, the first one found is returned.
    QWidget* widget = window->findChild<QWidget*>(name);
    if (!widget) qFatal("control %s not found in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

void click(QWidget* window, const QString& name)
{
    auto* button = find<QAbstractButton>(window, name);
    // A hidden or disabled button would not be pressed by the mouse click, and the test would go
    // on as if it had been.
    if (!button->isVisible() || !button->isEnabled())
        qFatal("button %s of %s is %s", qPrintable(name), qPrintable(window->objectName()),
               button->isVisible() ? "disabled" : "hidden");
    QTest::mouseClick(button, Qt::LeftButton);
}

void pressAccessKey(Qt::Key letter)
{
    QWidget* focused = QApplication::focusWidget();
    // For letters a Qt::Key value is the upper-case ASCII code; Qt::Key_S, 0x53, prints as 'S'.
    if (!focused) qFatal("no control has the focus for Alt+%c", char(letter));
    QTest::keyClick(focused, letter, Qt::AltModifier);
    // Polls until every queued answer has been used, or fails once the macro's timeout runs out.
    QTRY_COMPARE(Modal::pendingHandlers(), 0);
}

void storeDiet(qint32 code, const QString& name)
{
    // Only the code and name vary; every diet stored here gets the same fixed height, dates and
    // weights.
    Db::run(QStringLiteral("INSERT INTO DIETS (Diet_Code, Diet_Name, Height, Birthdate, Starting_Weight, Goal_Weight, "
                           "Starting_Date) VALUES (?, ?, 170, '1980-01-01', 80, 70, '2020-01-01')"),
            {code, name});
}

void useSampleDiet(bool noReminders, std::optional<qint16> calories)
{
    // Empty when the sample diet's code has no row in the open database, as in an initEmpty()
    // file.
    const auto row = DietStore::currentDietRow(DietLogic::kSampleDietCode);
    QVERIFY2(row, "the sample diet is in the shipped database only");
    DietStore::MakeCurrent how;
    how.reminderSwitches = false;
    how.calories = calories ? DietStore::MakeCurrent::Calories::Given : DietStore::MakeCurrent::Calories::Keep;
    // 0 when no calories were given, which goes together with Keep.
    how.givenCalories = calories.value_or(0);
    how.announce = false;
    // Columns are read from the row by name; `row` is held by reference and is used only during
    // this call.
    DietStore::makeDietCurrent([&row](const QString& column) { return row->value(column); }, how);
    if (noReminders) {
        // Set after makeDietCurrent(), so any value it wrote to these switches is replaced.
        G().gNoExerciseMsg = true;
        G().gNoFoodMsg = true;
    }
}

void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("window %s did not become active", qPrintable(window->objectName()));
}

void type(QWidget* window, const QString& name, const QString& text)
{
    auto* edit = find<QLineEdit>(window, name);
    if (!edit->isEnabled()) qFatal("text box %s of %s is disabled", qPrintable(name), qPrintable(window->objectName()));
    edit->setFocus();
    edit->selectAll();
    // An empty text is typed as Delete over the selection; keyClicks of an empty string would
    // leave the selected text in place.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

QMenu* openOwnMenu(QWidget* control)
{
    const QPoint centre = control->rect().center();
    // A keyboard-reason event at the centre, as the menu key sends. sendEvent() returns only after
    // the handler has run, so a menu shown with popup() is the active popup here, while one run
    // with exec() would block.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, control->mapToGlobal(centre));
    QApplication::sendEvent(control, &menuKey);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) qFatal("%s opened no menu", qPrintable(control->objectName()));
    return menu;
}

QAction* menuEntry(QMenu* menu, const QString& caption)
{
    // The first action whose text begins with `caption` wins.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(caption)) return action;
    // qFatal does not return, so no value follows.
    qFatal("no %s in the menu", qPrintable(caption));
}

void hover(QWidget* window, const QString& name)
{
    QWidget* widget = findWidget(window, name);
    // The point (2, 2) lies just inside the control's top-left corner.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// The mode is read in the initialiser list, before the body changes it, so undo() can put back
// exactly what was there.
UnwritableFile::UnwritableFile(QString path) : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
{
    // chattr +i is tried first; when it fails, every write bit is cleared from the saved mode
    // instead.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0)
        m_how = How::Immutable;
    else if (QFile::setPermissions(m_path, m_permissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                             QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        m_how = How::Permissions;
    // The superuser writes a file whatever its permissions say.
    QFile probe(m_path);
    // Opening for append writes nothing. When the open still succeeds, the file is not unwritable
    // for this user, so the change is undone and made() turns false.
    if (made() && probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        probe.close();
        undo();
    }
}

UnwritableFile::~UnwritableFile() { undo(); }

void UnwritableFile::undo()
{
    // Safe to reach again from the destructor: after one undo m_how is Not and nothing more
    // happens.
    if (m_how == How::Immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    if (m_how == How::Permissions) QFile::setPermissions(m_path, m_permissions);
    m_how = How::Not;
}

namespace {
// What the body of a person's run is given, and the file its answer goes to.
const char* const kGiven = "HALVORA_PLAIN_USER_GIVEN";
const char* const kAnswer = "HALVORA_PLAIN_USER_ANSWER";
}  // namespace

bool answeredAsPlainUser(const std::function<QString(const QString&)>& body)
{
    const QString answerPath = qEnvironmentVariable(kAnswer);
    // With no answer path this is not a plain-user run, and the test function goes on as usual.
    if (answerPath.isEmpty()) return false;
    const QByteArray text = body(qEnvironmentVariable(kGiven)).toUtf8();
    QFile answer(answerPath);
    // Each byte must be written and flushed. A failure is recorded with qFail, which makes the
    // inner run end with a failure that the outer run reports, yet true is still returned so the
    // test function stops.
    if (!answer.open(QIODevice::WriteOnly) || answer.write(text) != text.size() || !answer.flush())
        QTest::qFail(
            qPrintable(QStringLiteral("the answer cannot be written to %1: %2").arg(answerPath, answer.errorString())),
            __FILE__, __LINE__);
    return true;
}

QString asPlainUser(const QString& given, QString* why)
{
    // "name", or "name:row" when the function has a data row: the form run() takes.
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const QString selected = row.isEmpty() ? function : function + QLatin1Char(':') + row;
    // The inner run gets copies of the built database and decoder, which reachable() maps to
    // inside it.
    TestPictures::PlainUserRun run({QStringLiteral(HALVORA_BUILT_DB), QStringLiteral(HALVORA_BUILT_DECODER)});
    QString failure;
    QString text;
    if (run.prepare()) {
        // The answer goes in the person's home, a folder that person can write.
        const QString answerPath = QDir(run.home()).filePath(QStringLiteral("answer"));
        QProcessEnvironment added;
        added.insert(QString::fromLatin1(kGiven), given);
        added.insert(QString::fromLatin1(kAnswer), answerPath);
        // Made before the run but opened only after it, once the inner run may have written the
        // file.
        QFile answer(answerPath);
        if (!run.run({selected}, added))
            failure = run.failure();
        else if (!answer.open(QIODevice::ReadOnly))
            failure =
                QStringLiteral("the run passed but left no answer in %1: %2").arg(answerPath, answer.errorString());
        else
            text = QString::fromUtf8(answer.readAll());
    } else {
        failure = run.failure();
    }
    // On failure the answer is a null QString, and `why` is set only when it was given.
    if (failure.isEmpty()) return text;
    if (why) *why = QStringLiteral("%1 as the person: %2").arg(selected, failure);
    return QString();
}

void clickGridRow(QTableView* grid, int row, int column)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

void answerFileDialog(const QString& path, QStringList* filters)
{
    answerNext([path, filters](QDialog* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        if (!chooser) qFatal("expected the file chooser, got %s", qPrintable(dialog->objectName()));
        if (filters) *filters = chooser->nameFilters();
        if (path.isEmpty()) {
            // An empty path cancels the chooser.
            chooser->reject();
            return;
        }
        chooser->selectFile(path);
        QMetaObject::invokeMethod(chooser, "accept");
    });
}

void typeInFileDialog(const QString& name, QStringList* chooserSaid)
{
    answerNext([name, chooserSaid](QDialog* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        if (!chooser) qFatal("expected the file chooser, got %s", qPrintable(dialog->objectName()));
        auto* box = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!box) qFatal("the file chooser shows no file name box");
        // The window a chooser shown before gave the keys back to takes them once that has arrived;
        // then the chooser takes them, as it does for a person.
        QCoreApplication::processEvents();
        activate(chooser);
        box->setFocus();
        QTest::keyClicks(box, name);
        // A box of the chooser's own runs its loop inside the Return: it is read and closed from there.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, chooser, [chooser, chooserSaid] {
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                auto* said = qobject_cast<QMessageBox*>(shown);
                if (!said || !said->isVisible() || said->parentWidget() != chooser) continue;
                *chooserSaid << said->text();
                said->reject();
            }
        });
        watch.start(20);
        QTest::keyClick(box, Qt::Key_Return);
        // Stopped once Return has come back, so it cannot fire in code that runs after this
        // handler.
        watch.stop();
        // Still visible after Return means the typed name was not taken.
        if (chooser->isVisible()) {
            *chooserSaid << QStringLiteral("left open");
            chooser->reject();
        }
    });
}

// Both %1 are filled by the one arg(): "DIETS" gives "ALTER TABLE DIETS RENAME TO DIETS_GONE".
void breakTable(const QString& table) { Db::run(QStringLiteral("ALTER TABLE %1 RENAME TO %1_GONE").arg(table)); }
void mendTable(const QString& table) { Db::run(QStringLiteral("ALTER TABLE %1_GONE RENAME TO %1").arg(table)); }
void loosenTable(const QString& table)
{
    // CREATE TABLE … AS SELECT copies column names and rows but no keys, defaults or constraints;
    // the original's indexes go with the DROP.
    Db::run(QStringLiteral("CREATE TABLE %1_LOOSE AS SELECT * FROM %1").arg(table));
    Db::run(QStringLiteral("DROP TABLE %1").arg(table));
    Db::run(QStringLiteral("ALTER TABLE %1_LOOSE RENAME TO %1").arg(table));
}

void remakeWithoutRowid(const QStringList& tables)
{
    // The path is read while the connection is still open, before release() drops it.
    const QString path = Db::connection().databaseName();
    QStringList statements;
    for (const QString& table : tables) {
        QString made =
            Db::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                .toString();
        made.remove(
            QRegularExpression(QStringLiteral("\\bAUTOINCREMENT\\b"), QRegularExpression::CaseInsensitiveOption));
        // "CREATE TABLE DIETS (…)" becomes "CREATE TABLE DIETS_ROWLESS (…)". Only a name of word
        // characters right after the keywords is matched.
        made.replace(QRegularExpression(QStringLiteral("^CREATE TABLE \\w+")),
                     QStringLiteral("CREATE TABLE %1_ROWLESS").arg(table));
        statements << made + QStringLiteral(" WITHOUT ROWID")
                   << QStringLiteral("INSERT INTO %1_ROWLESS SELECT * FROM %1").arg(table)
                   << QStringLiteral("DROP TABLE %1").arg(table)
                   << QStringLiteral("ALTER TABLE %1_ROWLESS RENAME TO %1").arg(table);
        // Index statements are saved before the drop, which removes them with the table, and run
        // again after the rename. "sql IS NOT NULL" leaves out the indexes SQLite makes for
        // itself.
        QSqlQuery indexes = Db::run(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
            {table});
        while (Db::next(indexes)) statements << indexes.value(0).toString();
    }
    // The shared connection is released so that changeFile()'s own connection works on the file
    // alone; the file is opened again afterwards.
    Db::release();
    changeFile(path, statements);
    if (!Db::open(path)) qFatal("cannot open %s again", qPrintable(path));
}

void changeFile(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another tool"));
        db.setDatabaseName(path);
        if (!db.open()) qFatal("cannot open %s", qPrintable(path));
        // Statements run in order; the first one to fail stops the run with the statement and
        // SQLite's error.
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("another tool"));
}

QString lackingSentence(const QString& path, const QString& table)
{
    return QStringLiteral(
               "The database file %1 lacks the table %2, which this window needs; the rest of your records are "
               "at hand in the other windows.")
        .arg(QDir::toNativeSeparators(path), table);
}

QString writtenText(int length, const QString& lineEnd)
{
    QString text;
    text.reserve(length + 100);
    for (int line = 1; text.size() < length; ++line)
        text += QStringLiteral("Day %1: a walk,").arg(line) + QChar(QChar::Nbsp) + QStringLiteral("soup and bread") +
                lineEnd;
    text.truncate(length);
    return text;
}

int longestBlock(const QPlainTextEdit* box)
{
    int longest = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        longest = qMax(longest, block.length());
    return longest;
}

void pasteLongLineAndSave(QPlainTextEdit* box, int place, const QString& line,
                          const std::function<QByteArray()>& storedBytes, const QByteArray& before,
                          const QByteArray& after)
{
    const auto paste = [&] {
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(place);
        box->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(line);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const int longest = longestBlock(box);
        // The + 2 allows for the break mark and the line end that longestBlock() counts. A failing
        // QVERIFY2 here returns only from the lambda, so the caller checks currentTestFailed()
        // after each step.
        QVERIFY2(longest <= LongText::kBox + 2, qPrintable(QStringLiteral("a line of %1 laid out").arg(longest)));
    };
    const auto saved = [&](const QByteArray& wanted) {
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        // Polled, since the stored bytes may change only after the save has finished.
        QTRY_VERIFY2(storedBytes() == wanted,
                     qPrintable(QStringLiteral("%1 bytes stored of %2").arg(storedBytes().size()).arg(wanted.size())));
    };
    paste();
    if (QTest::currentTestFailed()) return;
    // Undoing the paste means the first save must store the box's bytes as they were before.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    saved(before);
    if (QTest::currentTestFailed()) return;
    paste();
    if (QTest::currentTestFailed()) return;
    saved(after);
}

}  // namespace TestSupport
