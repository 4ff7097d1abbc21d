// The picture slot's decoding: a metafile is drawn by its own short-lived process, which a file that
// never finishes cannot outlast, and bytes past the size cap are no picture at all.

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/AppError.h"
#include "platform/PictureSlot.h"
#include "platform/WorkCount.h"

namespace {
// A placeable metafile of 4 x 4 units drawing one StretchDIB record of a red 2 x 2 bitmap, whose
// bitmap header claims `headerSize` bytes (40 is the true size).
QByteArray stretchDibMetafile(quint32 headerSize)
{
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << quint32(0x00CC0020) << quint16(0);                     // copy the source; colours as RGB values
        for (quint16 value : {2, 2, 0, 0, 4, 4, 0, 0}) out << value;  // source h, w, y, x; destination
        out << headerSize << qint32(2) << qint32(2) << quint16(1) << quint16(24);
        for (quint32 value : {0, 16, 0, 0, 0, 0}) out << value;
        for (int row = 0; row < 2; ++row)
            for (quint8 value : {0, 0, 255, 0, 0, 255, 0, 0}) out << value;  // two red pixels, padded
    }
    const quint32 recordWords = 3 + quint32(record.size()) / 2;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 4, 4, 96, 0, 0};
    quint16 checksum = 0;
    for (quint16 value : placeable) {
        out << value;
        checksum ^= value;
    }
    out << checksum;
    out << quint16(1) << quint16(9) << quint16(0x0300) << quint32(9 + recordWords + 3) << quint16(0) << recordWords
        << quint16(0);
    out << recordWords << quint16(0x0F43);
    out.writeRawData(record.constData(), int(record.size()));
    out << quint32(3) << quint16(0);
    return bytes;
}

// A red PNG followed by zeros up to `size` bytes (Qt reads a PNG with bytes after its end).
QByteArray paddedPng(qint64 size)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(size - bytes.size(), '\0');
    return bytes;
}
}  // namespace

class TestPictureSlot : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void chosenFilesAreShownOrRefused_data();
    void chosenFilesAreShownOrRefused();
    void storedBytesPastTheCapAreNoPicture();
    void undrawableBytesGoToTheDecoderOnce();
};

void TestPictureSlot::chosenFilesAreShownOrRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("metafile with a true bitmap header") << stretchDibMetafile(40) << true;
    // These keep the drawing library busy for ever: the decoder is killed.
    QTest::newRow("bitmap header of 0 bytes") << stretchDibMetafile(0) << false;
    QTest::newRow("bitmap header of 4 bytes") << stretchDibMetafile(4) << false;
    QTest::newRow("bitmap header of 36 bytes") << stretchDibMetafile(36) << false;
    QTest::newRow("at the size cap") << paddedPng(PictureSlot::kLargestPicture) << true;
    QTest::newRow("past the size cap") << paddedPng(PictureSlot::kLargestPicture + 1) << false;
}

void TestPictureSlot::chosenFilesAreShownOrRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const QString path = dir.filePath(QStringLiteral("picture"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read = "earlier";
    try {
        const QImage image = PictureSlot::load(path, read);
        QVERIFY(shown);
        QCOMPARE(read, bytes);
        QCOMPARE(image.size(), QSize(4, 4));
        QCOMPARE(image.pixelColor(1, 1).rgb(), QColor(Qt::red).rgb());
    } catch (const AppError& e) {
        QVERIFY2(!shown, qPrintable(e.description()));
        QCOMPARE(e.number(), 481);
        QCOMPARE(e.description(), QStringLiteral("Invalid picture"));
        QVERIFY(read.isEmpty());
    }
}

void TestPictureSlot::storedBytesPastTheCapAreNoPicture()
{
    QVERIFY(!PictureSlot::decode(paddedPng(PictureSlot::kLargestPicture)).isNull());
    QVERIFY(PictureSlot::decode(paddedPng(PictureSlot::kLargestPicture + 1)).isNull());
}

// A window that shows the same stored picture again (the food dictionary, at every food of a group)
// waits for a decoder that cannot draw it only the first time.
void TestPictureSlot::undrawableBytesGoToTheDecoderOnce()
{
    const QByteArray endless = stretchDibMetafile(0);
    QVERIFY(PictureSlot::decode(endless).isNull());
    const WorkCount::Counts before = WorkCount::now();
    QVERIFY(PictureSlot::decode(endless).isNull());
    QCOMPARE((WorkCount::now() - before).decoders, qint64(0));
    // Bytes that draw are drawn each time they are shown.
    const QByteArray drawn = stretchDibMetafile(40);
    QVERIFY(!PictureSlot::decode(drawn).isNull());
    QVERIFY(!PictureSlot::decode(drawn).isNull());
    QCOMPARE((WorkCount::now() - before).decoders, qint64(2));
}

QTEST_MAIN(TestPictureSlot)
#include "tst_pictureslot.moc"
