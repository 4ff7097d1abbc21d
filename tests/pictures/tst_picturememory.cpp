// The decoder's memory limit, which a build with the address sanitizer cannot set (the sanitizer
// reserves terabytes of shadow memory at start): this test is built without it. Its own program stands
// in for the decoder: asked to map some memory, it answers its input (a PNG) when the system gives it,
// and refuses when not.

#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QtTest>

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
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    qputenv(kStandIn, QByteArray::number(megabytes));
    Answer answer{Ending::Missing, QImage()};
    bool answered = false;
    const PictureDecoder::Request request(png, QSize(133, 88), 1, [&](const Answer& given) {
        answer = given;
        answered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
    qunsetenv(kStandIn);
    QCOMPARE(answer.ending, ending);
}

int main(int argc, char** argv)
{
    const QByteArray megabytes = qgetenv(kStandIn);
    if (!megabytes.isEmpty()) return standIn(megabytes.toLongLong());
    QCoreApplication app(argc, argv);
    TestPictureMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturememory.moc"
