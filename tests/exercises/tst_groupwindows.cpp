// The windows that list the food and exercise groups, over what another tool may leave in the group
// tables: a large picture in every group, and names of a million characters. Listing the groups reads
// no picture (a group's picture is read when the group is shown), no control is given more of a name
// than it can show, and a name the person did not change is stored whole. Work is counted, not timed.

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <tuple>

#include "TestPictures.h"
#include "TestSupport.h"
#include "editing/GroupEditor.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmExerciseGroup.h"
#include "exercises/frmFindExercise.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "foodsearch/frmFindFoods.h"
#include "pictures/PictureDecoder.h"
#include "pictures/PictureSlot.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "platform/WorkCount.h"
#include "recipes/frmRecipes.h"

using namespace TestSupport;
using Opening = std::function<QWidget*()>;
Q_DECLARE_METATYPE(Opening)

namespace {
// A picture far larger than anything else an opening reads; every group's bytes its own.
constexpr int kPictureBytes = 1 << 20;
constexpr int kNameLength = 1000000;

template <class Window>
Opening opening()
{
    return [] { return static_cast<QWidget*>(WindowRegistry::show<Window>()); };
}

// A chooser as its Find makes it, shown without its modal run; it goes when closed.
template <class Chooser>
Opening chooser()
{
    return [] {
        auto* window = new Chooser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return static_cast<QWidget*>(window);
    };
}

// The window opened as the menu opens it, its events run and every part of it painted.
QWidget* open(const Opening& how)
{
    QWidget* window = how();
    QCoreApplication::processEvents();
    window->grab();
    return window;
}

QByteArray picture(int group)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(group * 13 % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(kPictureBytes - bytes.size(), char(group));
    return bytes;
}

// Gives every food and exercise group a picture of its own.
void pictureEveryGroup()
{
    Db::Transaction transaction;
    int group = 0;
    for (const auto& [select, update] :
         {std::pair{"SELECT FdGrp_Cd FROM FD_GROUP", "UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = ?"},
          std::pair{"SELECT Exercise_GrpCd FROM EX_GROUP",
                    "UPDATE EX_GROUP SET Ex_Picture = ? WHERE Exercise_GrpCd = ?"}}) {
        QSqlQuery codes = Db::run(QString::fromLatin1(select));
        for (const QVariantList& code : Db::rows(codes))
            Db::run(QString::fromLatin1(update), {picture(++group), code.value(0)});
    }
    transaction.commit();
}

QString longName(const QString& name) { return name + QString(kNameLength - name.size(), QLatin1Char('x')); }

// Every food and exercise group's name made a million characters long, its own name first.
void lengthenEveryName()
{
    Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Desc = FdGrp_Desc || substr(?, length(FdGrp_Desc) + 1)"),
            {longName(QString())});
    Db::run(QStringLiteral("UPDATE EX_GROUP SET Exercise_GroupDesc = Exercise_GroupDesc || "
                           "substr(?, length(Exercise_GroupDesc) + 1)"),
            {longName(QString())});
}

// The bytes read on the window's thread and on workers as the window opens, counted once the picture
// shown has been read (and drawn).
struct BytesRead {
    qint64 window = 0;
    qint64 workers = 0;
};

BytesRead bytesReadOpening(const Opening& how)
{
    PictureDecoder::forget();
    const WorkCount::Counts before = WorkCount::now();
    const WorkCount::Counts beforeOff = WorkCount::offWindow();
    open(how);
    if (!TestPictures::drawn()) qWarning("the picture shown was not read and drawn");
    const BytesRead read{(WorkCount::now() - before).bytesRead, (WorkCount::offWindow() - beforeOff).bytesRead};
    WindowRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return read;
}

// The longest text any control of the window holds: boxes, lists, the cells of a grid's first rows and
// tooltips.
int longestText(QWidget* window)
{
    qsizetype longest = 0;
    for (const QComboBox* box : window->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i) longest = qMax(longest, box->itemText(i).size());
    // A text box lays out more (it can be changed whole): see longestBox.
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isReadOnly()) longest = qMax(longest, box->text().size());
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model) continue;
        for (int row = 0; row < qMin(model->rowCount(), 100); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                longest = qMax(longest, model->index(row, column).data().toString().size());
    }
    for (const QWidget* widget : window->findChildren<QWidget*>()) longest = qMax(longest, widget->toolTip().size());
    return int(longest);
}

int longestBox(QWidget* window)
{
    qsizetype longest = 0;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) longest = qMax(longest, box->text().size());
    return int(longest);
}
}  // namespace

class TestGroupWindows : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        useSampleDiet();
    }
    void cleanup() { fixture.cleanup(); }

    void openingReadsOnlyThePictureShown_data();
    void openingReadsOnlyThePictureShown();
    void longNamesAreShownInPart_data();
    void longNamesAreShownInPart();
    void aLongNameIsStoredWholeUnlessChanged_data();
    void aLongNameIsStoredWholeUnlessChanged();
    void aPictureChosenIsStoredHoweverSoonSaved_data();
    void aPictureChosenIsStoredHoweverSoonSaved();
};

void TestGroupWindows::openingReadsOnlyThePictureShown_data()
{
    QTest::addColumn<Opening>("how");
    QTest::newRow("Food groups") << opening<frmFoodGroups>();
    QTest::newRow("food dictionary") << opening<frmFoodDictionary>();
    QTest::newRow("Exercise groups") << opening<frmExerciseGroup>();
    QTest::newRow("Edit Exercises") << opening<frmExerciseDictionary>();
}

// The window's thread reads no picture's bytes as the window opens, however many groups have one: the
// picture of the group shown first is read off the window's thread, and shows when it comes.
void TestGroupWindows::openingReadsOnlyThePictureShown()
{
    QFETCH(Opening, how);
    const BytesRead without = bytesReadOpening(how);
    pictureEveryGroup();
    const BytesRead with = bytesReadOpening(how);
    QVERIFY2(with.window - without.window < kPictureBytes / 2,
             qPrintable(QStringLiteral("%1 bytes read on the window's thread beside %2 without pictures")
                            .arg(with.window)
                            .arg(without.window)));
    QVERIFY2(with.workers >= kPictureBytes && with.workers < 2 * kPictureBytes,
             qPrintable(QStringLiteral("%1 bytes read on workers").arg(with.workers)));
    QWidget* window = open(how);
    QVERIFY(TestPictures::drawn());
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* l) { return !l->pixmap().isNull(); }));
}

void TestGroupWindows::longNamesAreShownInPart_data()
{
    QTest::addColumn<Opening>("how");
    QTest::newRow("Food groups") << opening<frmFoodGroups>();
    QTest::newRow("food dictionary") << opening<frmFoodDictionary>();
    QTest::newRow("Exercise groups") << opening<frmExerciseGroup>();
    QTest::newRow("Edit Exercises") << opening<frmExerciseDictionary>();
    QTest::newRow("Recipes") << opening<frmRecipes>();
    QTest::newRow("food chooser") << chooser<frmFindFoods>();
    QTest::newRow("exercise chooser") << chooser<frmFindExercise>();
}

// A name of a million characters is given to the window's controls only as far as one line shows it.
void TestGroupWindows::longNamesAreShownInPart()
{
    QFETCH(Opening, how);
    lengthenEveryName();
    QWidget* window = open(how);
    const int longest = longestText(window);
    const int box = longestBox(window);
    window->close();
    QVERIFY2(longest <= LongText::kLine, qPrintable(QString::number(longest)));
    QVERIFY2(box <= LongText::kBox, qPrintable(QString::number(box)));
}

void TestGroupWindows::aLongNameIsStoredWholeUnlessChanged_data()
{
    QTest::addColumn<Opening>("how");
    QTest::addColumn<QString>("table");
    QTest::newRow("Food groups") << opening<frmFoodGroups>() << QStringLiteral("FD_GROUP");
    QTest::newRow("Exercise groups") << opening<frmExerciseGroup>() << QStringLiteral("EX_GROUP");
}

// Saved as it came, moved from and back (nothing to ask), the name stays whole; with one letter deleted
// the rest stays whole; a name typed in place of it is stored as typed.
void TestGroupWindows::aLongNameIsStoredWholeUnlessChanged()
{
    QFETCH(Opening, how);
    QFETCH(QString, table);
    const bool food = table == QLatin1String("FD_GROUP");
    const QString name = food ? QStringLiteral("FdGrp_Desc") : QStringLiteral("Exercise_GroupDesc");
    const QString code = food ? QStringLiteral("FdGrp_Cd") : QStringLiteral("Exercise_GrpCd");
    // The group listed first keeps its place with the long name.
    const QVariant first = Db::scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1").arg(code, table, name));
    const QString stored = longName(QStringLiteral("A first group "));
    Db::run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, name, code), {stored, first});
    const auto storedName = [&] {
        return Db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(name, table, code), {first}).toString();
    };

    auto* window = qobject_cast<GroupEditor*>(open(how));
    QVERIFY(window);
    activate(window);
    ValidatedField* box = window->txtDescription;
    QVERIFY(box->text().size() <= LongText::kBox);
    // A letter typed at the end and taken back: the box shows what it showed.
    const auto typeAndTakeBack = [&] {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_X);
        QTest::keyClick(box, Qt::Key_Backspace);
    };
    typeAndTakeBack();
    click(window, QStringLiteral("cmdUpt"));
    QVERIFY2(storedName() == stored, qPrintable(QString::number(storedName().size())));
    typeAndTakeBack();
    click(window, QStringLiteral("Next"));
    click(window, QStringLiteral("Previous"));
    QVERIFY2(storedName() == stored, qPrintable(QString::number(storedName().size())));

    // One letter deleted: the rest stays whole.
    box->setFocus();
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_Delete);
    click(window, QStringLiteral("cmdUpt"));
    QVERIFY2(storedName() == stored.left(2) + stored.mid(3), qPrintable(QString::number(storedName().size())));

    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Grains"));
    click(window, QStringLiteral("cmdUpt"));
    QCOMPARE(storedName(), QStringLiteral("Grains"));
}

void TestGroupWindows::aPictureChosenIsStoredHoweverSoonSaved_data()
{
    QTest::addColumn<Opening>("how");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("way");
    for (const auto& [window, table, how] : {std::tuple{"Food groups", "FD_GROUP", opening<frmFoodGroups>()},
                                             std::tuple{"Exercise groups", "EX_GROUP", opening<frmExerciseGroup>()}}) {
        for (const char* way : {"Save", "moved on, OK", "no picture, keys typed", "drawn too late", "Alt+S, then Down",
                                "closed meanwhile"})
            QTest::addRow("%s, %s", window, way) << how << QString::fromLatin1(table) << QString::fromLatin1(way);
    }
}

// Save, or a move that asks the leave question, comes at once after the chooser, while a decoder that
// answers after a second draws the file: the picture is stored as the file was and shows as stored. A
// file that proves to hold no picture is said, and nothing of the group is stored; keys typed while
// the save waits answer nothing. A picture the decoder could not draw within its clock limit is stored
// as chosen. Alt+S saves as it is pressed, so Down right after it moves on with nothing to ask. A
// window closed while its save waits goes cleanly, and stores the file as chosen.
void TestGroupWindows::aPictureChosenIsStoredHoweverSoonSaved()
{
    QFETCH(Opening, how);
    QFETCH(QString, table);
    QFETCH(QString, way);
    const bool food = table == QLatin1String("FD_GROUP");
    const QString code = food ? QStringLiteral("FdGrp_Cd") : QStringLiteral("Exercise_GrpCd");
    const QString column = food ? QStringLiteral("Fd_Picture") : QStringLiteral("Ex_Picture");
    auto* window = qobject_cast<GroupEditor*>(open(how));
    QVERIFY(window);
    activate(window);
    const QVariant shown = window->editorCursor()->value(code);
    const auto stored = [&] {
        return Db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, code), {shown});
    };
    QVERIFY(stored().isNull());
    const bool picture = !way.startsWith(QLatin1String("no picture"));
    const QByteArray bytes = picture ? TestPictures::png(Qt::green, 30, 20) : QByteArray("no picture at all");
    if (way == QLatin1String("drawn too late")) PictureDecoder::setLimits(3, 300);
    QVERIFY(TestPictures::chooseDrawnLate(window, fixture.folder(), bytes));
    QVERIFY(window->pictureSlot->choosing());
    // Chosen, the file shows as the group's picture at once; its drawing fills in when it comes.
    QVERIFY(window->pictureSlot->deleteMark->isVisible());
    QVERIFY(!window->pictureSlot->noPicture->isVisible());
    QVERIFY(window->pictureSlot->PictureChanged);
    QString said;
    if (way == QLatin1String("moved on, OK")) {
        answerMessage(true, &said);
        click(window, QStringLiteral("Next"));
        QVERIFY(!said.isEmpty());  // the leave question
        QCOMPARE(stored().toByteArray(), bytes);
        return;
    }
    if (way == QLatin1String("closed meanwhile")) {
        const QPointer<QWidget> open = window;
        QTimer::singleShot(0, window, [window] { window->close(); });
        click(window, QStringLiteral("cmdUpt"));
        QTRY_VERIFY(!open);
        QCOMPARE(stored().toByteArray(), bytes);  // Save was pressed
        QCOMPARE(Modal::takeFailures(), QStringList());
        return;
    }
    auto* grid = window->findChild<QTableView*>();
    bool duringWait = false;
    bool stillShown = false;
    if (!picture) {
        Modal::installErrorBox();  // a report shows as the box the person answers
        TestPictures::typeWhileSaveWaits({Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}, &duringWait);
        TestPictures::answerBoxAfterPendingInput(&said, &stillShown);
    }
    if (way == QLatin1String("Alt+S, then Down")) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(Modal::takeFailures(), QStringList());  // no question
        QCOMPARE(window->editorCursor()->index(), 1);
        QCOMPARE(stored().toByteArray(), bytes);
        return;
    }
    click(window, QStringLiteral("cmdUpt"));
    QVERIFY(!window->pictureSlot->choosing());
    auto* mark = find<QLabel>(window, QStringLiteral("lblDelPicture"));
    if (!picture) {
        QVERIFY(duringWait);
        QVERIFY2(stillShown, "a key typed while the save waited answered the message");
        // Exercise groups report it under the button that chose it.
        QCOMPARE(said, food ? QStringLiteral("Invalid picture")
                            : QStringLiteral("Error 481 (Invalid picture) in procedure cmdLoadPicture_Click of Form "
                                             "frmExerciseGroup at 0"));
        QVERIFY(stored().isNull());
        QVERIFY(window->pictureSlot->pictureBox->pixmap().isNull());
        QVERIFY(!mark->isVisible());
        QVERIFY(window->pictureSlot->noPicture->isVisible());
        QVERIFY(!window->pictureSlot->PictureChanged);
        QVERIFY(window->isVisible());
        return;
    }
    QCOMPARE(stored().toByteArray(), bytes);
    QVERIFY(mark->isVisible());
    QVERIFY(!window->pictureSlot->PictureChanged);
    if (way == QLatin1String("drawn too late")) {
        QCOMPARE(PictureDecoder::lastEnding(), PictureDecoder::Ending::OutOfClockTime);
        QVERIFY(window->pictureSlot->pictureBox->pixmap().isNull());  // drawn at a later showing
        return;
    }
    QCOMPARE(window->pictureSlot->pictureBox->pixmap().deviceIndependentSize().toSize(), QSize(30, 20));
}

QTEST_MAIN(TestGroupWindows)
#include "tst_groupwindows.moc"
