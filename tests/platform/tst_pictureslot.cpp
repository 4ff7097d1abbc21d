// The picture slot's decoding: every picture, whatever its format, is drawn by its own short-lived,
// confined process, which a file that never finishes cannot outlast; bytes past the size cap and files
// that are no regular file are no picture at all; a picture drawn once is kept.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "TestPictures.h"
#include "platform/AppError.h"
#include "platform/PictureSlot.h"
#include "platform/WorkCount.h"

using Ending = PictureSlot::Ending;
Q_DECLARE_METATYPE(PictureSlot::Ending)

namespace {
// The limits the tests give the decoder: three seconds of processor time (a plain picture at the size
// cap takes the instrumented decoder over half a second, more on a busy machine), and a clock limit far
// beyond it, so that a busy machine never turns a processor-time kill into a clock-time one.
constexpr int kProcessorSeconds = 3;
constexpr int kClockMilliseconds = 30000;

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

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

}  // namespace

class TestPictureSlot : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A decoder in place of the built one: a shell script of `body`.
    QString fakeDecoder(const QByteArray& body) { return TestPictures::standInDecoder(dir.path(), body); }

private slots:
    void init();
    void everyFormatIsDrawnByTheDecoder_data();
    void everyFormatIsDrawnByTheDecoder();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void aPictureIsDecodedOnce();
    void replacedDecoders_data();
    void replacedDecoders();
    void theDecoderStartsConfined();
    void labelsShareOneDrawing();
};

void TestPictureSlot::init()
{
    PictureSlot::forgetDrawings();
    PictureSlot::setDecoder(QStringLiteral(HALVORA_BUILT_DECODER));
    PictureSlot::setDecoderLimits(kProcessorSeconds, kClockMilliseconds);
}

void TestPictureSlot::everyFormatIsDrawnByTheDecoder_data()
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

// Chosen through the file, as Get pic. takes it: shown as the decoder drew it, or refused.
void TestPictureSlot::everyFormatIsDrawnByTheDecoder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Ending, ending);
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(writeFile(path, bytes));
    const WorkCount::Counts before = WorkCount::now();
    QByteArray read = "earlier";
    try {
        const QImage image = PictureSlot::load(path, read);
        QCOMPARE(ending, Ending::Drawn);
        QCOMPARE(read, bytes);
        QCOMPARE(image.size(), QSize(4, 4));
        const QColor pixel = image.pixelColor(1, 1);
        QVERIFY2(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60, qPrintable(pixel.name()));
    } catch (const AppError& e) {
        QVERIFY2(ending != Ending::Drawn, qPrintable(e.description()));
        QCOMPARE(e.number(), 481);
        QCOMPARE(e.description(), QStringLiteral("Invalid picture"));
        QVERIFY(read.isEmpty());
    }
    // One decoder, stopped at its limit where the bytes never finish; none for bytes past the cap.
    QCOMPARE(decodersStarted(before), qint64(ending == Ending::None ? 0 : 1));
    QCOMPARE(PictureSlot::lastEnding(), ending);
    // Stored bytes show the same.
    QCOMPARE(PictureSlot::decode(bytes).isNull(), ending != Ending::Drawn);
}

void TestPictureSlot::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QFile::remove(fifo);
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("zeros.jpg"));
    QFile::remove(link);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << 481;
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom") << 481;
    QTest::newRow("a link to /dev/zero") << link << 481;
    QTest::newRow("a FIFO") << fifo << 481;
    QTest::newRow("a folder") << dir.path() << 481;
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing.png")) << 53;
}

// A name that leads to a device or a FIFO is refused at once: nothing is read, no decoder starts.
void TestPictureSlot::onlyRegularFilesAreRead()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    const WorkCount::Counts before = WorkCount::now();
    QByteArray read = "earlier";
    try {
        PictureSlot::load(path, read);
        QFAIL("taken");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), error);
    }
    QVERIFY(read.isEmpty());
    QCOMPARE(decodersStarted(before), qint64(0));
}

// A window shows the same stored picture again and again (the food dictionary, at every food of a
// group): whether drawn or undrawable, it goes to the decoder once in the run.
void TestPictureSlot::aPictureIsDecodedOnce()
{
    const QByteArray endless = TestPictures::stretchDibMetafile(0);
    const QByteArray drawn = TestPictures::stretchDibMetafile(40);
    const WorkCount::Counts before = WorkCount::now();
    QVERIFY(PictureSlot::decode(endless).isNull());
    QVERIFY(!PictureSlot::decode(drawn).isNull());
    QCOMPARE(decodersStarted(before), qint64(2));
    for (int showing = 0; showing < 3; ++showing) {
        QVERIFY(PictureSlot::decode(endless).isNull());
        QCOMPARE(PictureSlot::decode(drawn).size(), QSize(4, 4));
    }
    QCOMPARE(decodersStarted(before), qint64(2));
}

void TestPictureSlot::replacedDecoders_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("triedAgain");
    QTest::addColumn<int>("clockLimit");  // milliseconds
    const QString large = dir.filePath(QStringLiteral("large.png"));
    QVERIFY(writeFile(large, encoded(red(3000, 10), "PNG")));
    // A decoder that sleeps ends at the clock limit (it can start no other process: tst_decoderconfinement).
    QTest::newRow("sleeps") << "exec sleep " + sleeperToken() << Ending::OutOfClockTime << true << 300;
    QTest::newRow("answers without end") << QByteArray("exec cat /dev/zero") << Ending::Refused << false
                                         << kClockMilliseconds;
    QTest::newRow("answers a drawing larger than promised")
        << "exec cat " + QFile::encodeName(large) << Ending::Refused << false << kClockMilliseconds;
    QTest::newRow("refuses") << QByteArray("exit 1") << Ending::Refused << false << kClockMilliseconds;
    QTest::newRow("cannot start") << QByteArray() << Ending::NotStarted << true << kClockMilliseconds;
}

// Whatever a decoder does, the window gets no picture within the limits, and only the decoder's own
// refusal keeps the bytes from it for the rest of the run.
void TestPictureSlot::replacedDecoders()
{
    QFETCH(QByteArray, script);
    QFETCH(Ending, ending);
    QFETCH(bool, triedAgain);
    QFETCH(int, clockLimit);
    QString decoder;
    if (script.isEmpty()) {  // executable, but no program the system can start
        decoder = dir.filePath(QStringLiteral("not-a-program"));
        QVERIFY(writeFile(decoder, QByteArray(64, 'x')));
        QFile::setPermissions(decoder, QFile::ReadOwner | QFile::ExeOwner);
    } else {
        decoder = fakeDecoder(script);
    }
    PictureSlot::setDecoder(decoder);
    PictureSlot::setDecoderLimits(kProcessorSeconds, clockLimit);
    const QByteArray bytes = encoded(red(), "PNG");
    const WorkCount::Counts before = WorkCount::now();
    QVERIFY(PictureSlot::decode(bytes).isNull());
    QCOMPARE(PictureSlot::lastEnding(), ending);
    QCOMPARE(TestPictures::runningWith(sleeperToken()), 0);
    QVERIFY(PictureSlot::decode(bytes).isNull());
    QCOMPARE(decodersStarted(before), qint64(triedAgain ? 2 : 1));
    // The built decoder draws the bytes once it is back.
    PictureSlot::setDecoder(QStringLiteral(HALVORA_BUILT_DECODER));
    PictureSlot::setDecoderLimits(kProcessorSeconds, kClockMilliseconds);
    QCOMPARE(PictureSlot::decode(bytes).isNull(), !triedAgain);
}

// The decoder starts in a process group of its own, with no new privileges, none of the program's
// descriptors but its pipes, and small limits. The stand-in checks each with the shell's own commands
// (it may start no process) and answers a picture only when all hold.
void TestPictureSlot::theDecoderStartsConfined()
{
    const QString picture = dir.filePath(QStringLiteral("drawn.png"));
    QVERIFY(writeFile(picture, encoded(red(), "PNG")));
    const int inherited = ::open("/dev/null", O_RDONLY);  // a descriptor left open on exec
    QVERIFY(inherited > 2);
    const QByteArray script = QByteArray(R"(
fail() { exit 1; }
[ -e /proc/$$/fd/%FD% ] && fail
read -r stat < /proc/$$/stat
set -- $stat
[ "$5" = "$$" ] || fail
while read -r key value; do [ "$key" = "NoNewPrivs:" ] && privs=$value; done < /proc/$$/status
[ "$privs" = 1 ] || fail
while read -r line; do
    set -- $line
    case "$line" in
    "Max cpu time"*) [ "$4" = %CPU% ] || fail ;;
    "Max file size"*) [ "$4" = 0 ] || fail ;;
    "Max processes"*) [ "$3" = 0 ] || fail ;;
    "Max open files"*) [ "$4" -le 64 ] || fail ;;
    "Max core file size"*) [ "$5" = 0 ] || fail ;;
    esac
done < /proc/$$/limits
exec cat %PICTURE%
)")
                                  .replace("%FD%", QByteArray::number(inherited))
                                  .replace("%CPU%", QByteArray::number(kProcessorSeconds))
                                  .replace("%PICTURE%", QFile::encodeName(picture));
    PictureSlot::setDecoder(fakeDecoder(script));
    const QImage image = PictureSlot::decode(encoded(red(), "BMP"));
    ::close(inherited);
    QCOMPARE(PictureSlot::lastEnding(), Ending::Drawn);
    QCOMPARE(image.size(), QSize(4, 4));
}

// Two labels showing the same bytes (the food groups and the food dictionary) wait for one decoder; one
// that moves on leaves the other waiting, and a third is shown the drawing at once.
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
    QCOMPARE(PictureSlot::drawingsUnderway(), 1);
    firstView.clear();
    QVERIFY(secondView.drawing());
    QVERIFY(TestPictures::drawn());
    QVERIFY(first.pixmap().isNull());
    QCOMPARE(second.pixmap().size(), QSize(4, 4));
    thirdView.show(bytes);
    QVERIFY(!thirdView.drawing());
    QCOMPARE(third.pixmap().size(), QSize(4, 4));
    QCOMPARE(decodersStarted(before), qint64(1));
}

QTEST_MAIN(TestPictureSlot)
#include "tst_pictureslot.moc"
