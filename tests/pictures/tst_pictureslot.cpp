// The picture slot and its label, as the windows use them: every chosen file and every stored picture,
// whatever its format, is drawn by the decoder while the window goes on; bytes past the size cap and
// files that are no regular file are no picture at all; whatever a decoder does, a label gets no
// picture it did not draw.

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "TestPictures.h"
#include "TestSupport.h"
#include "pictures/PictureSlot.h"
#include "platform/Database.h"
#include "platform/WorkCount.h"

using PictureDecoder::Ending;
using namespace TestSupport;
Q_DECLARE_METATYPE(PictureDecoder::Ending)

using TestPictures::encoded;

namespace {

QImage red(int width = 4, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A red PNG followed by zeros up to `size` bytes (Qt reads a PNG with bytes after its end).
QByteArray paddedPng(qint64 size)
{
    QByteArray bytes = encoded(red(), "PNG");
    bytes.append(size - bytes.size(), '\0');
    return bytes;
}

// The length of the stand-in decoder's sleep, in seconds: long, and this run's own.
QByteArray sleeperToken() { return "4321." + QByteArray::number(QCoreApplication::applicationPid()); }

qint64 decodersStarted(const WorkCount::Counts& before) { return (WorkCount::now() - before).decoders; }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isRed(const QPixmap& pixmap)
{
    const QColor pixel = pixmap.toImage().pixelColor(1, 1);
    return pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
}
}  // namespace

class TestPictureSlot : public QObject {
    Q_OBJECT
    Fixture fixture;
    QTemporaryDir dir;

private slots:
    void init() { fixture.initShipped(); }
    void cleanup()
    {
        QVERIFY(TestPictures::drawn());
        fixture.cleanup();
    }
    void chosenFilesAreDrawnByTheDecoder_data();
    void chosenFilesAreDrawnByTheDecoder();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void hostileDecodersLeaveTheLabelEmpty_data();
    void hostileDecodersLeaveTheLabelEmpty();
    void aDecoderNotReadyIsSaidAsThat();
    void labelsShareOneDrawing();
    void aPictureShownAgainKeepsItsDecoder();
    void storedPicturesAreReadAsTheWindowSeesThem();
    void aSaveInsideASaveWaitsForTheSameDrawing();
};

void TestPictureSlot::chosenFilesAreDrawnByTheDecoder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Ending>("ending");  // None: refused before any decoder starts
    QTest::newRow("metafile") << TestPictures::stretchDibMetafile(40) << Ending::Drawn;
    QTest::newRow("PNG at the size cap") << paddedPng(PictureSlot::kLargestPicture) << Ending::Drawn;
    QTest::newRow("bitmap") << encoded(red(), "BMP") << Ending::Drawn;
    QTest::newRow("JPEG") << encoded(red(), "JPEG") << Ending::Drawn;
    QTest::newRow("no picture") << QByteArray("this is no picture") << Ending::Refused;
    QTest::newRow("past the size cap") << paddedPng(PictureSlot::kLargestPicture + 1) << Ending::None;
    // These keep a reader busy for many seconds or for ever: the decoder runs out of processor time.
    QTest::newRow("metafile, bitmap header of 0 bytes")
        << TestPictures::stretchDibMetafile(0) << Ending::OutOfProcessorTime;
    QTest::newRow("metafile, bitmap header of 4 bytes")
        << TestPictures::stretchDibMetafile(4) << Ending::OutOfProcessorTime;
    QTest::newRow("metafile, bitmap header of 36 bytes")
        << TestPictures::stretchDibMetafile(36) << Ending::OutOfProcessorTime;
    QTest::newRow("progressive JPEG of 6000 scans") << TestPictures::manyScanJpeg(6000) << Ending::OutOfProcessorTime;
}

// Chosen through the file, as Get pic. takes it: shown as the decoder drew it, or said to be no
// picture, with the slot as it was; stored, the same bytes show the same, from what the run learnt.
void TestPictureSlot::chosenFilesAreDrawnByTheDecoder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Ending, ending);
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(writeFile(path, bytes));
    QWidget window;
    PictureSlot slot(&window, {}, QStringLiteral("frmTest"));
    QString said;
    if (ending != Ending::Drawn) answerMessageBox(&said);
    const WorkCount::Counts before = WorkCount::now();
    slot.take(path);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(slot.PicturePath, ending == Ending::Drawn ? path : QString());
    QCOMPARE(slot.chosenBytes, ending == Ending::Drawn ? bytes : QByteArray());
    QCOMPARE(slot.PictureChanged, ending == Ending::Drawn);
    if (ending == Ending::Drawn) {
        QCOMPARE(slot.pictureBox->pixmap().size(), QSize(4, 4));
        QVERIFY(isRed(slot.pictureBox->pixmap()));
    } else {
        // A picture past the cap is refused unread, as too large.
        QCOMPARE(said,
                 ending == Ending::None
                     ? QStringLiteral("This picture is too large: the program shows picture files of up to 16 MB.")
                     : QStringLiteral("Invalid picture"));
        QVERIFY(slot.pictureBox->pixmap().isNull());
    }
    // One decoder, stopped at its limit where the bytes never finish; none for bytes past the cap.
    QCOMPARE(decodersStarted(before), qint64(ending == Ending::None ? 0 : 1));
    QCOMPARE(PictureDecoder::lastEnding(), ending);
    slot.showStored(bytes);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(slot.pictureBox->pixmap().isNull(), ending != Ending::Drawn);
    QCOMPARE(decodersStarted(before), qint64(ending == Ending::None ? 0 : 1));
}

void TestPictureSlot::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("said");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QFile::remove(fifo);
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("zeros.jpg"));
    QFile::remove(link);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << "Invalid picture";
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom") << "Invalid picture";
    QTest::newRow("a link to /dev/zero") << link << "Invalid picture";
    QTest::newRow("a FIFO") << fifo << "Invalid picture";
    QTest::newRow("a folder") << dir.path() << "Invalid picture";
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing.png")) << "File not found";
}

// A name that leads to a device or a FIFO is refused at once: nothing is read, no decoder starts, and
// a picture chosen before stays chosen.
void TestPictureSlot::onlyRegularFilesAreRead()
{
    QFETCH(QString, path);
    QFETCH(QString, said);
    const QString green = dir.filePath(QStringLiteral("green.png"));
    QVERIFY(writeFile(green, TestPictures::png(Qt::green)));
    QWidget window;
    PictureSlot slot(&window, {}, QStringLiteral("frmTest"));
    slot.take(green);
    QVERIFY(TestPictures::drawn());
    const WorkCount::Counts before = WorkCount::now();
    QString text;
    answerMessageBox(&text);
    QVERIFY(!slot.take(path));
    QCOMPARE(text, said);
    QVERIFY(!slot.choosing());
    QCOMPARE(decodersStarted(before), qint64(0));
    QCOMPARE(slot.PicturePath, green);
    QCOMPARE(slot.chosenBytes, TestPictures::png(Qt::green));
}

void TestPictureSlot::hostileDecodersLeaveTheLabelEmpty_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("clockLimit");  // milliseconds
    QTest::newRow("sleeps") << "exec sleep " + sleeperToken() << Ending::OutOfClockTime << 300;
    QTest::newRow("answers without end") << QByteArray("exec cat /dev/zero") << Ending::Refused << 30000;
    // Answers whose header lies (the box is 135 x 90): each is refused whole.
    const QByteArray drawing = TestPictures::decoderAnswer(red());
    QByteArray otherLines = drawing;
    otherLines[12] = char(20);  // a line of 20 bytes, the pixels as many as 4 x 4 would have
    const QList<std::pair<const char*, QByteArray>> lies = {
        {"a drawing wider than the box", TestPictures::decoderAnswer(red(136, 10))},
        {"a drawing taller than the box", TestPictures::decoderAnswer(red(10, 91))},
        {"a drawing short of its pixels", drawing.chopped(1)},
        {"a drawing with bytes after its pixels", drawing + QByteArray(1, '\0')},
        {"a header of other lines", otherLines},
        {"a PNG", encoded(red(), "PNG")},
    };
    for (const auto& [name, answer] : lies) {
        const QString file = dir.filePath(QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY(writeFile(file, answer));
        QTest::newRow(name) << "exec cat " + QFile::encodeName(file) << Ending::Refused << 30000;
    }
    QTest::newRow("refuses") << QByteArray("exit 1") << Ending::Refused << 30000;
    QTest::newRow("cannot start") << QByteArray() << Ending::NotStarted << 30000;
}

// Shown as a window shows stored bytes: whatever the decoder does, the label gets no picture within the
// limits, and no process of the decoder's is left running.
void TestPictureSlot::hostileDecodersLeaveTheLabelEmpty()
{
    QFETCH(QByteArray, script);
    QFETCH(Ending, ending);
    QFETCH(int, clockLimit);
    QString decoder;
    if (script.isEmpty()) {  // executable, but no program the system can start
        decoder = dir.filePath(QStringLiteral("not-a-program"));
        QVERIFY(writeFile(decoder, QByteArray(64, 'x')));
        QFile::setPermissions(decoder, QFile::ReadOwner | QFile::ExeOwner);
    } else {
        decoder = TestPictures::standInDecoder(dir.path(), script);
    }
    PictureDecoder::setProgram(decoder);
    PictureDecoder::setLimits(3, clockLimit);
    QLabel label;
    label.setFixedSize(135, 90);
    PictureView view(&label);
    view.show(encoded(red(), "PNG"));
    QVERIFY(view.drawing());
    QVERIFY(TestPictures::drawn());
    QVERIFY(label.pixmap().isNull());
    QCOMPARE(PictureDecoder::lastEnding(), ending);
    QCOMPARE(TestPictures::runningWith(sleeperToken()), 0);
}

// A decoder that could not confine itself drew nothing, and says nothing of the picture: the person is
// told so, not that the picture is invalid, and the same file chosen again is sent to the decoder again.
void TestPictureSlot::aDecoderNotReadyIsSaidAsThat()
{
    const QString green = dir.filePath(QStringLiteral("green.png"));
    QVERIFY(writeFile(green, TestPictures::png(Qt::green)));
    PictureDecoder::setProgram(
        TestPictures::standInDecoder(dir.path(), "exit " + QByteArray::number(PictureLimits::kNotReady)));
    QWidget window;
    PictureSlot slot(&window, {}, QStringLiteral("frmTest"));
    QString said;
    answerMessageBox(&said);
    const WorkCount::Counts before = WorkCount::now();
    slot.take(green);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(said, QStringLiteral("The picture program halvora-metafile could not shut itself off from your files and "
                                  "the network, so it drew nothing. The picture itself may be fine."));
    QVERIFY(slot.PicturePath.isEmpty());
    PictureDecoder::setProgram(QStringLiteral(HALVORA_BUILT_DECODER));
    slot.take(green);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(slot.PicturePath, green);
    QCOMPARE(decodersStarted(before), qint64(2));
}

// Two labels showing the same bytes (the food groups and the food dictionary) wait for one decoder, and
// a third is shown the drawing kept.
void TestPictureSlot::labelsShareOneDrawing()
{
    QLabel first;
    QLabel second;
    QLabel third;
    for (QLabel* label : {&first, &second, &third}) label->setFixedSize(135, 90);
    PictureView firstView(&first);
    PictureView secondView(&second);
    PictureView thirdView(&third);
    const QByteArray bytes = encoded(red(), "BMP");
    const WorkCount::Counts before = WorkCount::now();
    firstView.show(bytes);
    secondView.show(bytes);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(first.pixmap().size(), QSize(4, 4));
    QCOMPARE(second.pixmap().size(), QSize(4, 4));
    thirdView.show(bytes);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(third.pixmap().size(), QSize(4, 4));
    QCOMPARE(decodersStarted(before), qint64(1));
}

// A label given the same picture again, in bytes of its own (a window reads them anew), while the decoder
// draws it, goes on waiting for that decoder: it is not ended and started again.
void TestPictureSlot::aPictureShownAgainKeepsItsDecoder()
{
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString picture = dir.filePath(QStringLiteral("red"));
    QFile::remove(go);
    QCOMPARE(mkfifo(QFile::encodeName(go).constData(), 0600), 0);
    QVERIFY(writeFile(picture, TestPictures::decoderAnswer(red())));
    // The stand-in answers once the test opens the FIFO.
    const QString decoder = TestPictures::standInDecoder(
        dir.path(), "read -r go < " + QFile::encodeName(go) + "\nexec cat " + QFile::encodeName(picture));
    PictureDecoder::setProgram(decoder);
    QLabel label;
    label.setFixedSize(135, 90);
    PictureView view(&label);
    const QByteArray bytes = encoded(red(), "BMP");
    const WorkCount::Counts before = WorkCount::now();
    view.show(bytes);
    QTRY_COMPARE(TestPictures::runningWith(QFile::encodeName(decoder)), 1);
    view.show(QByteArray(bytes.constData(), bytes.size()));
    QTRY_COMPARE(PictureDecoder::underway(), 1);
    QCOMPARE(TestPictures::runningWith(QFile::encodeName(decoder)), 1);
    QFile fifo(go);
    QVERIFY(fifo.open(QIODevice::WriteOnly));
    fifo.write("go\n");
    fifo.close();
    QVERIFY(TestPictures::drawn());
    QCOMPARE(label.pixmap().size(), QSize(4, 4));
    QCOMPARE(decodersStarted(before), qint64(1));
}

// A stored picture is read off the window's thread, and shows once read; while the window's connection
// holds a transaction open, what it wrote is read, not the file's last committed value. A query that
// fails is said in a sentence, and the label stays empty.
void TestPictureSlot::storedPicturesAreReadAsTheWindowSeesThem()
{
    const BoundQuery query{QStringLiteral("SELECT Fd_Picture FROM FD_GROUP WHERE FdGrp_Cd = ?"),
                           {QStringLiteral("0100")}};
    Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '0100'"), {encoded(red(6, 3), "PNG")});
    QLabel label;
    label.setFixedSize(135, 90);
    PictureView view(&label);
    const WorkCount::Counts before = WorkCount::now();
    const WorkCount::Counts beforeOff = WorkCount::offWindow();
    view.showRead(query);
    QVERIFY(TestPictures::drawn());
    QCOMPARE(label.pixmap().size(), QSize(6, 3));
    // Read, once, and not on the window's thread.
    QCOMPARE((WorkCount::now() - before).statements, qint64(0));
    QCOMPARE((WorkCount::offWindow() - beforeOff).statements, qint64(1));
    {
        Db::Transaction transaction;
        Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = '0100'"),
                {encoded(red(2, 5), "PNG")});
        view.clear();
        view.showRead(query);
        QVERIFY(TestPictures::drawn());
        QCOMPARE(label.pixmap().size(), QSize(2, 5));
        transaction.commit();
    }
    QString said;
    answerMessageBox(&said);
    view.showRead({QStringLiteral("SELECT No_Such_Column FROM FD_GROUP"), {}});
    QVERIFY(TestPictures::drawn());
    QVERIFY2(said.startsWith(QStringLiteral("The stored picture could not be read: ")), qPrintable(said));
    QVERIFY(label.pixmap().isNull());
}

// A save that starts while another waits for the chosen file's drawing (a handler reached meanwhile)
// waits for the same answer: both take the picture as it comes, and neither runs out first.
void TestPictureSlot::aSaveInsideASaveWaitsForTheSameDrawing()
{
    // Clock time enough for a machine running the whole suite at once (30 s once ran out there): the
    // waits end when the answer comes, a second on.
    PictureDecoder::setLimits(3, 120000);
    const QString green = dir.filePath(QStringLiteral("green.png"));
    QVERIFY(writeFile(green, TestPictures::png(Qt::green)));
    PictureDecoder::setProgram(TestPictures::lateDecoder(dir.path(), 1));
    QWidget window;
    PictureSlot slot(&window, {}, QStringLiteral("frmTest"));
    const WorkCount::Counts before = WorkCount::now();
    QVERIFY(slot.take(green));
    std::optional<bool> inner;
    QTimer::singleShot(0, &slot, [&] { inner = slot.settle(); });
    QElapsedTimer waited;
    waited.start();
    const bool outer = slot.settle();
    QCOMPARE(inner, std::optional<bool>(true));
    QVERIFY(outer);
    QCOMPARE(slot.PicturePath, green);
    // Drawn as the answer came; should it not be, how long the saves waited, whether a decoder started
    // and how its run ended.
    QVERIFY2(slot.pictureBox->pixmap().size() == QSize(12, 8),
             qPrintable(QStringLiteral("not drawn: the saves waited %1 ms, %2 decoder(s) started, %3 request(s) "
                                       "still waiting, the last run ended as %4 (Ending)")
                            .arg(waited.elapsed())
                            .arg(decodersStarted(before))
                            .arg(PictureDecoder::underway())
                            .arg(int(PictureDecoder::lastEnding()))));
}

QTEST_MAIN(TestPictureSlot)
#include "tst_pictureslot.moc"
