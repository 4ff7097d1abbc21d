// The picture decoder with no label: a picture read at the size of the box it is shown in, as root and
// as a person, the drawings a run keeps, each way a decoder can end remembered as it deserves, its
// process group ended whole, and nothing of it left once the program is gone.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "TestPictures.h"
#include "TestPicturesPlainUser.h"
#include "pictures/PictureDecoder.h"
#include "platform/Clock.h"
#include "platform/WorkCount.h"

using PictureDecoder::Answer;
using PictureDecoder::Ending;
Q_DECLARE_METATYPE(PictureDecoder::Ending)
Q_DECLARE_METATYPE(QList<TestPictures::HardLimit>)

using TestPictures::encoded;

namespace {
// Three seconds of processor time for the instrumented decoder, and a clock limit far beyond it, so
// that a busy machine never turns a processor-time kill into a clock-time one.
constexpr int kProcessorSeconds = 3;
constexpr int kClockMilliseconds = 30000;
// The picture box's contents at one device pixel a pixel.
const QSize kBox(133, 88);
const QDateTime kNoon(QDate(2024, 5, 1), QTime(12, 0));

// Asks for the drawing of `bytes` and waits for the answer.
Answer ask(const QByteArray& bytes, QSize box = kBox)
{
    Answer answer{Ending::Missing, QImage()};
    bool answered = false;
    const PictureDecoder::Request request(bytes, box, 1, [&](const Answer& given) {
        answer = given;
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 60000)) qWarning("no answer");
    return answer;
}

qint64 decodersSince(const WorkCount::Counts& before) { return (WorkCount::now() - before).decoders; }

QImage filled(const QColor& colour, int width = 4, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Set to a decoder, this program asks it for one drawing and waits for ever: the program a test kills.
const char* const kAskAndWait = "HALVORA_ASK_AND_WAIT";

int askAndWait(int argc, char** argv, const QByteArray& decoder)
{
    QCoreApplication app(argc, argv);
    PictureDecoder::setProgram(QFile::decodeName(decoder));
    PictureDecoder::setLimits(3, 600000);
    const PictureDecoder::Request request(encoded(filled(Qt::red), "PNG"), kBox, 1, [](const Answer&) {});
    return app.exec();
}

QByteArray status(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class TestPictureDecoder : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString standIn(const QByteArray& body) { return TestPictures::standInDecoder(dir.path(), body); }

private slots:
    void init();
    void cleanup();
    void phonePhotosAreReadAtTheBoxSize_data();
    void phonePhotosAreReadAtTheBoxSize();
    void theDrawingComesBackPixelForPixel_data();
    void theDrawingComesBackPixelForPixel();
    void drawsAsAPlainUser_data();
    void drawsAsAPlainUser();
    void theRealDecoderRunsConfined();
    void noDecoderOutlivesItsProgram();
    void theLastHundredDrawingsAreKept();
    void eachEndingIsRememberedAsItDeserves_data();
    void eachEndingIsRememberedAsItDeserves();
    void theWholeGroupEnds();
    void theDecoderStartsConfined();
    void theDecoderIsGivenOnlyWhatItNeeds();
};

void TestPictureDecoder::init()
{
    PictureDecoder::forget();
    PictureDecoder::setProgram(TestPictures::reachable(QStringLiteral(HALVORA_BUILT_DECODER)));
    PictureDecoder::setLimits(kProcessorSeconds, kClockMilliseconds);
    PictureDecoder::setRetryPause(10000);
    Clock::setFixed(kNoon);
}

void TestPictureDecoder::cleanup()
{
    QVERIFY(TestPictures::drawn());
    Clock::reset();
}

void TestPictureDecoder::phonePhotosAreReadAtTheBoxSize_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("box");
    QTest::newRow("12 megapixels, one device pixel a pixel") << QSize(4000, 3000) << kBox;
    QTest::newRow("20 megapixels, two device pixels a pixel") << QSize(5472, 3648) << kBox * 2;
}

// The decoder is told the box and reads the photo at its size: within the program's own limit of two
// seconds of processor time, it answers a drawing of the box, no larger.
void TestPictureDecoder::phonePhotosAreReadAtTheBoxSize()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, box);
    const QByteArray bytes = TestPictures::phonePhoto(photo.width(), photo.height());
    QVERIFY2(bytes.size() > 4 * 1024 * 1024, qPrintable(QString::number(bytes.size())));
    PictureDecoder::setLimits(2, kClockMilliseconds);
    const Answer answer = ask(bytes, box);
    QCOMPARE(answer.ending, Ending::Drawn);
    QCOMPARE(answer.image.size(), photo.scaled(box, Qt::KeepAspectRatio));
}

void TestPictureDecoder::theDrawingComesBackPixelForPixel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("drawing");
    QImage shades(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < shades.height(); ++y)
        for (int x = 0; x < shades.width(); ++x) shades.setPixel(x, y, qRgba(x * 36, y * 60, 200, 255 - x * y * 8));
    QTest::newRow("a PNG of colours and transparency") << encoded(shades, "PNG") << shades;
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QTest::newRow("a metafile") << TestPictures::stretchDibMetafile(40) << red;
}

// Whatever the format, the program is given the decoder's pixels as they are, its colours and
// transparency unchanged.
void TestPictureDecoder::theDrawingComesBackPixelForPixel()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, drawing);
    const Answer answer = ask(bytes);
    QCOMPARE(answer.ending, Ending::Drawn);
    QCOMPARE(answer.image.convertToFormat(QImage::Format_ARGB32), drawing);
}

void TestPictureDecoder::drawsAsAPlainUser_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QList<TestPictures::HardLimit>>("limits");
    QTest::newRow("a phone photo of 12 megapixels")
        << QStringLiteral("phonePhotosAreReadAtTheBoxSize:12 megapixels, one device pixel a pixel")
        << QList<TestPictures::HardLimit>{};
    // Limits the person's own account holds below the decoder's: the decoder keeps them.
    const QString drawing = QStringLiteral("theDrawingComesBackPixelForPixel");
    // Below the hard limit the decoder asks (a second over its own), and all the time this whole test
    // program gets: a busy machine takes more of it to start a sanitizer build.
    QTest::newRow("processor time held at 3 s") << drawing << QList<TestPictures::HardLimit>{{RLIMIT_CPU, 3}};
    QTest::newRow("open files held at 30") << drawing << QList<TestPictures::HardLimit>{{RLIMIT_NOFILE, 30}};
}

// A person is not root: the decoder draws for them what it draws for root, under the limits their own
// account sets, however much lower. (Their limit on processes holds threads too, which the readers and
// the scaling start.)
void TestPictureDecoder::drawsAsAPlainUser()
{
    QFETCH(QString, function);
    QFETCH(QList<TestPictures::HardLimit>, limits);
    QString why;
    const bool passed =
        TestPictures::passesAsPlainUser(function, limits, {QStringLiteral(HALVORA_BUILT_DECODER)}, &why);
    QVERIFY2(passed, qPrintable(why));
}

// The built decoder, on a picture that keeps its reader busy, has confined itself before it reads it:
// no new privileges, and a second filter (its own) over the one it was started under.
void TestPictureDecoder::theRealDecoderRunsConfined()
{
    PictureDecoder::setLimits(20, 60000);
    const QByteArray decoder = QByteArrayLiteral(HALVORA_BUILT_DECODER);
    auto request =
        std::make_unique<PictureDecoder::Request>(TestPictures::manyScanJpeg(6000), kBox, 1, [](const Answer&) {});
    // Only this run's own decoder: other tests may be running the same program meanwhile.
    const QByteArray parent = "\nPPid:\t" + QByteArray::number(QCoreApplication::applicationPid()) + "\n";
    const auto ours = [&] {
        QList<qint64> found;
        for (const qint64 pid : TestPictures::processesWith(decoder))
            if (status(pid).contains(parent)) found << pid;
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(ours().size(), 1, 60000);
    const qint64 pid = ours().value(0);
    const bool confined = QTest::qWaitFor([&] { return status(pid).contains("Seccomp_filters:\t2\n"); }, 60000);
    const QByteArray seen = status(pid);
    QVERIFY2(confined, seen.constData());
    QVERIFY2(seen.contains("\nSeccomp:\t2\n"), seen.constData());
    QVERIFY2(seen.contains("\nNoNewPrivs:\t1\n"), seen.constData());
    QVERIFY(PictureDecoder::underway() == 1);  // still reading: confined before the picture was read
    request.reset();
    QTRY_COMPARE_WITH_TIMEOUT(ours().size(), 0, 30000);
}

// A program that crashed or was killed takes its decoder with it, even one that waits without using
// processor time: the program here is this test run again, killed while its decoder waits.
void TestPictureDecoder::noDecoderOutlivesItsProgram()
{
    const QByteArray token = "4325." + QByteArray::number(QCoreApplication::applicationPid());
    const QString decoder = standIn("exec sleep " + token);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kAskAndWait), decoder);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(TestPictures::runningWith(token), 1, 30000);
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished());
    const bool ended = QTest::qWaitFor([&] { return TestPictures::runningWith(token) == 0; }, 2000);
    for (const qint64 pid : TestPictures::processesWith(token)) ::kill(pid_t(pid), SIGKILL);
    QVERIFY(ended);
}

// Kept by a fingerprint of their bytes, not the bytes themselves: a hundred pictures of a megabyte
// each all come back drawn, and no decoder starts for them again. Another box is another drawing.
void TestPictureDecoder::theLastHundredDrawingsAreKept()
{
    QList<QByteArray> pictures;
    for (int i = 0; i < 100; ++i) {
        QByteArray bytes = encoded(filled(QColor(i, 255 - i, 7)), "PNG");
        bytes.append(1024 * 1024 - bytes.size(), '\0');  // read as the PNG it begins with
        pictures << bytes;
    }
    const WorkCount::Counts before = WorkCount::now();
    for (const QByteArray& picture : std::as_const(pictures)) QCOMPARE(ask(picture).ending, Ending::Drawn);
    QCOMPARE(decodersSince(before), qint64(100));
    for (int i = 0; i < 100; ++i) {
        const Answer answer = ask(pictures[i]);
        QCOMPARE(answer.ending, Ending::None);
        QCOMPARE(answer.image.pixelColor(1, 1), QColor(i, 255 - i, 7));
    }
    QCOMPARE(decodersSince(before), qint64(100));
    QCOMPARE(ask(pictures[0], QSize(2, 2)).image.size(), QSize(2, 2));
    QCOMPARE(decodersSince(before), qint64(101));
}

void TestPictureDecoder::eachEndingIsRememberedAsItDeserves_data()
{
    QTest::addColumn<QByteArray>("script");  // empty: no program the system can start
    QTest::addColumn<int>("processorSeconds");
    QTest::addColumn<int>("clockMilliseconds");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("triedAtOnce");  // decoders started by a second showing at once
    QTest::addColumn<int>("triedLater");   // and by one after a pause
    const QByteArray sleeper = "exec sleep 4323." + QByteArray::number(QCoreApplication::applicationPid());
    QTest::newRow("refuses") << QByteArray("exit 1") << kProcessorSeconds << kClockMilliseconds << Ending::Refused << 0
                             << 0;
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << kProcessorSeconds << kClockMilliseconds
                             << Ending::Crashed << 0 << 0;
    QTest::newRow("killed from outside") << QByteArray("kill -KILL $$") << kProcessorSeconds << kClockMilliseconds
                                         << Ending::Killed << 0 << 1;
    QTest::newRow("runs out of processor time")
        << QByteArray("while :; do :; done") << 1 << kClockMilliseconds << Ending::OutOfProcessorTime << 0 << 1;
    QTest::newRow("runs out of clock time") << sleeper << kProcessorSeconds << 300 << Ending::OutOfClockTime << 0 << 1;
    QTest::newRow("cannot start") << QByteArray() << kProcessorSeconds << kClockMilliseconds << Ending::NotStarted << 1
                                  << 1;
    QTest::newRow("cannot confine itself") << "exit " + QByteArray::number(PictureLimits::kNotReady)
                                           << kProcessorSeconds << kClockMilliseconds << Ending::NotReady << 1 << 1;
}

// Bytes the decoder refuses or crashes on (a crash is the bytes' doing) never go to it again in the run;
// bytes it runs out of time on, on a busy machine, or is killed on from outside (the system short of
// memory) are no fault of theirs: tried again at a showing after a pause, not at the next one. A decoder
// that could not start or get ready says nothing of the bytes: they are tried at the next showing.
void TestPictureDecoder::eachEndingIsRememberedAsItDeserves()
{
    QFETCH(QByteArray, script);
    QFETCH(int, processorSeconds);
    QFETCH(int, clockMilliseconds);
    QFETCH(Ending, ending);
    QFETCH(int, triedAtOnce);
    QFETCH(int, triedLater);
    QString decoder = dir.filePath(QStringLiteral("not-a-program"));
    if (script.isEmpty()) {
        QVERIFY(writeFile(decoder, QByteArray(64, 'x')));
        QFile::setPermissions(decoder, QFile::ReadOwner | QFile::ExeOwner);
    } else {
        decoder = standIn(script);
    }
    PictureDecoder::setProgram(decoder);
    PictureDecoder::setLimits(processorSeconds, clockMilliseconds);
    const QByteArray bytes = encoded(filled(Qt::red), "PNG");
    const WorkCount::Counts before = WorkCount::now();
    const Answer first = ask(bytes);
    QCOMPARE(first.ending, ending);
    QVERIFY(first.image.isNull());
    QVERIFY(ask(bytes).image.isNull());
    QCOMPARE(decodersSince(before), qint64(1 + triedAtOnce));
    Clock::setFixed(kNoon.addSecs(11));
    QVERIFY(ask(bytes).image.isNull());
    QCOMPARE(decodersSince(before), qint64(1 + triedAtOnce + triedLater));
}

// A process in the decoder's group (as one the decoder started would be, where it may) ends with the
// decoder's run, whoever the tests run as: the run ends the group before it reaps the leader.
void TestPictureDecoder::theWholeGroupEnds()
{
    // The stand-in waits, without working, until the test opens the FIFO; then it refuses.
    const QString go = dir.filePath(QStringLiteral("go"));
    QFile::remove(go);
    QCOMPARE(mkfifo(QFile::encodeName(go).constData(), 0600), 0);
    const QString decoder = standIn("read -r go < " + QFile::encodeName(go) + "\nexit 1");
    PictureDecoder::setProgram(decoder);
    bool answered = false;
    const PictureDecoder::Request request(encoded(filled(Qt::red), "PNG"), kBox, 1,
                                          [&](const Answer&) { answered = true; });
    QTRY_COMPARE_WITH_TIMEOUT(TestPictures::runningWith(QFile::encodeName(decoder)), 1, 30000);
    const pid_t group = getpgid(pid_t(TestPictures::processesWith(QFile::encodeName(decoder)).value(0)));
    QVERIFY(group > 0);
    const QByteArray token = "4324." + QByteArray::number(QCoreApplication::applicationPid());
    QProcess member;
    member.setChildProcessModifier([group] { setpgid(0, group); });
    member.start(QStringLiteral("sleep"), {QString::fromLatin1(token)});
    QVERIFY(member.waitForStarted());
    QCOMPARE(getpgid(pid_t(member.processId())), group);
    QFile fifo(go);
    QVERIFY(fifo.open(QIODevice::WriteOnly));
    fifo.write("go\n");
    fifo.close();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
    QCOMPARE(PictureDecoder::lastEnding(), Ending::Refused);
    QTRY_COMPARE(TestPictures::runningWith(token), 0);
    QTRY_COMPARE(member.state(), QProcess::NotRunning);
    QCOMPARE(member.exitStatus(), QProcess::CrashExit);
}

// The decoder starts in a process group of its own, with no new privileges, none of the program's
// descriptors but its pipes, small limits, and death with the program's, told the box in device pixels.
// The stand-in checks each with the shell's own commands (it may start no process) and answers a picture
// only when all hold.
void TestPictureDecoder::theDecoderStartsConfined()
{
    const QString picture = dir.filePath(QStringLiteral("drawn"));
    QVERIFY(writeFile(picture, TestPictures::decoderAnswer(filled(Qt::red))));
    const int inherited = ::open("/dev/null", O_RDONLY);  // a descriptor left open on exec
    QVERIFY(inherited > 2);
    const QByteArray script = QByteArray(R"(
fail() { exit 1; }
[ "$1 $2" = "133 88" ] || fail
[ -e /proc/$$/fd/%FD% ] && fail
read -r stat < /proc/$$/stat
set -- $stat
[ "$5" = "$$" ] || fail
while read -r key value; do [ "$key" = "NoNewPrivs:" ] && privs=$value; done < /proc/$$/status
[ "$privs" = 1 ] || fail
while read -r key value; do [ "$key" = "PPid:" ] && parent=$value; done < /proc/$$/status
[ "$parent" = %PARENT% ] || fail
while read -r line; do
    set -- $line
    case "$line" in
    "Max cpu time"*) [ "$4" = %CPU% ] || fail ;;
    "Max file size"*) [ "$4" = 0 ] || fail ;;
    "Max open files"*) [ "$4" -le 64 ] || fail ;;
    "Max core file size"*) [ "$5" = 0 ] || fail ;;
    esac
done < /proc/$$/limits
exec cat %PICTURE%
)")
                                  .replace("%FD%", QByteArray::number(inherited))
                                  .replace("%CPU%", QByteArray::number(kProcessorSeconds))
                                  .replace("%PARENT%", QByteArray::number(QCoreApplication::applicationPid()))
                                  .replace("%PICTURE%", QFile::encodeName(picture));
    PictureDecoder::setProgram(standIn(script));
    const Answer answer = ask(encoded(filled(Qt::red), "BMP"));
    ::close(inherited);
    QCOMPARE(answer.ending, Ending::Drawn);
    QCOMPARE(answer.image.size(), QSize(4, 4));
}

// The decoder starts with only the part of the program's environment it reads: a library the program
// was told to preload, or any variable of the person's, never reaches it.
void TestPictureDecoder::theDecoderIsGivenOnlyWhatItNeeds()
{
    const QByteArray token = "4331." + QByteArray::number(QCoreApplication::applicationPid());
    PictureDecoder::setProgram(standIn("exec sleep " + token));
    qputenv("LD_PRELOAD", "");
    qputenv("HALVORA_NOT_FOR_THE_DECODER", "1");
    const auto restore = qScopeGuard([] {
        qunsetenv("LD_PRELOAD");
        qunsetenv("HALVORA_NOT_FOR_THE_DECODER");
    });
    QByteArray environment;
    {
        const PictureDecoder::Request request(encoded(filled(Qt::red), "PNG"), kBox, 1, [](const Answer&) {});
        QTRY_COMPARE_WITH_TIMEOUT(TestPictures::runningWith(token), 1, 30000);
        QFile file(QStringLiteral("/proc/%1/environ").arg(TestPictures::processesWith(token).value(0)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        environment = file.readAll();
    }
    QByteArrayList names;
    for (const QByteArray& entry : environment.split('\0'))
        if (!entry.isEmpty()) names << entry.left(entry.indexOf('='));
    QVERIFY2(!names.contains("LD_PRELOAD"), environment.replace('\0', ' ').constData());
    QVERIFY2(!names.contains("HALVORA_NOT_FOR_THE_DECODER"), environment.replace('\0', ' ').constData());
}

int main(int argc, char** argv)
{
    const QByteArray decoder = qgetenv(kAskAndWait);
    if (!decoder.isEmpty()) return askAndWait(argc, argv, decoder);
    QCoreApplication app(argc, argv);
    TestPictureDecoder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_picturedecoder.moc"
