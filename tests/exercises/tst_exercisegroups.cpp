// The exercise groups window with its picture slot and its way into the group delete dialog, driven
// through the real window; checks what the window shows and what EX_GROUP holds.

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "ExerciseTestData.h"
#include "Readability.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "exercises/frmExerciseGroup.h"
#include "pictures/PictureSlot.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;
using namespace ExerciseTestData;

namespace {
// Opens the window through the registry and waits until it is active, because the clicks and
// access keys that follow go to the active window. A window that never activates only logs a
// warning here; the test goes on and fails at the first check that needs it.
frmExerciseGroup* openGroups()
{
    auto* window = WindowRegistry::show<frmExerciseGroup>();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the groups window did not become active");
    return window;
}

void clickGroup(frmExerciseGroup* w, int code)
{
    // Looks up the row by group code in the record cursor rather than by position, so the tests do
    // not depend on the sort order of the list. A missing code ends the whole run through qFatal,
    // not just the current test.
    const int row = w->rsExGroups->indexOf(QStringLiteral("Exercise_GrpCd"), code);
    if (row < 0) qFatal("no group %d", code);
    QTableView* grid = w->dgrExGroups;
    const QModelIndex index = grid->model()->index(row, 0);
    // The grid must scroll the row into view first: visualRect gives an empty rectangle for a row
    // outside the viewport, and the click would then land on the wrong row.
    grid->scrollTo(index);
    // A real mouse click on column 0, so the window's own row-change handling runs, including the
    // question about unsaved changes.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Reads the code of the cursor's current record, which is what the window edits, not what the grid
// highlights.
int shownCode(frmExerciseGroup* w) { return w->rsExGroups->value(QStringLiteral("Exercise_GrpCd")).toInt(); }

QString writePicture(const QString& folder, const QString& name, const QColor& colour)
{
    // A 30 x 20 image of one colour; QImage::save picks the format from the file name's extension,
    // so "group.png" is written as PNG.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

// The file types of the picture chooser, in the order offered.
const QStringList kFileTypes = {"Bitmap (*.bmp)", "Jpg (*.jpg)", "Icons (*.ico)",  "Windows Metafiles (*.wmf)",
                                "Jpeg (*.jpeg)",  "Gif (*.gif)", "All Files (*.*)"};

// Answers the file chooser with a file (cancels it when empty) and keeps the file types it offered.
// A Windows metafile of `width` x `height` units filled with one red rectangle; a placeable one
// carries the header that gives its size at 96 units to the inch.
QByteArray metafile(bool placeable, int width, int height)
{
    // Builds the records first, because the header that comes before them must carry their total
    // length.
    QByteArray records;
    // Appends a 16-bit value low byte first, e.g. 0x020B becomes the bytes 0x0B, 0x02.
    auto word = [](QByteArray& bytes, int value) {
        bytes.append(char(value & 0xFF));
        bytes.append(char((value >> 8) & 0xFF));
    };
    // Each record is its size in 16-bit words as two words (the count, then a zero high word), its
    // function word, then its parameters. The size is 3 plus the parameter count: the origin
    // record, with two parameters, is 5 words long.
    auto record = [&](int function, const QList<int>& words) {
        word(records, 3 + int(words.size()));
        word(records, 0);
        word(records, function);
        for (int w : words) word(records, w);
    };
    record(0x020B, {0, 0});                  // window origin
    record(0x020C, {height, width});         // window extent
    record(0x02FC, {0, 0x00FF, 0x0000, 0});  // solid red brush (colour 0x000000FF)
    record(0x012D, {0});                     // select it
    record(0x041B, {height, width, 0, 0});   // rectangle: bottom, right, top, left
    record(0x0000, {});                      // end of file
    // The plain header is the nine words written below, 18 bytes, which is where the 18 in the
    // size sum comes from.
    QByteArray header;
    word(header, 1);
    word(header, 9);
    word(header, 0x0300);
    // The file size in words is the header plus the records. The records here are 5 + 5 + 7 + 4 +
    // 7 + 3 = 31 words (62 bytes), so words = (18 + 62) / 2 = 40, stored as a low word and a high
    // word.
    const int words = (18 + int(records.size())) / 2;
    word(header, words & 0xFFFF);
    word(header, words >> 16);
    word(header, 1);
    word(header, 7);
    word(header, 0);
    word(header, 0);
    if (!placeable) return header + records;
    QByteArray placeableHeader;
    // Ten words of the placeable header, with the width and height taken from the arguments and 96
    // as the units per inch.
    for (int w : {0xCDD7, 0x9AC6, 0, 0, 0, width, height, 96, 0, 0}) word(placeableHeader, w);
    // The checksum is the XOR of those ten words, read back little-endian, and is appended as an
    // eleventh word. That makes the placeable header 22 bytes long.
    int checksum = 0;
    for (int i = 0; i < placeableHeader.size(); i += 2)
        checksum ^= uchar(placeableHeader[i]) | (uchar(placeableHeader[i + 1]) << 8);
    word(placeableHeader, checksum);
    return placeableHeader + header + records;
}

// A GIF of one red pixel (Qt reads GIF but does not write it).
const QByteArray kRedGif = QByteArray::fromHex(
    "474946383961010001008000"
    "00ff0000000000"
    "2c00000000010001000002024401003b");

QByteArray fileBytes(const QString& path)
{
    // The result of open is not checked, so an unreadable path gives an empty array.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QVariant storedPicture(int code)
{
    // Returns the raw column, so a NULL picture comes back as a null QVariant. The tests use this
    // to tell "no picture" apart from stored bytes.
    return Db::scalar(QStringLiteral("SELECT Ex_Picture FROM EX_GROUP WHERE Exercise_GrpCd = ?"), {code});
}

QString description(int code)
{
    return Db::scalar(QStringLiteral("SELECT Exercise_GroupDesc FROM EX_GROUP WHERE Exercise_GrpCd = ?"), {code})
        .toString();
}
}  // namespace

// Each test starts from the shipped database set up by the fixture, with the diet made current so
// the window can put its name in the title. Cleanup then undoes whatever the test stored.
class TestExerciseGroups : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        makeDietCurrent(QStringLiteral("M"), 70);
    }
    void cleanup() { fixture.cleanup(); }

    void opensOnTheGroups();
    void newCodesOnlyGrow();
    void emptyDescriptionIsRefused();
    void leavingAChangedGroupAsks_data();
    void leavingAChangedGroupAsks();
    void pictureGoesOnlyIntoItsOwnGroup_data();
    void pictureGoesOnlyIntoItsOwnGroup();
    void removedPictureBecomesNull();
    void everyOfferedTypeIsShown_data();
    void everyOfferedTypeIsShown();
    void unloadableFileIsSaid_data();
    void unloadableFileIsSaid();
    void deleteGoesThroughTheDialog_data();
    void deleteGoesThroughTheDialog();
};

void TestExerciseGroups::opensOnTheGroups()
{
    // The shipped data holds 17 groups, and the list opens on the first, "Bicycling", which has no
    // picture. So the placeholder is shown and the remove mark is hidden.
    auto* w = openGroups();
    QCOMPARE(w->windowTitle(), QStringLiteral("Exercise groups: Sample Diet"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Group Record: 1 out of 17"));
    QCOMPARE(w->dgrExGroups->model()->columnCount(), 1);
    QCOMPARE(w->dgrExGroups->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Bicycling"));
    QVERIFY(find<QLabel>(w, QStringLiteral("imgNoExPic"))->isVisible());
    QVERIFY(!find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));

    QString text;
    // The answer is set up before the click that raises the message, and the message's text is
    // captured into `text`.
    answerMessage(true, &text);
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("imgPicInfo")), Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Before inserting the picture, we recommend you resize it to 135 x 90 pixels (Width "
                                  "x height) using graphics software."));
}

void TestExerciseGroups::newCodesOnlyGrow()
{
    // The highest shipped group code is 23, so the first new record is offered code 24.
    auto* w = openGroups();
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(shownCode(w), 24);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("Cancel"));
    // While a new record is pending, New, Delete and the navigator bar are disabled, so the user
    // can only save or cancel.
    QVERIFY(!w->cmdNew->isEnabled() && !w->cmdDelete->isEnabled() && !w->Adodc1->isEnabled());
    QVERIFY(w->txtDescription->text().isEmpty());
    click(w, QStringLiteral("cmdCancel"));  // works with the description still empty
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    // Still 17 rows: cancelling a new record writes nothing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP")), 17);

    click(w, QStringLiteral("cmdNew"));
    // Within one window the counter only moves forward: the cancelled 24 is skipped, and 25 is
    // taken.
    QCOMPARE(shownCode(w), 25);  // 24 is not offered again
    type(w, QStringLiteral("txtDescription"), QStringLiteral("Yoga"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(description(25), QStringLiteral("Yoga"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(shownCode(w), 26);
    click(w, QStringLiteral("cmdCancel"));
    // Closing, then waiting until the registry no longer holds the window, makes the next
    // openGroups build a fresh window that reads the codes from the database again.
    w->close();
    QTRY_VERIFY(!WindowRegistry::existing<frmExerciseGroup>());

    w = openGroups();
    click(w, QStringLiteral("cmdNew"));
    // 25 is now the highest stored code, so the new window offers 26 again; the 26 cancelled in
    // the earlier window is not remembered.
    QCOMPARE(shownCode(w), 26);  // the next load starts from the highest stored code
    click(w, QStringLiteral("cmdCancel"));
}

void TestExerciseGroups::emptyDescriptionIsRefused()
{
    auto* w = openGroups();
    // An empty description must be refused on Save with a message, leaving focus in the box and
    // the stored row unchanged.
    type(w, QStringLiteral("txtDescription"), QString());
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(text, QStringLiteral("Must enter an exercise group!"));
    QVERIFY(w->txtDescription->hasFocus());
    QCOMPARE(description(1), QStringLiteral("Bicycling"));
    // The background re-checks the box once it has been left.
    type(w, QStringLiteral("txtDescription"), QStringLiteral("Cycling"));
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(description(1), QStringLiteral("Cycling"));
    // setText empties the box without typing into it, and clicking the picture then raises the
    // same refusal.
    w->txtDescription->setText(QString());
    answerMessage(true, &text);
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(text, QStringLiteral("Must enter an exercise group!"));
    // Puts a non-empty description back before the test ends.
    w->txtDescription->setText(QStringLiteral("Cycling"));
}

void TestExerciseGroups::leavingAChangedGroupAsks_data()
{
    // `ok` answers the question, `typed` goes into the description of group 1, `stored` is group
    // 1's stored description afterwards, and `asked` says whether the question is expected.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("asked");
    QTest::newRow("OK writes") << true << "Cycling"
                               << "Cycling" << true;
    QTest::newRow("Cancel restores") << false << "Cycling"
                                     << "Bicycling" << true;
    // Typing the stored text back counts as no change, so moving to another group asks nothing.
    QTest::newRow("typed back") << true << "Bicycling"
                                << "Bicycling" << false;
}

void TestExerciseGroups::leavingAChangedGroupAsks()
{
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, asked);
    auto* w = openGroups();
    type(w, QStringLiteral("txtDescription"), typed);
    QString text;
    // An answer is set up only in the rows where the question is expected.
    if (asked) answerMessage(ok, &text);
    clickGroup(w, 14);
    if (asked) QCOMPARE(text, QStringLiteral("Would you like to change your changes ?"));
    QCOMPARE(shownCode(w), 14);
    QCOMPARE(description(1), stored);
    // Whatever the answer, the move happens: the box then shows group 14, "Walking".
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Walking"));
}

void TestExerciseGroups::pictureGoesOnlyIntoItsOwnGroup_data()
{
    // Each row picks how the test leaves group 1 after choosing a picture: Save, Save after a
    // second chooser is cancelled, OK or Cancel to the question on moving, cancelling a new group,
    // or choosing a file that is no picture.
    QTest::addColumn<QString>("how");
    QTest::newRow("Save") << "save";
    QTest::newRow("Save after a second Get pic. cancelled") << "chooser";
    QTest::newRow("OK to the question") << "ok";
    QTest::newRow("Cancel to the question") << "cancel";
    QTest::newRow("Cancel of a new group") << "new";
    QTest::newRow("not a picture") << "bad";
}

void TestExerciseGroups::pictureGoesOnlyIntoItsOwnGroup()
{
    QFETCH(QString, how);
    const QString path = writePicture(fixture.folder(), QStringLiteral("group.png"), Qt::blue);
    // A text file with a picture-free body, chosen only in the "bad" row.
    const QString bad = fixture.folder() + QStringLiteral("/notes.txt");
    {
        QFile file(bad);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture");
    }
    auto* w = openGroups();
    if (how == QLatin1String("new")) {
        click(w, QStringLiteral("cmdNew"));
        type(w, QStringLiteral("txtDescription"), QStringLiteral("Not kept"));
    }
    QStringList filters;
    // The chooser's answer is set up before the click, and the file types it offered are captured
    // for comparison with kFileTypes.
    answerFileDialog(how == QLatin1String("bad") ? bad : path, &filters);
    const bool shown = how != QLatin1String("bad");
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    QCOMPARE(filters, kFileTypes);
    QCOMPARE(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible(), shown);
    // Only the "bad" row fails to load; its one error report names the button's procedure, and the
    // remove mark stays hidden.
    if (!shown)
        QCOMPARE(
            fixture.takeErrorReports(),
            QStringList{"Error 481 (Invalid picture) in procedure cmdLoadPicture_Click of Form frmExerciseGroup at 0"});
    if (how == QLatin1String("chooser")) {
        // The picture shown is what Save stores, as in every picture slot.
        answerFileDialog(QString());
        click(w, QStringLiteral("cmdLoadPicture"));
        QVERIFY(!w->pctExGroups->pixmap().isNull());
    }
    if (how == QLatin1String("save") || how == QLatin1String("chooser")) {
        click(w, QStringLiteral("cmdUpt"));
    } else if (how == QLatin1String("ok") || how == QLatin1String("cancel")) {
        // Moving to group 14 with a changed picture raises the question; OK saves it into group 1,
        // Cancel drops it.
        answerMessage(how == QLatin1String("ok"));
        clickGroup(w, 14);
    } else if (how == QLatin1String("new")) {
        click(w, QStringLiteral("cmdCancel"));
    }
    // Every row ends on group 14. In the OK and Cancel rows the window is already there, so this
    // second click changes nothing.
    clickGroup(w, 14);
    QVERIFY(storedPicture(14).isNull());  // never into the group moved to
    // Only Save and OK store anything. In the other rows group 1's picture stays NULL, whose
    // toByteArray is the empty array compared against.
    const bool kept = how == QLatin1String("save") || how == QLatin1String("chooser") || how == QLatin1String("ok");
    QCOMPARE(storedPicture(1).toByteArray(), kept ? fileBytes(path) : QByteArray());
    // Still 17 groups, so the cancelled new group of the "new" row was never inserted.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP")), 17);
}

void TestExerciseGroups::removedPictureBecomesNull()
{
    const QString path = writePicture(fixture.folder(), QStringLiteral("group.png"), Qt::red);
    // Group 1 gets a stored picture before the window opens, so the window loads and shows it.
    Db::run(QStringLiteral("UPDATE EX_GROUP SET Ex_Picture = ? WHERE Exercise_GrpCd = 1"), {fileBytes(path)});
    auto* w = openGroups();
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    // With a picture shown, the window reads whole: the remove mark's focus ring stands clear of the
    // picture's frame beside it.
    QVERIFY(TestPictures::drawn());
    // Setting READABILITY_PICTURES to a folder also saves a screenshot of the window there; unset,
    // only the findings are checked.
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    if (!pictures.isEmpty()) w->grab().save(pictures + QStringLiteral("/frmExerciseGroup picture.png"));
    const QList<Readability::Finding> findings = Readability::check(w);
    QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    // Clicking the remove mark clears the slot and brings back the placeholder. Save then writes
    // NULL, not an empty array.
    QTest::mouseClick(find<QLabel>(w, QStringLiteral("lblDelPicture")), Qt::LeftButton);
    QVERIFY(find<QLabel>(w, QStringLiteral("imgNoExPic"))->isVisible());
    QVERIFY(!find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedPicture(1).isNull());
}

void TestExerciseGroups::everyOfferedTypeIsShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");  // written by Qt; empty: `bytes` as given
    QTest::addColumn<QByteArray>("bytes");
    // One row per file type the chooser offers, with the metafile in both its placeable and plain
    // forms, and a PNG for "All Files".
    QTest::newRow("Bitmap") << "red.bmp" << QByteArray("BMP") << QByteArray();
    QTest::newRow("Jpg") << "red.jpg" << QByteArray("JPG") << QByteArray();
    QTest::newRow("Icons") << "red.ico" << QByteArray("ICO") << QByteArray();
    QTest::newRow("placeable metafile") << "red.wmf" << QByteArray() << metafile(true, 30, 20);
    QTest::newRow("plain metafile") << "plain.wmf" << QByteArray() << metafile(false, 30, 20);
    QTest::newRow("Jpeg") << "red.jpeg" << QByteArray("JPEG") << QByteArray();
    // Qt cannot write GIF, so the GIF row supplies ready-made bytes.
    QTest::newRow("Gif") << "red.gif" << QByteArray() << kRedGif;
    QTest::newRow("All Files: png") << "red.png" << QByteArray("PNG") << QByteArray();
}

void TestExerciseGroups::everyOfferedTypeIsShown()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, bytes);
    const QString path = fixture.folder() + QLatin1Char('/') + name;
    if (format.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, format.constData()));
    }
    auto* w = openGroups();
    answerFileDialog(path);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    const QImage shown = w->pctExGroups->pixmap().toImage();
    QVERIFY(!shown.isNull());
    // The middle pixel is checked with a tolerance because JPEG is lossy and the metafile is drawn
    // scaled; anything clearly red passes.
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    QVERIFY2(middle.red() > 230 && middle.green() < 30 && middle.blue() < 30, qPrintable(middle.name()));
    // A successful load marks the slot as changed, so Save will write it.
    QVERIFY(w->pictureSlot->PictureChanged);
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(1).toByteArray(), fileBytes(path));  // the file's own bytes
    // Shown again from the stored bytes.
    clickGroup(w, 14);
    clickGroup(w, 1);
    QVERIFY(TestPictures::drawn());
    QVERIFY(!w->pctExGroups->pixmap().isNull());
}

void TestExerciseGroups::unloadableFileIsSaid_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said");  // the error report
    const QString report = QStringLiteral("Error %1 in procedure cmdLoadPicture_Click of Form frmExerciseGroup at 0");
    // The procedure name in the expected text is the button's, even in the row where the load is
    // reached through its access key.
    QTest::newRow("not an image") << "text" << report.arg(QStringLiteral("481 (Invalid picture)"));
    // A placeable metafile cut to its first 40 bytes: its 22-byte placeable header plus the
    // 18-byte header, with no records after them.
    QTest::newRow("a metafile's header over nothing")
        << "metafile" << report.arg(QStringLiteral("481 (Invalid picture)"));
    // The missing file is reported as error 53 by the window, not by the chooser.
    QTest::newRow("missing") << "missing" << report.arg(QStringLiteral("53 (File not found)"));
    // A photo of 96 MB is refused unread, in a sentence of its own.
    QTest::newRow("a JPEG too large") << "large"
                                      << "This picture is too large: the program shows picture files of up to 16 MB.";
}

// Said through the window's error report, under the procedure of the button; the slot stays as it was,
// and Save then stores nothing of the file and says nothing more.
void TestExerciseGroups::unloadableFileIsSaid()
{
    QFETCH(QString, how);
    QFETCH(QString, said);
    const QString chosen = writePicture(fixture.folder(), QStringLiteral("group.png"), Qt::blue);
    // The large row writes a real JPEG as photo.jpg; the other rows write a file named bad.wmf,
    // even when its body is plain text.
    const QString bad =
        fixture.folder() + (how == QLatin1String("large") ? QStringLiteral("/photo.jpg") : QStringLiteral("/bad.wmf"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (how == QLatin1String("large")) {
            QImage image(30, 20, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(&file, "JPEG"));
            // Resizing pads the small JPEG with zero bytes up to 96 * 1024 * 1024 = 100663296
            // bytes. The file starts like a valid image but is far over the limit.
            QVERIFY(file.resize(96 * 1024 * 1024));
        } else {
            file.write(how == QLatin1String("metafile") ? metafile(true, 30, 20).left(40) : QByteArray("no picture"));
        }
    }
    auto* w = openGroups();
    // A picture chosen earlier stays shown and chosen.
    answerFileDialog(chosen);
    click(w, QStringLiteral("cmdLoadPicture"));
    QVERIFY(TestPictures::drawn());
    const QImage before = w->pctExGroups->pixmap().toImage();
    // Clearing the flag means any change flag seen after the failed load could only have been set
    // by that failure.
    w->pictureSlot->PictureChanged = false;  // as if saved: the failure must not set it
    // A name of no file is typed into the chooser, which takes it and closes.
    QStringList chooserSaid;
    // The file is deleted first, and its name is then typed into the chooser. Anything the chooser
    // itself says about the name is collected into chooserSaid, which must stay empty.
    if (how == QLatin1String("missing")) {
        QVERIFY(QFile::remove(bad));
        typeInFileDialog(bad, &chooserSaid);
    } else {
        answerFileDialog(bad);
    }
    // The load is reached through its access key here rather than a click on the button.
    pressAccessKey(Qt::Key_G);
    QVERIFY(TestPictures::drawn());
    QVERIFY2(chooserSaid.isEmpty(), qPrintable(chooserSaid.join(QStringLiteral(" | "))));
    QCOMPARE(fixture.takeErrorReports(), QStringList{said});
    // The earlier picture, its path and the unchanged flag all survive the failed load.
    QCOMPARE(w->pctExGroups->pixmap().toImage(), before);
    QVERIFY(find<QLabel>(w, QStringLiteral("lblDelPicture"))->isVisible());
    QVERIFY(!find<QLabel>(w, QStringLiteral("imgNoExPic"))->isVisible());
    QVERIFY(!w->pictureSlot->PictureChanged);
    QCOMPARE(w->pictureSlot->PicturePath, chosen);
    // Save still stores the earlier PNG's bytes and raises no further error report.
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedPicture(1).toByteArray(), fileBytes(chosen));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
}

void TestExerciseGroups::deleteGoesThroughTheDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("option");
    // Code 23 is a shipped group and is refused with a plain message. Group 30 is inserted by the
    // test and goes through the delete dialog, whose options are cancel, transfer or delete.
    QTest::newRow("23 is shipped") << 23 << "";
    QTest::newRow("cancelled") << 30 << "optCancel";
    QTest::newRow("transfer") << 30 << "optTransfer";
    QTest::newRow("delete with exercises") << 30 << "optDelete";
}

void TestExerciseGroups::deleteGoesThroughTheDialog()
{
    QFETCH(int, code);
    QFETCH(QString, option);
    // Group 30 and exercise 612 inside it are added before the window opens, so the list starts
    // with 18 groups.
    Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (30, 'AAA mine')"));
    addExercise(612, QStringLiteral("Mine"), 30, 3.0);
    auto* w = openGroups();
    clickGroup(w, code);
    QString text;
    QString caption;
    QString target;
    if (option.isEmpty()) {
        answerMessage(true, &text);
    } else {
        // The dialog is handled as it opens: its caption and the combo's current target are
        // recorded, the option is picked, and the dialog's cmdCancel is clicked.
        answerNext([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            target = find<QComboBox>(dialog, QStringLiteral("cmbGroup"))->currentData().toString();
            click(dialog, option);
            click(dialog, QStringLiteral("cmdCancel"));
        });
    }
    click(w, QStringLiteral("cmdDelete"));
    const int groups = count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP"));
    if (option.isEmpty()) {
        QCOMPARE(text, QStringLiteral("Original exercise groups cannot be deleted !!"));
        // The shipped group stays, the list keeps 18 groups, the window remains on 23 and is not
        // left in editing mode.
        QCOMPARE(groups, 18);
        QCOMPARE(shownCode(w), 23);
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
        return;
    }
    QCOMPARE(caption, QStringLiteral("Delete exercise group: Sample Diet"));
    // The window passes the group code to the dialog as text.
    QCOMPARE(w->TheExGroup, QStringLiteral("30"));
    QCOMPARE(groups, option == QLatin1String("optCancel") ? 18 : 17);
    // An invalid value means exercise 612 no longer exists. That is expected only after optDelete;
    // transfer moves it to the combo's target, and cancel leaves it in 30.
    const QVariant group = exerciseValue(612, QStringLiteral("Ex_GrpCd"));
    if (option == QLatin1String("optDelete"))
        QVERIFY(!group.isValid());
    else
        QCOMPARE(group.toString(), option == QLatin1String("optTransfer") ? target : QStringLiteral("30"));
    // The list is read again and stands on the first group.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Group Record: 1 out of %1").arg(groups));
    // While group 30 exists, "AAA mine" is the first row of the re-read list; without it the first
    // row is "Bicycling".
    QCOMPARE(w->txtDescription->text(),
             option == QLatin1String("optCancel") ? QStringLiteral("AAA mine") : QStringLiteral("Bicycling"));
}

QTEST_MAIN(TestExerciseGroups)
#include "tst_exercisegroups.moc"
