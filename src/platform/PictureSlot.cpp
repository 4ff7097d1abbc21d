#include "platform/PictureSlot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QtEndian>

#include "platform/AppError.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/WorkCount.h"

namespace {
// The size the program recommends for pictures; larger ones are shown scaled down to fit.
constexpr int kBoxWidth = 135;
constexpr int kBoxHeight = 90;

QPixmap noPicturePixmap()
{
    QPixmap pixmap(48, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 120), 2));
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRoundedRect(QRectF(2, 2, 44, 36), 4, 4);
    painter.drawLine(QPointF(10, 10), QPointF(38, 30));
    painter.drawLine(QPointF(38, 10), QPointF(10, 30));
    return pixmap;
}

QPixmap infoPixmap()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 90, 200));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QRectF(1, 1, 18, 18), Qt::AlignCenter, QStringLiteral("i"));
    return pixmap;
}

bool isEmptyValue(const QVariant& value) { return !value.isValid() || value.isNull() || value.toByteArray().isEmpty(); }

// The metafile decoder's work is bounded where it runs: the kernel kills it after 2 s of processor
// time (PictureSlotMetafile.cpp). On the clock a window waits longer before it kills the decoder
// itself, since on a busy machine even a small drawing can take seconds to be scheduled; that wait
// only ends a decoder that stalls without working.
constexpr int kDecodeMilliseconds = 10000;

// Only bytes that begin as a metafile go to the decoder: a placeable header's key, or the plain
// header (type 1 or 2, nine words long, version 1 or 3).
bool looksLikeMetafile(const QByteArray& bytes)
{
    if (bytes.size() < 18) return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (qFromLittleEndian<quint32>(data) == 0x9AC6CDD7u) return true;
    const quint16 type = qFromLittleEndian<quint16>(data);
    const quint16 headerWords = qFromLittleEndian<quint16>(data + 2);
    const quint16 version = qFromLittleEndian<quint16>(data + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

// The decoder beside the program, as in the program folder and the build; tests and benchmarks, which
// run from elsewhere, use the one their build made.
QString metafileDecoder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/halvora-metafile");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(HALVORA_METAFILE_DECODER);
}

int remainingMilliseconds(const QDeadlineTimer& deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }
}  // namespace

PictureSlot::PictureSlot(QWidget* parent, const Names& names, const QString& owner)
    : QObject(parent), m_owner(owner), m_loadProcedure(names.loadButton + QStringLiteral("_Click"))
{
    pictureBox = new QLabel(parent);
    pictureBox->setObjectName(names.box);
    pictureBox->setFixedSize(kBoxWidth, kBoxHeight);
    pictureBox->setAlignment(Qt::AlignCenter);
    pictureBox->setFrameShape(QFrame::StyledPanel);

    noPicture = new QLabel(parent);
    noPicture->setObjectName(names.noPicture);
    noPicture->setPixmap(noPicturePixmap());
    noPicture->setToolTip(tr("No picture"));

    deleteMark = new QLabel(QStringLiteral("X"), parent);
    deleteMark->setObjectName(names.deleteMark);
    QFont markFont = deleteMark->font();
    markFont.setBold(true);
    deleteMark->setFont(markFont);
    QPalette markPalette = deleteMark->palette();
    markPalette.setColor(QPalette::WindowText, QColor(200, 0, 0));
    deleteMark->setPalette(markPalette);
    deleteMark->setCursor(Qt::PointingHandCursor);
    deleteMark->setToolTip(tr("Remove the picture"));
    deleteMark->installEventFilter(this);

    loadButton = new QPushButton(QStringLiteral("&Get pic."), parent);
    loadButton->setObjectName(names.loadButton);
    connect(loadButton, &QPushButton::clicked, this, &PictureSlot::choose);

    info = new QLabel(parent);
    info->setObjectName(names.info);
    info->setPixmap(infoPixmap());
    info->setCursor(Qt::PointingHandCursor);
    info->installEventFilter(this);
    KeyActions::pressable(info, [this] { emit infoRequested(); });

    setIndicators(false);
}

bool PictureSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == deleteMark) {
            remove();
            return true;
        }
        if (watched == info) {
            emit infoRequested();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PictureSlot::setIndicators(bool picture)
{
    noPicture->setVisible(!picture);
    deleteMark->setVisible(picture);
}

bool PictureSlot::hasPicture() const { return noPicture->isHidden(); }

QHBoxLayout* PictureSlot::arrangedRow() const
{
    auto* row = new QHBoxLayout;
    row->addWidget(pictureBox, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addWidget(deleteMark);
    side->addWidget(noPicture);
    side->addWidget(loadButton);
    side->addWidget(info);
    side->addStretch(1);
    row->addLayout(side);
    row->addStretch(1);
    return row;
}

void PictureSlot::display(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull() && (pixmap.width() > kBoxWidth || pixmap.height() > kBoxHeight))
        pixmap = pixmap.scaled(kBoxWidth, kBoxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pictureBox->setPixmap(pixmap);
}

void PictureSlot::showStored(const QVariant& bytes)
{
    PicturePath.clear();
    if (isEmptyValue(bytes)) {
        pictureBox->clear();
        setIndicators(false);
    } else {
        display(decode(bytes.toByteArray()));
        setIndicators(true);
    }
    PictureChanged = false;
}

void PictureSlot::choose()
{
    const QString path = GetFile(pictureBox->window(), m_owner);
    if (path.isEmpty()) {
        PicturePath.clear();
        return;
    }
    // A file the program cannot show would be stored unseen: it is not taken, and a picture chosen
    // before stays shown and chosen.
    QImage image;
    const auto loadChosen = [&] {
        QByteArray bytes;
        image = load(path, bytes);
    };
    if (reportsUnloadable) {
        if (!ErrorTrap(m_owner)(m_loadProcedure, loadChosen)) return;
    } else {
        try {
            loadChosen();
        } catch (const AppError&) {
            return;
        }
    }
    PicturePath = path;
    display(image);
    setIndicators(true);
    PictureChanged = true;
    emit chosen();
}

void PictureSlot::remove()
{
    if (!hasPicture()) return;
    PicturePath.clear();
    pictureBox->clear();
    setIndicators(false);
    PictureChanged = true;
    emit removed();
}

QString PictureSlot::fileTypes()
{
    return QStringLiteral(
        "Bitmap (*.bmp);;Jpg (*.jpg);;Icons (*.ico);;Windows Metafiles (*.wmf);;Jpeg (*.jpeg);;Gif (*.gif);;"
        "All Files (*.*)");
}

QString PictureSlot::GetFile(QWidget* owner, const QString& ownerName)
{
    ErrorScope scope(QStringLiteral("GetFile"), ownerName);
    try {
        scope.step(10);
        const QString filter = fileTypes();
        scope.step(20);
        return Modal::openFileName(owner, QStringLiteral("Open Dialog Box"), filter).trimmed();
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return QString();
}

QByteArray PictureSlot::readFile(const QString& path)
{
    QFile file(path);
    // The path may have been typed into the chooser: it stays out of the message.
    if (!file.open(QIODevice::ReadOnly)) throw AppError(53, QStringLiteral("File not found"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(57, QStringLiteral("Device I/O error: %1").arg(file.errorString()));
    return bytes;
}

QImage PictureSlot::decode(const QByteArray& bytes)
{
    if (bytes.size() > kLargestPicture) return QImage();
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) image = decodeMetafile(bytes);
    return image;
}

QImage PictureSlot::load(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (QFileInfo(path).size() > kLargestPicture) throw AppError(481, QStringLiteral("Invalid picture"));
    bytes = readFile(path);
    QImage image = decode(bytes);
    if (image.isNull()) {
        bytes.clear();
        throw AppError(481, QStringLiteral("Invalid picture"));
    }
    return image;
}

QImage PictureSlot::decodeMetafile(const QByteArray& bytes)
{
    if (!looksLikeMetafile(bytes)) return QImage();
    // A window may show the same stored picture again and again (the food dictionary shows its group's
    // at every food): bytes the decoder could not draw are not given to it again in this run.
    static QSet<QByteArray> undrawable;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    if (undrawable.contains(digest)) return QImage();
    QImage image = runDecoder(bytes);
    if (image.isNull()) {
        if (undrawable.size() >= 256) undrawable.clear();
        undrawable.insert(digest);
    }
    return image;
}

QImage PictureSlot::runDecoder(const QByteArray& bytes)
{
    WorkCount::decoderStarted();
    const QDeadlineTimer deadline(kDecodeMilliseconds);
    QProcess decoder;
    decoder.setStandardErrorFile(QProcess::nullDevice());
    decoder.start(metafileDecoder(), QStringList());
    bool finished = decoder.waitForStarted(remainingMilliseconds(deadline));
    if (finished) {
        decoder.write(bytes);
        decoder.closeWriteChannel();
        finished = decoder.waitForFinished(remainingMilliseconds(deadline));
    }
    if (!finished) {
        decoder.kill();
        decoder.waitForFinished(kDecodeMilliseconds);
        return QImage();
    }
    if (decoder.exitStatus() != QProcess::NormalExit || decoder.exitCode() != 0) return QImage();
    return QImage::fromData(decoder.readAllStandardOutput(), "PNG");
}
