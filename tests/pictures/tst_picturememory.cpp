// The decoder's memory limit, which a build with the address sanitizer cannot set (the sanitizer
// reserves terabytes of shadow memory at start): this test is built without it. Its own program stands
// in for the decoder: asked to map some memory, it answers its input (a drawing as the decoder answers
// one) when the system gives it, and refuses when not.

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QtTest>

#include "PictureFiles.h"
#include "TestPicturesPlainUser.h"
#include "pictures/PictureDecoder.h"

using PictureDecoder::Answer;
using PictureDecoder::Ending;
Q_DECLARE_METATYPE(PictureDecoder::Ending)

namespace {
const char* const kStandIn = "HALVORA_STAND_IN_MAPS_MB";

int standIn(qint64 megabytes)
{
    void* mapped = mmap(nullptr, size_t(megabytes) << 20, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return 1;
    char chunk[65536];
    for (ssize_t got; (got = read(STDIN_FILENO, chunk, sizeof chunk)) > 0;)
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = write(STDOUT_FILENO, chunk + put, size_t(got - put));
            if (written <= 0) return 1;
            put += written;
        }
    return 0;
}
}  // namespace

class TestPictureMemory : public QObject {
    Q_OBJECT
private slots:
    void theDecoderHasAGigabyte_data();
    void theDecoderHasAGigabyte();
    void aLowerLimitIsKept();
    void aRunAsThePersonSaysWhyItFailed_data();
    void aRunAsThePersonSaysWhyItFailed();
};

void TestPictureMemory::theDecoderHasAGigabyte_data()
{
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<Ending>("ending");
    QTest::newRow("half a gigabyte") << 512 << Ending::Drawn;
    QTest::newRow("two gigabytes") << 2048 << Ending::Refused;
}

void TestPictureMemory::theDecoderHasAGigabyte()
{
    QFETCH(int, megabytes);
    QFETCH(Ending, ending);
    PictureDecoder::forget();
    PictureDecoder::setProgram(QCoreApplication::applicationFilePath());
    PictureDecoder::setLimits(3, 30000);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray drawing = TestPictures::decoderAnswer(red);
    // The decoder is given nothing of the program's environment: the stand-in takes the megabytes it
    // maps as the box's width, the first of the three numbers a decoder is started with.
    Answer answer{Ending::Missing, QImage()};
    bool answered = false;
    const PictureDecoder::Request request(drawing, QSize(megabytes, 88), 1, [&](const Answer& given) {
        answer = given;
        answered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
    QCOMPARE(answer.ending, ending);
}

// A person whose account holds memory below a gigabyte (here 900 MB, as this program is started) still
// sees pictures: the decoder keeps the lower limit, which a user who is not root may not raise.
void TestPictureMemory::aLowerLimitIsKept()
{
    QString why;
    const bool passed = TestPictures::passesAsPlainUser(QStringLiteral("theDecoderHasAGigabyte:half a gigabyte"),
                                                        {{RLIMIT_AS, quint64(900) << 20}}, {}, &why);
    QVERIFY2(passed, qPrintable(why));
}

void TestPictureMemory::aRunAsThePersonSaysWhyItFailed_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QByteArray>("standIn");  // the stand-in's megabytes: it then waits for its input
    QTest::addColumn<QStringList>("said");
    QTest::newRow("a test function it lacks")
        << QStringLiteral("noSuchFunction") << QByteArray()
        << QStringList{QStringLiteral("ended with exit code 1; it wrote:"), QStringLiteral("noSuchFunction")};
    QTest::newRow("a run that does not end") << QStringLiteral("theDecoderHasAGigabyte") << QByteArray("1")
                                             << QStringList{QStringLiteral("had not ended after 2 s and was killed")};
}

// The run as the person that fails says how, with what it wrote, and one that does not end is ended.
void TestPictureMemory::aRunAsThePersonSaysWhyItFailed()
{
    QFETCH(QString, function);
    QFETCH(QByteArray, standIn);
    QFETCH(QStringList, said);
    TestPictures::PlainUserRun run({}, {}, 2);
    QProcessEnvironment added;
    if (!standIn.isEmpty()) added.insert(QString::fromLatin1(kStandIn), QString::fromLatin1(standIn));
    QVERIFY(!run.run({function}, added));
    for (const QString& part : std::as_const(said)) QVERIFY2(run.failure().contains(part), qPrintable(run.failure()));
}

int main(int argc, char** argv)
{
    const QByteArray megabytes = qgetenv(kStandIn);
    if (!megabytes.isEmpty()) return standIn(megabytes.toLongLong());
    // Started as the decoder is: the box's width, height and the screen's scale.
    if (argc == 4) {
        bool numbers = true;
        for (int i = 1; i < 4; ++i) {
            bool ok = false;
            QByteArray(argv[i]).toDouble(&ok);
            numbers = numbers && ok;
        }
        if (numbers) return standIn(QByteArray(argv[1]).toLongLong());
    }
    QCoreApplication app(argc, argv);
    TestPictureMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturememory.moc"
