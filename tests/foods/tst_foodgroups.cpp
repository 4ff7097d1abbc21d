// The food groups window with its picture slot, and the group delete dialog for food groups and
// exercise groups, driven through the real windows; checks what the window shows and the tables hold.

#include <sys/stat.h>

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "FoodTestData.h"
#include "LongNameEdits.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "editing/frmDeleteGroup.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "pictures/PictureSlot.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "platform/WorkCount.h"

using namespace TestSupport;

namespace {
// Opens the food groups window through the registry and activates it, so clicks, key presses and
// focus checks in the tests reach it; every test on that window starts here.
frmFoodGroups* openGroups()
{
    auto* window = WindowRegistry::show<frmFoodGroups>();
    TestSupport::activate(window);
    return window;
}

// Clicks the grid row of the group with `code`.
void clickGroup(frmFoodGroups* w, const QString& code)
{
    // Finds the grid row by code in the window's record set; a missing code stops the whole run
    // with qFatal instead of clicking some other row.
    const int row = w->rsFoodGroups->indexOf(QStringLiteral("FdGrp_Cd"), code);
    if (row < 0) qFatal("no group %s", qPrintable(code));
    QTableView* grid = w->dgrFoodGroups;
    const QModelIndex index = grid->model()->index(row, 0);
    // Scrolling first makes visualRect give a rectangle inside the viewport; for a row below the
    // visible part the click would otherwise miss the grid.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The file types of the picture chooser, in the order offered.
const QStringList kFileTypes = {"Bitmap (*.bmp)", "Jpg (*.jpg)", "Icons (*.ico)",  "Windows Metafiles (*.wmf)",
                                "Jpeg (*.jpeg)",  "Gif (*.gif)", "All Files (*.*)"};

// Answers the file chooser with a file (cancels it when empty) and keeps the file types it offered.
QVariant storedPicture(const QString& code)
{
    // Reads the group's picture column: tests use isNull for nothing stored and compare
    // toByteArray against the exact bytes otherwise.
    return Db::scalar(QStringLiteral("SELECT Fd_Picture FROM FD_GROUP WHERE FdGrp_Cd = ?"), {code});
}

QVariant groupOf(qint32 food)
{
    return Db::scalar(QStringLiteral("SELECT FdGrp_Cd FROM ABBREV WHERE NDB_No = ?"), {food});
}

// Returns the first column of the first row as an int, for COUNT and MAX queries; values binds the
// ? placeholders in order.
int count(const QString& sql, const QVariantList& values = {}) { return Db::scalar(sql, values).toInt(); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Subtracts a snapshot from the current counts and keeps the decoders field: how many decoders
// were started since the snapshot was taken.
qint64 decodersSince(const WorkCount::Counts& before) { return (WorkCount::now() - before).decoders; }

// Chooses the file with Get pic. when it is refused: answers what the plain message box said.
QString chooseRefused(QWidget* w, const QString& path)
{
    // Both answers are set up before the click that opens the chooser and then the box.
    answerFileDialog(path);
    QString said;
    answerMessageBox(&said);
    click(w, QStringLiteral("cmdLoadPicture"));
    // With nothing drawn after the click, the string "not drawn" is returned, so the caller's
    // comparison fails showing that instead of an empty text.
    if (!TestPictures::drawn()) return QStringLiteral("not drawn");
    return said;
}

// A placeable metafile of 160 bytes: one StretchDIB record whose bitmap header claims to be 0 bytes
// long, then the end record. The drawing library never finishes it.
QByteArray endlessMetafile()
{
    QByteArray bytes;
    // Appends a 16-bit value little-endian, low byte first: 0x0300 becomes the bytes 00 03.
    const auto word = [&](quint16 value) {
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8));
    };
    // Appends a 32-bit value as two words, low word first, so the whole value is little-endian
    // too.
    const auto dword = [&](quint32 value) {
        word(quint16(value & 0xFFFF));
        word(quint16(value >> 16));
    };
    // Placeable header: key, handle, box (left, top, right, bottom), units to the inch, reserved,
    // and the checksum of the ten words before it.
    dword(0x9AC6CDD7);
    word(0);
    for (quint16 value : {0, 0, 4, 4}) word(value);
    word(96);
    dword(0);
    quint16 checksum = 0;
    // XORs the first 20 bytes read back as ten little-endian words: 4 bytes of key, 2 of handle, 8
    // of box, 2 of units and 4 reserved.
    for (int i = 0; i < 20; i += 2) checksum ^= quint16(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8);
    word(checksum);
    // Standard header: type, header words, version, file words, objects, largest record, unused.
    word(1);
    word(9);
    word(0x0300);
    // File size in words after the placeable header: this header's 18 bytes, the record's 114 and
    // the end record's 6 make 138 bytes, 69 words.
    dword(69);
    word(0);
    // The largest record is the StretchDIB one, 57 words.
    dword(57);
    word(0);
    // StretchDIB in 57 words: raster operation, colour usage, source height, width, y, x and
    // destination height, width, y, x; then the bitmap header, its size field 0, over a 2 x 2
    // picture of 24 bits.
    dword(57);
    word(0x0F43);
    dword(0x00CC0020);
    for (quint16 value : {0, 2, 2, 0, 0, 4, 4, 0, 0}) word(value);
    // The bitmap header's own size field is written as 0, then width 2 and height 2.
    dword(0);
    dword(2);
    dword(2);
    word(1);
    word(24);
    // Compression 0 and image size 16: two rows of 2 × 3 = 6 pixel bytes, each padded to 8; the
    // last four fields are 0.
    for (quint32 value : {0, 16, 0, 0, 0, 0}) dword(value);
    // The record so far holds 4 + 2 + 4 + 18 + 40 = 68 bytes; 46 zero bytes bring it to 114, the
    // 57 words its size field states.
    bytes.append(46, '\0');
    // End of file.
    dword(3);
    word(0);
    return bytes;
}

// The width a desktop's title bar takes for the title to read whole: the title in the font the
// platform names for window titles, bold as title bars draw it, beside the window's three buttons,
// each at least as wide as two lines of that font.
int titleBarNeeds(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics fm(font);
    // With a font 18 px high the buttons add 3 × 2 × 18 = 108 px to the title's own width.
    return fm.horizontalAdvance(title) + 3 * 2 * fm.height();
}

// Answers the delete dialog: picks the options in turn, then presses its button.
void answerDeleteDialog(const QStringList& options, QString* caption = nullptr, QStringList* listed = nullptr)
{
    // Queues a handler for the next dialog; captures are by value, so the caption and listed
    // pointers must still be valid when the dialog opens.
    answerNext([=](QDialog* dialog) {
        if (caption) *caption = dialog->windowTitle();
        auto* list = find<QComboBox>(dialog, QStringLiteral("cmbGroup"));
        if (listed)
            for (int i = 0; i < list->count(); ++i) *listed << list->itemData(i).toString();
        for (const QString& option : options) click(dialog, option);
        // The dialog's action button is named cmdCancel; its caption follows the chosen option, so
        // it may read Delete.
        click(dialog, QStringLiteral("cmdCancel"));
    });
}
}  // namespace

// Each slot runs between init and cleanup; every _data slot feeds rows to the test of the same
// name through QFETCH.
class TestFoodGroups : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Runs before each row: shipped data, a fixed clock so anything timed is repeatable, and the
    // sample diet, whose name appears in captions.
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        TestSupport::useSampleDiet();
    }
    void cleanup() { fixture.cleanup(); }

    void opensOnTheGroups();
    void newGroupsAreNumberedByHundreds();
    void deleteIsGuarded_data();
    void deleteIsGuarded();
    void leavingAChangedGroupAsks_data();
    void leavingAChangedGroupAsks();
    void emptyDescriptionIsRefused();
    void aLongNameKeepsThePersonsEdits_data();
    void aLongNameKeepsThePersonsEdits();
    void picturesAreStoredAsTheFileBytes_data();
    void picturesAreStoredAsTheFileBytes();
    void removedPictureBecomesNull();
    void removeMarkActsOnKeys_data();
    void removeMarkActsOnKeys();
    void unsavedPictureIsForgotten_data();
    void unsavedPictureIsForgotten();
    void hostilePicturesLeaveTheWindowUsable_data();
    void hostilePicturesLeaveTheWindowUsable();
    void onlyRegularFilesAreTaken_data();
    void onlyRegularFilesAreTaken();
    void saveStoresThePictureShown();
    void aTypedNameOfNoFileIsSaid();
    void aMissingDecoderIsSaidOnce();
    void theDictionaryDrawsAGroupPictureOnce();
    void transferMovesEveryMember_data();
    void transferMovesEveryMember();
    void deleteTakesItsMembers_data();
    void deleteTakesItsMembers();
    void transferNeedsATarget();
};

// The first open: caption with the diet name, navigator on record 1, a one-column grid with Baked
// Products first, no picture and no remove mark, and the button labelled Exit.
void TestFoodGroups::opensOnTheGroups()
{
    auto* w = openGroups();
    const int groups = count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Food groups: Sample Diet"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Group Record: 1 out of %1").arg(groups));
    QCOMPARE(w->dgrFoodGroups->model()->columnCount(), 1);
    QCOMPARE(w->dgrFoodGroups->model()->index(0, 0).data().toString(), QStringLiteral("Baked Products"));
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Baked Products"));
    QVERIFY(find<QLabel>(w, QStringLiteral("imgNoFdPic"))->isVisible());
    QVERIFY(!find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));

    // The info label answers a click with a message, so the answer is queued before the click.
    QString text;
    answerMessage(true, &text);
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("imgPicInfo")), Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Before inserting the picture, we recommend you resize it to 135 x 90 pixels (width "
                                  "x height) using graphics software, like Windows paint."));
}

void TestFoodGroups::newGroupsAreNumberedByHundreds()
{
    auto* w = openGroups();
    // Codes are stored as text, so MAX is taken over the integer cast; compared as text, '900'
    // would outrank '1800'.
    const int highest = count(QStringLiteral("SELECT MAX(CAST(FdGrp_Cd AS INTEGER)) FROM FD_GROUP"));
    const int groups = count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP"));
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
    // While adding, New, Delete and the navigator are all disabled, so the new row can only be
    // saved or cancelled.
    QVERIFY(!w->cmdNew->isEnabled() && !w->cmdDelete->isEnabled() && !w->Adodc1->isEnabled());
    QVERIFY(w->txtDescription->text().isEmpty());
    click(w, QStringLiteral("cmdCancel"));  // works with the description still empty
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP")), groups);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));

    for (const QString& name : {QStringLiteral("My group"), QStringLiteral("Another group")}) {
        click(w, QStringLiteral("cmdNew"));
        type(w, QStringLiteral("txtDescription"), name);
        click(w, QStringLiteral("cmdUpt"));
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    }
    // After the cancelled New, the two saved groups are expected at highest + 200 and highest +
    // 300; with a highest code of 2500 that is 2700 and 2800.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT FdGrp_Desc FROM FD_GROUP WHERE FdGrp_Cd = ?"),
                        {QString::number(highest + 200)})
                 .toString(),
             QStringLiteral("My group"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT FdGrp_Desc FROM FD_GROUP WHERE FdGrp_Cd = ?"),
                        {QString::number(highest + 300)})
                 .toString(),
             QStringLiteral("Another group"));
    // Two new groups raise the total by 2 and the navigator stands on the last record.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Group Record: %1 out of %1").arg(groups + 2));
}

void TestFoodGroups::deleteIsGuarded_data()
{
    // The 100 row renames the original 0100 to a code without its leading zero, and the guard must
    // still see it as original; 0200 reaches the delete dialog.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("original");
    QTest::newRow("0100") << "0100" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("0200") << "0200" << false;
}

void TestFoodGroups::deleteIsGuarded()
{
    QFETCH(QString, code);
    QFETCH(bool, original);
    // Done before opening so the window's record set loads the renamed code.
    if (code == QLatin1String("100"))
        Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Cd = '100' WHERE FdGrp_Cd = '0100'"));
    auto* w = openGroups();
    clickGroup(w, code);
    QString text;
    QString caption;
    QStringList listed;
    if (original)
        answerMessage(true, &text);
    else
        answerDeleteDialog({QStringLiteral("optDelete"), QStringLiteral("optCancel")}, &caption, &listed);
    click(w, QStringLiteral("cmdDelete"));
    if (original) {
        QCOMPARE(text, QStringLiteral("Original food groups cannot be deleted !!"));
    } else {
        // TheFoodGroup holds the clicked code once Delete is pressed.
        QCOMPARE(w->TheFoodGroup, code);
        QCOMPARE(caption, QStringLiteral("Delete food group: Sample Diet"));
        // The target list leaves out the group being deleted and only that one, hence the size of
        // the count minus 1.
        QVERIFY(!listed.contains(code));
        QCOMPARE(listed.size(), count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP")) - 1);
        QCOMPARE(listed.first(), QStringLiteral("1800"));  // Baked Products, the first by description
    }
    // In every row the group survives: refused for originals, cancelled through optCancel for the
    // other.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP WHERE FdGrp_Cd = ?"), {code}), 1);
}

void TestFoodGroups::leavingAChangedGroupAsks_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK keeps the change") << true;
    QTest::newRow("Cancel restores") << false;
}

void TestFoodGroups::leavingAChangedGroupAsks()
{
    QFETCH(bool, ok);
    auto* w = openGroups();
    // Typing marks the record changed, so moving away must ask.
    type(w, QStringLiteral("txtDescription"), QStringLiteral("Breads and cakes"));
    QString question;
    answerMessage(ok, &question);
    click(w, QStringLiteral("Next"));
    QCOMPARE(question, QStringLiteral("Would you like to change your changes?"));
    // 21 characters reach the space after the number, so record 2 is told apart from 20 or 21.
    QCOMPARE(w->Adodc1->text().left(21), QStringLiteral("Food Group Record: 2 "));
    const QString stored =
        Db::scalar(QStringLiteral("SELECT FdGrp_Desc FROM FD_GROUP WHERE FdGrp_Cd = '1800'")).toString();
    // OK stores the typed text before moving; Cancel drops it and the old description stays.
    QCOMPARE(stored, ok ? QStringLiteral("Breads and cakes") : QStringLiteral("Baked Products"));
    click(w, QStringLiteral("Previous"));  // nothing pending: no question
    // Back on the first row, the box shows what the table holds in either case.
    QCOMPARE(w->txtDescription->text(), stored);
}

void TestFoodGroups::emptyDescriptionIsRefused()
{
    auto* w = openGroups();
    type(w, QStringLiteral("txtDescription"), QString());
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpt"));  // leaving the box checks it first
    QCOMPARE(text, QStringLiteral("Must enter a food group!"));
    // Focus goes back to the description box after the message.
    QVERIFY(w->txtDescription->hasFocus());
    // Nothing with an empty description reaches the table.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP WHERE FdGrp_Desc = ''")), 0);
}

// A name longer than the box lays out shows its beginning and "…" for the rest: after any run of edits,
// undos and redos, Save stores the whole name with exactly the person's edits.
void TestFoodGroups::aLongNameKeepsThePersonsEdits_data()
{
    // Rows come from the shared helper, built around a long name starting with Baked.
    LongNameEdits::addRows(LongNameEdits::name(QStringLiteral("Baked")));
}

void TestFoodGroups::aLongNameKeepsThePersonsEdits()
{
    QFETCH(LongNameEdits::Run, run);
    QFETCH(QString, expected);
    QFETCH(QString, copied);
    // Put on group 1800 before opening, so the window loads the long name as its first record.
    Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Desc = ? WHERE FdGrp_Cd = '1800'"),
            {LongNameEdits::name(QStringLiteral("Baked"))});
    auto* w = openGroups();
    run(w->txtDescription);
    click(w, QStringLiteral("cmdUpt"));
    // Casting to BLOB reads the stored bytes as they are, so any change of characters shows in the
    // comparison.
    const QByteArray stored =
        Db::scalar(QStringLiteral("SELECT CAST(FdGrp_Desc AS BLOB) FROM FD_GROUP WHERE FdGrp_Cd = '1800'"))
            .toByteArray();
    // An empty string means the bytes match; otherwise it describes the difference and is printed.
    const QString said = LongNameEdits::differs(stored, expected, copied);
    QVERIFY2(said.isEmpty(), qPrintable(said));
}

void TestFoodGroups::picturesAreStoredAsTheFileBytes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("tail");  // bytes after the image's own end
    QTest::newRow("small png with trailing bytes") << 20 << QByteArray("PNG") << QByteArray("not image data");
    QTest::newRow("bitmap of several megabytes") << 1400 << QByteArray("BMP") << QByteArray();
}

void TestFoodGroups::picturesAreStoredAsTheFileBytes()
{
    QFETCH(int, width);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, tail);
    // Height is three quarters of the width: 20 × 15 for the png row, 1400 × 1050 for the bitmap
    // row.
    QImage image(width, width * 3 / 4, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const QString path = fixture.folder() + QStringLiteral("/picture.") + QString::fromLatin1(format).toLower();
    QVERIFY(image.save(path, format.constData()));
    // Bytes appended after the image's end stay in the file, and the stored value must include
    // them: the file is stored as read, not encoded again.
    if (!tail.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(tail);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read after the tail is added; this is exactly what the table must hold.
    const QByteArray bytes = file.readAll();

    auto* w = openGroups();
    QStringList filters;
    answerFileDialog(path, &filters);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    // The chooser offered exactly the listed file types, in that order.
    QCOMPARE(filters, kFileTypes);
    QVERIFY(!w->pctFoodGroups->pixmap().isNull());
    QVERIFY(!find<QLabel>(w, QStringLiteral("imgNoFdPic"))->isVisible());
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QVERIFY(storedPicture(QStringLiteral("1800")).isNull());  // only Save stores it
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), bytes);
    // Guards the data rows: the bitmap row must really exceed 3,000,000 bytes, while any size
    // passes for the small row.
    QVERIFY(bytes.size() > (width > 1000 ? 3000000 : 0));

    // Leaving and coming back reloads the stored bytes and must draw them again.
    click(w, QStringLiteral("Next"));  // saved: no question
    QVERIFY(find<QLabel>(w, QStringLiteral("imgNoFdPic"))->isVisible());
    click(w, QStringLiteral("Previous"));
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QVERIFY(TestPictures::drawn());
    QVERIFY(!w->pctFoodGroups->pixmap().isNull());
}

void TestFoodGroups::removedPictureBecomesNull()
{
    // A 10 × 10 blue png put straight into the table, as if saved earlier.
    const QByteArray bytes = TestPictures::png(Qt::blue, 10, 10);
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '1800'"), {bytes});
    auto* w = openGroups();
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("lblDelPicture")), Qt::LeftButton);
    QVERIFY(find<QLabel>(w, QStringLiteral("imgNoFdPic"))->isVisible());
    QVERIFY(w->pctFoodGroups->pixmap().isNull());
    // Removal waits for Save: the table still holds the old bytes.
    QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), bytes);
    click(w, QStringLiteral("cmdUpt"));
    // Saving a removed picture writes null, not an empty value.
    QVERIFY(storedPicture(QStringLiteral("1800")).isNull());
    // The mark does nothing while there is no picture.
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("lblDelPicture")), Qt::LeftButton);
    // The flag stays false, so the second click leaves nothing for Save to do.
    QVERIFY(!w->pictureSlot->PictureChanged);
}

void TestFoodGroups::removeMarkActsOnKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// The remove mark is a Tab stop just before Get pic., and Enter or Space on it removes the picture.
void TestFoodGroups::removeMarkActsOnKeys()
{
    QFETCH(int, key);
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '1800'"),
            {TestPictures::png(Qt::blue)});
    auto* w = openGroups();
    auto* mark = find<QLabel>(w, QStringLiteral("lblDelPicture"));
    w->pictureSlot->loadButton->setFocus();
    // Shift+Tab from Get pic. must land on the mark, which proves the mark's place in the tab
    // order.
    QTest::keyClick(w->pictureSlot->loadButton, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), mark);
    QTest::keyClick(mark, Qt::Key(key));
    QVERIFY(find<QLabel>(w, QStringLiteral("imgNoFdPic"))->isVisible());
    QVERIFY(w->pctFoodGroups->pixmap().isNull());
    // The key marks the picture changed, so Save writes null.
    QVERIFY(w->pictureSlot->PictureChanged);
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedPicture(QStringLiteral("1800")).isNull());
}

void TestFoodGroups::unsavedPictureIsForgotten_data()
{
    // Four ways a chosen file can end: kept by OK on moving, dropped by Cancel, refused as no
    // picture, or left as it was when the chooser is cancelled.
    QTest::addColumn<QString>("how");
    QTest::newRow("move, OK saves") << "ok";
    QTest::newRow("move, Cancel forgets") << "cancel";
    QTest::newRow("not a picture") << "unreadable";
    QTest::newRow("chooser cancelled") << "chooser";
}

void TestFoodGroups::unsavedPictureIsForgotten()
{
    QFETCH(QString, how);
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString picture = fixture.folder() + QStringLiteral("/green.png");
    QVERIFY(image.save(picture));
    const QString text = fixture.folder() + QStringLiteral("/notes.png");
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no picture");
    }
    auto* w = openGroups();
    if (how == QLatin1String("chooser")) {
        answerFileDialog(picture);
        click(w, QStringLiteral("cmdLoadPicture"));
        QVERIFY(TestPictures::drawn());
        // An empty answer cancels the chooser.
        answerFileDialog(QString());
        click(w, QStringLiteral("cmdLoadPicture"));  // cancelled: the picture shown is what Save stores
        // The cancelled chooser keeps the earlier path.
        QCOMPARE(w->pictureSlot->PicturePath, picture);
        QVERIFY(!w->pctFoodGroups->pixmap().isNull());
        click(w, QStringLiteral("cmdUpt"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), file.readAll());
        return;
    }
    // The unreadable row chooses a text file named .png, so only its contents, not its extension,
    // make it invalid.
    answerFileDialog(how == QLatin1String("unreadable") ? text : picture);
    QString said;
    if (how == QLatin1String("unreadable")) answerMessageBox(&said);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    if (how == QLatin1String("unreadable")) {
        QCOMPARE(said, QStringLiteral("Invalid picture"));  // as every picture slot says it
        QVERIFY(w->pctFoodGroups->pixmap().isNull());
        // The failed choice leaves no path, so Save stores nothing for the group.
        QVERIFY(w->pictureSlot->PicturePath.isEmpty());
        click(w, QStringLiteral("cmdUpt"));
        QVERIFY(storedPicture(QStringLiteral("1800")).isNull());
        return;
    }
    QString question;
    // OK or Cancel, by row, for the question raised by moving with an unsaved picture.
    answerMessage(how == QLatin1String("ok"), &question);
    click(w, QStringLiteral("Next"));
    QCOMPARE(question, QStringLiteral("Would you like to change your changes?"));
    // OK stored the picture on the first group; Cancel left it null.
    QCOMPARE(storedPicture(QStringLiteral("1800")).isNull(), how == QLatin1String("cancel"));
    // Either way the path is cleared on moving, so the next record starts with no chosen file.
    QVERIFY(w->pictureSlot->PicturePath.isEmpty());
    click(w, QStringLiteral("cmdUpt"));  // a forgotten file is not stored on the next row either
    // One stored picture after OK and none after Cancel: the Save on the second record added
    // nothing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP WHERE Fd_Picture IS NOT NULL")),
             how == QLatin1String("ok") ? 1 : 0);
}

void TestFoodGroups::hostilePicturesLeaveTheWindowUsable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("metafile of 160 bytes that never ends") << endlessMetafile();
    QTest::newRow("progressive JPEG of 6000 scans") << TestPictures::manyScanJpeg(6000);
}

// Stored by another tool: the window opens on the group at once, showing no picture, with the mark
// that removes it; the decoder ran once and was stopped at its processor-time limit.
void TestFoodGroups::hostilePicturesLeaveTheWindowUsable()
{
    QFETCH(QByteArray, bytes);
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '1800'"), {bytes});
    // Taken before opening, so the decoder started by the window's first load is counted.
    const WorkCount::Counts before = WorkCount::now();
    auto* w = openGroups();
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Baked Products"));
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QVERIFY(TestPictures::drawn());
    QVERIFY(w->pctFoodGroups->pixmap().isNull());
    // One decoder for the stored picture, ended at its processor-time limit rather than finishing.
    QCOMPARE(decodersSince(before), qint64(1));
    QCOMPARE(PictureDecoder::lastEnding(), PictureDecoder::Ending::OutOfProcessorTime);
    // Coming back to it starts no decoder again.
    click(w, QStringLiteral("Next"));
    click(w, QStringLiteral("Previous"));
    QVERIFY(w->pctFoodGroups->pixmap().isNull());
    // Chosen as a file, it is refused as no picture; the stored bytes stay as they were.
    const QString path = fixture.folder() + QStringLiteral("/hostile.jpg");
    // The same bytes written to a .jpg file, to be chosen through the chooser.
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(chooseRefused(w, path), QStringLiteral("Invalid picture"));
    // Still 1: refusing the chosen file started no decoder.
    QCOMPARE(decodersSince(before), qint64(1));
    QVERIFY(w->pictureSlot->PicturePath.isEmpty());
    // The refusal neither takes the file nor marks the picture changed, so Save keeps the stored
    // bytes.
    QVERIFY(!w->pictureSlot->PictureChanged);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), bytes);
    // And the person can remove them.
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("lblDelPicture")), Qt::LeftButton);
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedPicture(QStringLiteral("1800")).isNull());
}

void TestFoodGroups::onlyRegularFilesAreTaken_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
}

// A name that leads to a device or a FIFO is refused at once, said as any file that is no picture;
// a picture chosen before stays shown and chosen.
void TestFoodGroups::onlyRegularFilesAreTaken()
{
    QFETCH(QString, path);
    if (path == QLatin1String("fifo")) {
        path = fixture.folder() + QStringLiteral("/picture.jpg");
        // Makes a FIFO, owner read and write, named like a picture, so the name looks right while
        // the file is not regular; mkfifo returns 0 on success.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    const QString green = fixture.folder() + QStringLiteral("/green.png");
    QVERIFY(writeFile(green, TestPictures::png(Qt::green)));
    auto* w = openGroups();
    answerFileDialog(green);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    // Taken after the green picture is loaded, so only the refused choice is counted.
    const WorkCount::Counts before = WorkCount::now();
    QCOMPARE(chooseRefused(w, path), QStringLiteral("Invalid picture"));
    // Zero decoders: the device or FIFO is refused without starting one.
    QCOMPARE(decodersSince(before), qint64(0));
    // The earlier green choice is still the one Save will store.
    QCOMPARE(w->pictureSlot->PicturePath, green);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), TestPictures::png(Qt::green));
}

// The chooser takes a typed name as typed and closes; a name of no file is said in a plain box, and a
// picture chosen before stays shown and chosen: Save stores it.
void TestFoodGroups::aTypedNameOfNoFileIsSaid()
{
    const QString green = fixture.folder() + QStringLiteral("/green.png");
    QVERIFY(writeFile(green, TestPictures::png(Qt::green)));
    auto* w = openGroups();
    answerFileDialog(green);
    // Alt+G triggers Get pic. through its access key, as a keyboard user opens the chooser.
    pressAccessKey(Qt::Key_G);
    QVERIFY(TestPictures::drawn());
    w->pictureSlot->PictureChanged = false;  // as if saved: the failure must not set it
    QStringList chooserSaid;
    // Types a missing file's name into the chooser; anything the chooser itself says is collected
    // and must stay empty.
    typeInFileDialog(fixture.folder() + QStringLiteral("/missing.png"), &chooserSaid);
    // The plain box, titled as the program titles it, is wide enough for a desktop's title bar to show
    // its title whole; Return closes it.
    const QString testName = QCoreApplication::applicationName();
    // A fixed application name makes the title and its width check the same on every machine; the
    // scope guard restores the test's name even when a check below returns early.
    QCoreApplication::setApplicationName(QStringLiteral("Halvora"));
    const auto restoreName = qScopeGuard([&] { QCoreApplication::setApplicationName(testName); });
    QString said, title;
    int width = 0;
    answerNext([&](QDialog* box) {
        activate(box);
        said = qobject_cast<QMessageBox*>(box)->text();
        title = box->windowTitle();
        width = box->width();
        // Only when the variable names a folder is a picture of the box saved there, for checking
        // by eye.
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            box->grab().save(folder + QStringLiteral("/file not found.png"));
        // Return on the focused widget must close the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    pressAccessKey(Qt::Key_G);
    QVERIFY(TestPictures::drawn());
    QVERIFY2(chooserSaid.isEmpty(), qPrintable(chooserSaid.join(QStringLiteral(" | "))));
    QCOMPARE(said, QStringLiteral("File not found"));
    QCOMPARE(title, QStringLiteral("Halvora"));
    QVERIFY2(
        width >= titleBarNeeds(title),
        qPrintable(QStringLiteral("a box %1 px wide for a title bar of %2 px").arg(width).arg(titleBarNeeds(title))));
    // QTRY_COMPARE waits until the food groups window is active again after the box closes.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    QCOMPARE(w->pictureSlot->PicturePath, green);
    QVERIFY(!w->pictureSlot->PictureChanged);
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QVERIFY(!w->pctFoodGroups->pixmap().isNull());
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), TestPictures::png(Qt::green));
}

// The file is read once, as it is chosen: one replaced before Save does not reach the table.
void TestFoodGroups::saveStoresThePictureShown()
{
    const QString path = fixture.folder() + QStringLiteral("/picture.png");
    QVERIFY(writeFile(path, TestPictures::png(Qt::green)));
    auto* w = openGroups();
    answerFileDialog(path);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    // A larger blue picture replaces the file after it was chosen; Save must still store the green
    // bytes read when it was chosen.
    QVERIFY(writeFile(path, TestPictures::png(Qt::blue, 1200, 900)));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(QStringLiteral("1800")).toByteArray(), TestPictures::png(Qt::green));
    // No error reports were raised along the way.
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

// Without its decoder the program says so once, plainly, and shows the groups without pictures.
void TestFoodGroups::aMissingDecoderIsSaidOnce()
{
    // Points the decoder at a program path in the fixture folder where no file was written.
    PictureDecoder::setProgram(fixture.folder() + QStringLiteral("/halvora-metafile"));
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '1800'"),
            {TestPictures::png(Qt::green)});
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '0100'"),
            {TestPictures::png(Qt::blue)});
    QString said;
    // A single answer is set up before opening; it covers the whole test.
    answerMessageBox(&said);
    auto* w = openGroups();
    QVERIFY(TestPictures::drawn());  // said once the group's picture is read
    QCOMPARE(said, QStringLiteral("The picture program halvora-metafile is missing beside halvora."));
    QVERIFY(w->pctFoodGroups->pixmap().isNull());
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    // Moving to the other group with a picture and back needs no further answer and raises no
    // error report.
    clickGroup(w, QStringLiteral("0100"));
    clickGroup(w, QStringLiteral("1800"));
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

// The food dictionary shows the group's picture at every food: drawn once, then kept.
void TestFoodGroups::theDictionaryDrawsAGroupPictureOnce()
{
    // Every group gets the same metafile, so every food shown needs a group picture.
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ?"), {TestPictures::stretchDibMetafile(40)});
    const WorkCount::Counts before = WorkCount::now();
    auto* w = WindowRegistry::show<frmFoodDictionary>();
    TestSupport::activate(w);
    // Twenty moves through the dictionary, each showing a food of some group.
    for (int move = 0; move < 20; ++move) click(w, QStringLiteral("Next"));
    QVERIFY(TestPictures::drawn());
    QVERIFY(!w->pctFoodGroups->pixmap().isNull());
    // One decoder across all twenty moves: the picture drawn once is kept.
    QCOMPARE(decodersSince(before), qint64(1));
}

void TestFoodGroups::transferMovesEveryMember_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::newRow("food group") << false;
    QTest::newRow("exercise group") << true;
}

void TestFoodGroups::transferMovesEveryMember()
{
    QFETCH(bool, exercise);
    if (!exercise) {
        Db::run(QStringLiteral("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9900', 'AAA test group')"));
        // A shipped food joins the new group beside the food added next, so the transfer must move
        // both kinds.
        Db::run(QStringLiteral("UPDATE ABBREV SET FdGrp_Cd = '9900' WHERE NDB_No = 1"));
        const qint32 mine = FoodTestData::addFood(0, QStringLiteral("MINE"), QStringLiteral("9900"), {});
        auto* w = openGroups();
        clickGroup(w, QStringLiteral("9900"));
        // Delete chosen, then Transfer: the caption follows the last option, so it transfers.
        answerDeleteDialog({QStringLiteral("optDelete"), QStringLiteral("optTransfer")});
        click(w, QStringLiteral("cmdDelete"));
        QCOMPARE(groupOf(1).toString(), QStringLiteral("1800"));  // the first group listed
        QCOMPARE(groupOf(mine).toString(), QStringLiteral("1800"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP WHERE FdGrp_Cd = '9900'")), 0);
        // The window's record set drops the deleted code too.
        QCOMPARE(w->rsFoodGroups->indexOf(QStringLiteral("FdGrp_Cd"), QStringLiteral("9900")), -1);
        return;
    }
    Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (30, 'AAA test')"));
    Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_GrpCd = 30 WHERE Exercise_Cd = 1"));
    Db::run(
        QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES (612, 'Mine', 30, 3)"));
    QString caption;
    QStringList listed;
    answerNext([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        // For exercise groups the transfer option speaks of exercises.
        QCOMPARE(find<QRadioButton>(dialog, QStringLiteral("optTransfer"))->text(),
                 QStringLiteral("Transfer exercises from this group to the set group below; then delete."));
        auto* list = find<QComboBox>(dialog, QStringLiteral("cmbGroup"));
        for (int i = 0; i < list->count(); ++i) listed << list->itemData(i).toString();
        // Picks group 23 as the target by item data, not by row.
        list->setCurrentIndex(list->findData(QStringLiteral("23")));
        // No option is clicked here, so the dialog's starting choice carries out the transfer to
        // 23.
        click(dialog, QStringLiteral("cmdCancel"));
    });
    // Exercise groups have no window in this test; the dialog is opened directly with the exercise
    // table key and the code.
    frmDeleteGroup::Show(QStringLiteral("ExGroups"), QStringLiteral("30"));
    QCOMPARE(caption, QStringLiteral("Delete exercise group: Sample Diet"));
    QVERIFY(!listed.contains(QStringLiteral("30")));
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_GrpCd = 23 AND Exercise_Cd IN (1, 612)")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP WHERE Exercise_GrpCd = 30")), 0);
}

void TestFoodGroups::deleteTakesItsMembers_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<bool>("shipped");  // the group also holds a shipped member
    QTest::newRow("food group, own foods") << false << false;
    QTest::newRow("food group with a shipped food") << false << true;
    QTest::newRow("exercise group, own exercises") << true << false;
    QTest::newRow("exercise group with a shipped one") << true << true;
}

void TestFoodGroups::deleteTakesItsMembers()
{
    QFETCH(bool, exercise);
    QFETCH(bool, shipped);
    QString code;
    // Stays 0 in the exercise rows, where no food is added.
    qint32 mine = 0;
    if (exercise) {
        code = QStringLiteral("30");
        Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (30, 'AAA test')"));
        Db::run(
            QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) "
                           "VALUES (612, 'Mine', 30, 3)"));
        if (shipped) Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_GrpCd = 30 WHERE Exercise_Cd = 1"));
    } else {
        code = QStringLiteral("9900");
        Db::run(QStringLiteral("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9900', 'AAA test group')"));
        // The own food also gets one weight row, a cup of 100, so the delete must reach the WEIGHT
        // table.
        mine = FoodTestData::addFood(0, QStringLiteral("MINE"), code, {}, {{1, QStringLiteral("cup"), 100}});
        if (shipped) Db::run(QStringLiteral("UPDATE ABBREV SET FdGrp_Cd = '9900' WHERE NDB_No = 1"));
    }
    QString refusal;
    answerNext([&](QDialog* dialog) {
        click(dialog, QStringLiteral("optDelete"));
        // With Delete chosen the target list is disabled and the action button reads &Delete.
        QVERIFY(!find<QComboBox>(dialog, QStringLiteral("cmbGroup"))->isEnabled());
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Delete"));
        // The refusal is answered only in rows with a shipped member, where one is expected.
        if (shipped) answerMessage(true, &refusal);
        click(dialog, QStringLiteral("cmdCancel"));
        if (shipped) {
            QVERIFY(dialog->isVisible());  // refused: the dialog stays for another choice
            // optCancel then the button closes the dialog without deleting.
            click(dialog, QStringLiteral("optCancel"));
            click(dialog, QStringLiteral("cmdCancel"));
        }
    });
    if (exercise) {
        frmDeleteGroup::Show(QStringLiteral("ExGroups"), code);
    } else {
        auto* w = openGroups();
        clickGroup(w, code);
        click(w, QStringLiteral("cmdDelete"));
    }
    const int groupLeft = exercise ? count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP WHERE Exercise_GrpCd = 30"))
                                   : count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP WHERE FdGrp_Cd = '9900'"));
    // The group goes only when all its members are the person's own.
    QCOMPARE(groupLeft, shipped ? 1 : 0);
    if (shipped) {
        QVERIFY(refusal.startsWith(exercise ? QStringLiteral("This group holds original exercises")
                                            : QStringLiteral("This group holds original foods")));
    }
    if (exercise) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Exercise_Cd = 612")), shipped ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Exercise_Cd = 1")), 1);
    } else {
        const int left = shipped ? 1 : 0;
        // Deleting the group takes the own food's rows in all three tables; with a shipped member
        // nothing is deleted.
        QCOMPARE(FoodTestData::countRows(QStringLiteral("ABBREV"), mine), left);
        QCOMPARE(FoodTestData::countRows(QStringLiteral("WEIGHT"), mine), left);
        QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), mine), left);
        // Shipped food 1 survives in every row.
        QCOMPARE(FoodTestData::countRows(QStringLiteral("ABBREV"), 1), 1);
    }
}

void TestFoodGroups::transferNeedsATarget()
{
    // Empties the exercise groups, then adds one, so there is no other group to transfer to.
    Db::run(QStringLiteral("DELETE FROM EX_GROUP"));
    Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (30, 'Alone')"));
    QString text;
    answerNext([&](QDialog* dialog) {
        // The target list is empty.
        QCOMPARE(find<QComboBox>(dialog, QStringLiteral("cmbGroup"))->count(), 0);
        answerMessage(true, &text);
        // Pressing the button with no target raises the message instead of acting.
        click(dialog, QStringLiteral("cmdCancel"));
        // The dialog stays open for another choice after the message.
        QVERIFY(dialog->isVisible());
        click(dialog, QStringLiteral("optCancel"));
        click(dialog, QStringLiteral("cmdCancel"));
    });
    frmDeleteGroup::Show(QStringLiteral("ExGroups"), QStringLiteral("30"));
    QCOMPARE(text, QStringLiteral("Please choose the group to transfer to."));
    // The lone group remains.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP")), 1);
}

QTEST_MAIN(TestFoodGroups)
#include "tst_foodgroups.moc"
