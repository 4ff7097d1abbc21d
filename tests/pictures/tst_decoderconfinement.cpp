// What the picture decoder can do: once it has loaded what it needs it touches no file of the
// person's, uses no network and starts no process (a stand-in linked with the decoder's confinement
// tries each), yet still draws what it draws, text in a metafile's faces included; and whatever
// program stands in for it, as root or not, nothing it starts outlives its run.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "TestPictures.h"
#include "pictures/PictureSlot.h"

namespace {
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A placeable metafile of 400 x 100 units writing "Hello" in large letters, once in each family
// (named as a person's program names them), black on white.
QByteArray textMetafile()
{
    QByteArray records;
    QDataStream out(&records, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto record = [&](quint16 function, const QByteArray& parameters) {
        out << quint32(3 + parameters.size() / 2) << function;
        out.writeRawData(parameters.constData(), int(parameters.size()));
    };
    const auto words = [](std::initializer_list<qint16> values) {
        QByteArray bytes;
        QDataStream words(&bytes, QIODevice::WriteOnly);
        words.setByteOrder(QDataStream::LittleEndian);
        for (qint16 value : values) words << value;
        return bytes;
    };
    record(0x020B, words({0, 0}));      // the window's origin
    record(0x020C, words({100, 400}));  // and its extent, height first
    const char* const families[] = {"Arial", "Times New Roman", "Courier New", "Symbol"};
    for (int i = 0; i < 4; ++i) {
        // A font of 24 units, then its name in 32 bytes.
        QByteArray font = words({-24, 0, 0, 0, 400}) + QByteArray(8, '\0');
        font += QByteArray(families[i]).leftJustified(32, '\0');
        record(0x02FB, font);
        record(0x012D, words({qint16(i)}));  // selected
        record(0x0521, words({5}) + QByteArray("Hello\0", 6) + words({qint16(25 * i), 10}));
    }
    out << quint32(3) << quint16(0);
    const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 400, 100, 96, 0, 0};
    QByteArray bytes;
    QDataStream head(&bytes, QIODevice::WriteOnly);
    head.setByteOrder(QDataStream::LittleEndian);
    quint16 checksum = 0;
    for (quint16 value : placeable) {
        head << value;
        checksum ^= value;
    }
    head << checksum << quint16(1) << quint16(9) << quint16(0x0300) << quint32(9 + records.size() / 2) << quint16(4)
         << quint32(40) << quint16(0);
    return bytes + records;
}

// Waits for the label's drawing; null when none came.
QImage shown(QLabel& label, const QByteArray& bytes)
{
    PictureView view(&label);
    view.show(bytes);
    if (!TestPictures::drawn()) return QImage();
    return label.pixmap().toImage();
}

// The lines of the process's status that name its users, groups and capabilities, each by its name.
QMap<QByteArray, QByteArray> privileges(qint64 pid)
{
    QMap<QByteArray, QByteArray> found;
    const QList<QByteArray> lines = readFile(QStringLiteral("/proc/%1/status").arg(pid)).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        if (name == "Uid" || name == "Gid" || name == "Groups" || name.startsWith("Cap"))
            found.insert(name, line.mid(colon + 1).simplified());
    }
    return found;
}

// Whether the process waits in a read of its standard input: the system call it is in, and the first
// argument.
bool readsItsInput(qint64 pid)
{
    const QList<QByteArray> call = readFile(QStringLiteral("/proc/%1/syscall").arg(pid)).split(' ');
    return call.size() > 1 && call[0] == QByteArray::number(SYS_read) && call[1] == "0x0";
}

// The sleeper the stand-in decoders start: its length in seconds, under 30, is this run's own.
QByteArray sleeperToken() { return "29." + QByteArray::number(QCoreApplication::applicationPid()); }
}  // namespace

class TestDecoderConfinement : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void init();
    void theConfinedDecoderHarmsNothing();
    void metafileTextIsDrawnConfined();
    void theDecoderReadsWithNoPrivilege();
    void aDecoderThatCannotLetGoDrawsNothing_data();
    void aDecoderThatCannotLetGoDrawsNothing();
    void nothingADecoderStartsOutlivesIt_data();
    void nothingADecoderStartsOutlivesIt();
};

void TestDecoderConfinement::init()
{
    PictureDecoder::forget();
    PictureDecoder::setProgram(QStringLiteral(HALVORA_BUILT_DECODER));
    PictureDecoder::setLimits(3, 30000);
}

// Each try fails with EPERM, and the person's file keeps its bytes under its own name.
void TestDecoderConfinement::theConfinedDecoderHarmsNothing()
{
    const QString file = dir.filePath(QStringLiteral("records.db"));
    const QString other = dir.filePath(QStringLiteral("taken"));
    const QByteArray bytes = "the person's records";
    QVERIFY(writeFile(file, bytes));
    QProcess standIn;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    standIn.setProcessEnvironment(environment);
    standIn.start(QStringLiteral(HALVORA_DECODER_STAND_IN), {file, other});
    QVERIFY(standIn.waitForFinished(30000));
    QCOMPARE(standIn.exitStatus(), QProcess::NormalExit);
    QCOMPARE(standIn.exitCode(), 0);
    const QList<QByteArray> lines = standIn.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 11);
    for (const QByteArray& line : lines) QVERIFY2(line.endsWith(": refused: EPERM"), line.constData());
    QCOMPARE(readFile(file), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("records.db")});
}

// The faces a metafile's text is written in are loaded before the decoder is confined: each of the
// four lines of text leaves dark letters in its own band of the drawing.
void TestDecoderConfinement::metafileTextIsDrawnConfined()
{
    QLabel label;
    label.setFixedSize(400, 100);
    const QImage image = shown(label, textMetafile());
    QVERIFY(!image.isNull());
    for (int band = 0; band < 4; ++band) {
        int dark = 0;
        for (int y = band * 25; y < band * 25 + 25 && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(dark > 20, qPrintable(QStringLiteral("band %1: %2 dark pixels").arg(band).arg(dark)));
    }
}

// Before it reads a byte of its input the decoder holds no capability; started as root it is the user
// and group nobody with no other group, and can win back none (the bounding set is empty). It still
// draws what it reads from its pipe.
void TestDecoderConfinement::theDecoderReadsWithNoPrivilege()
{
    QProcess decoder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    decoder.setProcessEnvironment(environment);
    decoder.start(QStringLiteral(HALVORA_BUILT_DECODER), {QStringLiteral("40"), QStringLiteral("30")});
    QVERIFY(decoder.waitForStarted(30000));
    // Its start-up is short: counted in looks at it, each a millisecond apart.
    int looks = 0;
    while (!readsItsInput(decoder.processId()) && decoder.state() == QProcess::Running && ++looks < 30000)
        QThread::msleep(1);
    QVERIFY2(readsItsInput(decoder.processId()), "the decoder never waited for its input");
    const QMap<QByteArray, QByteArray> held = privileges(decoder.processId());
    for (const char* set : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
        QCOMPARE(held.value(set), QByteArray("0000000000000000"));
    if (getuid() == 0) {
        QCOMPARE(held.value("CapBnd"), QByteArray("0000000000000000"));
        QCOMPARE(held.value("Uid"), QByteArray("65534 65534 65534 65534"));
        QCOMPARE(held.value("Gid"), QByteArray("65534 65534 65534 65534"));
        QCOMPARE(held.value("Groups"), QByteArray());
    } else {
        const QByteArray user = QByteArray::number(getuid());
        QCOMPARE(held.value("Uid"), user + ' ' + user + ' ' + user + ' ' + user);
    }
    decoder.write(TestPictures::png(Qt::red, 20, 10));
    decoder.closeWriteChannel();
    QVERIFY(decoder.waitForFinished(30000));
    QCOMPARE(decoder.exitStatus(), QProcess::NormalExit);
    QCOMPARE(decoder.exitCode(), 0);
    QCOMPARE(decoder.readAllStandardOutput().size(), 16 + 20 * 10 * 4);  // the header and the pixels
}

void TestDecoderConfinement::aDecoderThatCannotLetGoDrawsNothing_data()
{
    QTest::addColumn<QList<int>>("withheld");  // the capabilities taken from the bounding set before it starts
    QTest::newRow("no right to change user or group") << QList<int>{CAP_SETUID, CAP_SETGID};
    QTest::newRow("no right to change user") << QList<int>{CAP_SETUID};
    QTest::newRow("no right to change group") << QList<int>{CAP_SETGID};
    QTest::newRow("no right to empty the bounding set") << QList<int>{CAP_SETPCAP};
}

// Started as root where the system withholds a right it needs to let go (a container without
// CAP_SETUID), the decoder would read the picture as root, or with a capability it could win back: it
// ends as not ready before it reads a byte, and draws nothing.
void TestDecoderConfinement::aDecoderThatCannotLetGoDrawsNothing()
{
    QFETCH(QList<int>, withheld);
    if (getuid() != 0) QSKIP("the decoder lets go of root only when started as root: run the tests as root");
    QProcess decoder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    decoder.setProcessEnvironment(environment);
    // Root still, and whatever the bounding set keeps, as the decoder begins.
    decoder.setChildProcessModifier([withheld] {
        for (int capability : withheld)
            if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) _exit(99);
    });
    decoder.start(QStringLiteral(HALVORA_BUILT_DECODER), {QStringLiteral("40"), QStringLiteral("30")});
    QVERIFY(decoder.waitForStarted(30000));
    decoder.write(TestPictures::png(Qt::red, 20, 10));
    decoder.closeWriteChannel();
    QVERIFY(decoder.waitForFinished(30000));
    QCOMPARE(decoder.exitStatus(), QProcess::NormalExit);
    QCOMPARE(decoder.exitCode(), PictureLimits::kNotReady);
    QCOMPARE(decoder.readAllStandardOutput().size(), 0);
}

void TestDecoderConfinement::nothingADecoderStartsOutlivesIt_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<int>("clockLimit");  // milliseconds
    // The script waits (without starting anything) long enough for a started sleeper to be seen.
    QTest::newRow("then ends") << QByteArray("exec sleep 0.5") << 30000;
    QTest::newRow("then hangs") << "exec sleep " + sleeperToken() << 1000;
}

// A decoder that leaves its session and process group behind escapes a kill of the group; it can
// start no process, so nothing of its run is left once the slot is done with it.
void TestDecoderConfinement::nothingADecoderStartsOutlivesIt()
{
    QFETCH(QByteArray, ending);
    QFETCH(int, clockLimit);
    PictureDecoder::setProgram(
        TestPictures::standInDecoder(dir.path(), "setsid sleep " + sleeperToken() + " &\n" + ending));
    PictureDecoder::setLimits(3, clockLimit);
    QLabel label;
    QVERIFY(shown(label, TestPictures::png(Qt::red)).isNull());
    QCOMPARE(TestPictures::runningWith(sleeperToken()), 0);
}

QTEST_MAIN(TestDecoderConfinement)
#include "tst_decoderconfinement.moc"
