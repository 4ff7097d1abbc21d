#include "TestPictures.h"

#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include "TestSupport.h"
#include "pictures/PictureDecoder.h"
#include "pictures/StoredBytes.h"

namespace TestPictures {

QByteArray png(const QColor& colour, int width, int height)
{
    // Format_RGB32 has no alpha, so every pixel is exactly the fill colour.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "PNG");
}

// The record's parameters go into their own buffer first, so that their length is known for the
// size fields written before them; all fields are little-endian.
QByteArray stretchDibMetafile(quint32 headerSize)
{
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << quint32(0x00CC0020) << quint16(0);                     // copy the source; colours as RGB values
        for (quint16 value : {2, 2, 0, 0, 4, 4, 0, 0}) out << value;  // source h, w, y, x; destination
        // The header written here is always 40 bytes, whatever headerSize claims: 4 + 4 + 4 + 2 +
        // 2 here and 24 more below.
        out << headerSize << qint32(2) << qint32(2) << quint16(1) << quint16(24);
        for (quint32 value : {0, 16, 0, 0, 0, 0}) out << value;
        for (int row = 0; row < 2; ++row)
            for (quint8 value : {0, 0, 255, 0, 0, 255, 0, 0}) out << value;  // two red pixels, padded
    }
    // Record size in 16-bit words: its parameters plus three words for its own size and function
    // fields. With 4 + 2 + 16 + 40 + 16 = 78 bytes of parameters this is 3 + 39 = 42.
    const quint32 recordWords = 3 + quint32(record.size()) / 2;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 4, 4, 96, 0, 0};
    // XOR of the ten words just before it, written right after them.
    quint16 checksum = 0;
    for (quint16 value : placeable) {
        out << value;
        checksum ^= value;
    }
    out << checksum;
    // The total here counts the 9 words these seven fields take, the record, and the 3-word
    // closing record: 9 + 42 + 3 = 54 for the record above. recordWords is written once more later
    // in this line.
    out << quint16(1) << quint16(9) << quint16(0x0300) << quint32(9 + recordWords + 3) << quint16(0) << recordWords
        << quint16(0);
    out << recordWords << quint16(0x0F43);
    out.writeRawData(record.constData(), int(record.size()));
    out << quint32(3) << quint16(0);
    return bytes;
}

namespace {
// A segment is 0xFF, the marker, then a big-endian length that counts its own two bytes: a 65-byte
// payload gives 67, written 0x00 0x43.
QByteArray segment(quint8 marker, const QByteArray& payload)
{
    QByteArray bytes;
    bytes.append(char(0xFF)).append(char(marker));
    const int length = int(payload.size()) + 2;
    bytes.append(char(length >> 8)).append(char(length & 0xFF));
    return bytes + payload;
}

// Entropy-coded bits, most significant first, with a zero byte stuffed after each 0xFF.
class Bits {
public:
    // Appends the low `count` bits of value, most significant first: put(0, 15) adds fifteen zero
    // bits.
    void put(quint32 value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit) {
            m_byte = quint8((m_byte << 1) | ((value >> bit) & 1));
            if (++m_count == 8) flushByte();
        }
    }
    // Pads a partial last byte with 1 bits, so the output rounds up to whole bytes.
    QByteArray finish()
    {
        while (m_count != 0) put(1, 1);
        return m_bytes;
    }

private:
    void flushByte()
    {
        m_bytes.append(char(m_byte));
        // The stuffed zero keeps a data byte of 0xFF from being read as the start of a marker.
        if (m_byte == 0xFF) m_bytes.append('\0');
        m_byte = 0;
        m_count = 0;
    }
    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_count = 0;
};
}  // namespace

QByteArray manyScanJpeg(int scans)
{
    constexpr int kSide = 4096;
    // 512 × 512 = 262144 blocks of 8 × 8 pixels.
    constexpr int kBlocks = (kSide / 8) * (kSide / 8);
    constexpr int kRun = 1 << 14;  // blocks one end-of-band run covers
    QByteArray bytes("\xFF\xD8", 2);
    bytes += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    bytes += segment(0xC2, QByteArray("\x08\x10\x00\x10\x00\x01\x01\x11\x00", 9));  // one component
    // One code each: "0" for a DC difference of 0, "0" for an end-of-band run of 2^14 and more.
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0');
    bytes += segment(0xC4, QByteArray(1, '\x00') + oneCode + QByteArray(1, '\x00'));
    bytes += segment(0xC4, QByteArray(1, '\x10') + oneCode + QByteArray(1, '\xE0'));
    const QByteArray dcScan("\x01\x01\x00\x00\x00\x00", 6);
    const QByteArray acScan("\x01\x01\x00\x01\x3F\x00", 6);
    Bits dc;
    // One bit per block: 262144 zero bits, 32768 bytes, with no stuffing needed.
    for (int block = 0; block < kBlocks; ++block) dc.put(0, 1);
    bytes += segment(0xDA, dcScan) + dc.finish();
    Bits ac;
    // One 15-bit code per 16384 blocks: 16 codes, 240 bits, 30 bytes. Each extra scan therefore
    // adds its 10-byte header segment and these 30 bytes.
    for (int block = 0; block < kBlocks; block += kRun) ac.put(0, 1 + 14);
    const QByteArray acData = ac.finish();
    for (int scan = 0; scan < scans; ++scan) bytes += segment(0xDA, acScan) + acData;
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

QString standInDecoder(const QString& folder, const QByteArray& body)
{
    // Any file of that name is removed first. A failed or short write returns an empty path; the
    // script is then made owner-only read, write and execute.
    const QString path = QDir(folder).filePath(QStringLiteral("stand-in-decoder"));
    QFile::remove(path);
    QFile file(path);
    const QByteArray script = "#!/bin/sh\n" + body + "\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) return QString();
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Opening the FIFO read-write on descriptor 3 returns at once instead of waiting for a writer.
// read -t then gives up after `seconds`, and exec replaces bash with the built decoder. Inside
// bash -c, $0 is the FIFO's path and "$@" the decoder's own arguments.
QString lateDecoder(const QString& folder, int seconds)
{
    // The decoder may start no process, so the shell cannot run sleep: bash's own read waits on a FIFO
    // that nobody writes, for as long as its time limit.
    const QByteArray pause = QFile::encodeName(QDir(folder).filePath(QStringLiteral("pause")));
    QFile::remove(QFile::decodeName(pause));
    // The FIFO's path is pasted between single quotes in the script, so a path holding one is
    // refused rather than split.
    if (pause.contains('\'') || mkfifo(pause.constData(), 0600) != 0) return QString();
    return standInDecoder(folder, "exec bash -c 'exec 3<>\"$0\"; read -t " + QByteArray::number(seconds) +
                                      " -u 3; exec \"$@\"' '" + pause + "' '" HALVORA_BUILT_DECODER "' \"$@\"");
}

bool chooseDrawnLate(QWidget* window, const QString& folder, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(QStringLiteral("chosen.png"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    const QString decoder = lateDecoder(folder, 1);
    if (decoder.isEmpty()) return false;
    // The answer to the file dialog is queued before the click that opens it. The return value
    // shows whether a drawing is still pending right after the click.
    PictureDecoder::setProgram(decoder);
    TestSupport::answerFileDialog(path);
    TestSupport::click(window, QStringLiteral("cmdLoadPicture"));
    return PictureDecoder::underway() > 0;
}

void typeWhileSaveWaits(const QList<int>& keys, bool* duringWait)
{
    // A zero-time single shot fires on the next pass of any event loop, such as the one a save
    // runs while it waits. The cursor is checked at that moment, and each key goes to whatever has
    // the focus as it is sent, so a key that moves focus redirects the later ones.
    QTimer::singleShot(0, [keys, duringWait] {
        const QCursor* cursor = QApplication::overrideCursor();
        *duringWait = cursor && cursor->shape() == Qt::WaitCursor;
        for (const int key : keys) {
            QWidget* focused = QApplication::focusWidget();
            if (focused) QTest::keyClick(focused, Qt::Key(key));
        }
    });
}

void answerBoxAfterPendingInput(QString* text, bool* stillShown)
{
    // A dialog other than a message box ends the test run through qFatal.
    TestSupport::answerNext([text, stillShown](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) qFatal("expected a message box, got %s", qPrintable(dialog->objectName()));
        *text = box->text();
        // Events waiting, such as queued key presses, are handled before visibility is checked, so
        // they may answer the box first; OK is clicked only when it is still shown.
        QCoreApplication::processEvents();
        *stillShown = box->isVisible();
        if (*stillShown) TestSupport::click(box, QStringLiteral("OK"));
    });
}

QList<qint64> processesWith(const QByteArray& token)
{
    QList<qint64> running;
    // Every directory in /proc is tried; one whose cmdline or stat cannot be opened is skipped.
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains(token)) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // The state field follows ") " after the command name. It is found from the last ')',
        // since the name itself may hold one; state Z is a zombie and is left out.
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && line.mid(close + 2, 1) != "Z") running << pid.toLongLong();
    }
    return running;
}

int runningWith(const QByteArray& token) { return int(processesWith(token).size()); }

bool drawn()
{
    // The decoder's clock limit is 10 s (30 s in the tests); a run ends within it, however busy the machine.
    // A stored picture is read before it is drawn.
    return QTest::qWaitFor([] { return StoredBytes::underway() == 0 && PictureDecoder::underway() == 0; }, 60000);
}

}  // namespace TestPictures
