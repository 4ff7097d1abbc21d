#include "pictures/PictureSlot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <cerrno>

#include "platform/AppError.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/ReadableColour.h"

using PictureDecoder::Answer;
using PictureDecoder::Ending;

namespace {
// The size the program recommends for pictures; larger ones are drawn to fit.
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

const QString kInvalidPicture = QStringLiteral("Invalid picture");

// A file past the size the decoder reads, refused unread: said as that, with the limit, not as one that
// holds no picture.
AppError tooLarge()
{
    const qint64 megabytes = PictureSlot::kLargestPicture / (1024 * 1024);
    return AppError::forUser(
        481,
        QStringLiteral("This picture is too large: the program shows picture files of up to %1 MB.").arg(megabytes));
}
}  // namespace

PictureView::PictureView(QLabel* label) : QObject(label), m_label(label) {}

PictureView::~PictureView() = default;

QSize PictureView::box() const
{
    const qreal ratio = scale();
    const QSize shown = m_label->contentsRect().size();
    return QSize(qCeil(shown.width() * ratio), qCeil(shown.height() * ratio));
}

qreal PictureView::scale() const { return m_label->devicePixelRatioF(); }

void PictureView::show(const QByteArray& bytes)
{
    m_read.reset();
    m_shownQuery.reset();
    showBytes(bytes);
}

void PictureView::showRead(const BoundQuery& query, std::function<void(bool held)> answered)
{
    if (m_shownQuery && m_shownQuery->sql == query.sql && m_shownQuery->values == query.values) return;
    m_read.reset();
    showBytes(QByteArray());
    m_shownQuery = query;
    m_read = std::make_unique<StoredBytes::Read>(
        query, [this, answered = std::move(answered)](const QByteArray& bytes, const QString& failure) {
            // Answered from the event loop: nothing may leave here. The read is done with (its answer
            // lives on with the read's gate until it returns).
            m_read.reset();
            try {
                if (!failure.isEmpty()) {
                    m_shownQuery.reset();
                    Modal::messageBox(QStringLiteral("The stored picture could not be read: %1").arg(failure));
                }
                showBytes(bytes);
                if (answered) answered(!bytes.isEmpty());
            } catch (...) {
                qWarning("a stored picture could not be shown");
            }
        });
}

void PictureView::showBytes(const QByteArray& bytes)
{
    if (!bytes.isEmpty() && bytes.isSharedWith(m_bytes)) return;  // shown already, or being drawn
    std::unique_ptr<PictureDecoder::Request> earlier = std::move(m_request);
    m_bytes = bytes;
    m_label->clear();
    if (bytes.isEmpty()) return;
    if (!PictureDecoder::available()) {
        // Said at once, as the window opens, and once in the run.
        if (PictureDecoder::sayMissing()) Modal::messageBox(PictureDecoder::missingSentence());
        return;
    }
    m_request = std::make_unique<PictureDecoder::Request>(
        bytes, box(), scale(), [this](const Answer& answer) { present(answer); }, std::move(earlier));
}

void PictureView::showImage(const QByteArray& bytes, const QImage& image)
{
    m_read.reset();
    m_shownQuery.reset();
    m_request.reset();
    m_bytes = bytes;
    present({Ending::Drawn, image});
}

void PictureView::clear()
{
    m_read.reset();
    m_shownQuery.reset();
    m_request.reset();
    m_bytes.clear();
    m_label->clear();
}

bool PictureView::drawing() const { return m_read || (m_request && m_request->waiting()); }

void PictureView::present(const Answer& answer)
{
    if (answer.image.isNull()) {
        m_label->clear();
        return;
    }
    // Drawn at the label's size in device pixels: shown as it is.
    QImage shown = answer.image;
    shown.setDevicePixelRatio(m_label->devicePixelRatioF());
    m_label->setPixmap(QPixmap::fromImage(shown));
}

PictureSlot::PictureSlot(QWidget* parent, const Names& names, const QString& owner) : QObject(parent), m_owner(owner)
{
    pictureBox = new QLabel(parent);
    pictureBox->setObjectName(names.box);
    pictureBox->setFixedSize(kBoxWidth, kBoxHeight);
    pictureBox->setAlignment(Qt::AlignCenter);
    pictureBox->setFrameShape(QFrame::StyledPanel);
    m_view = new PictureView(pictureBox);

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
    // Red that reads on the ground it stands on, with room for that ground's shading.
    markPalette.setColor(QPalette::WindowText, ReadableColour::readableOn(
                                                   QColor(200, 0, 0), parent->palette().color(parent->backgroundRole()),
                                                   ReadableColour::kMinimum * 1.05));
    deleteMark->setPalette(markPalette);
    deleteMark->setContentsMargins(2, 2, 0, 0);  // its focus mark a pixel clear of the picture's frame and above
    deleteMark->setCursor(Qt::PointingHandCursor);
    deleteMark->setToolTip(tr("Remove the picture"));
    deleteMark->installEventFilter(this);
    KeyActions::pressable(deleteMark, [this] { remove(); });

    loadButton = new QPushButton(QStringLiteral("&Get pic."), parent);
    loadButton->setObjectName(names.loadButton);
    connect(loadButton, &QPushButton::clicked, this, &PictureSlot::choose);

    info = new QLabel(parent);
    info->setObjectName(names.info);
    info->setPixmap(infoPixmap());
    info->setContentsMargins(2, 0, 0, 0);  // its focus mark a pixel clear of the picture's frame beside it
    info->setCursor(Qt::PointingHandCursor);
    info->installEventFilter(this);
    KeyActions::pressable(info, [this] { emit infoRequested(); });

    setIndicators(false);
}

PictureSlot::~PictureSlot() = default;

bool PictureSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && closing(static_cast<QWidget*>(watched))) endWaits();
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
    noPicture->setVisible(!picture && m_indicators);
    deleteMark->setVisible(picture && m_indicators);
}

void PictureSlot::hideIndicators()
{
    m_indicators = false;
    noPicture->hide();
    deleteMark->hide();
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

void PictureSlot::showStored(const QVariant& bytes)
{
    dropChoice();
    PicturePath.clear();
    if (isEmptyValue(bytes)) {
        m_view->clear();
        setIndicators(false);
    } else {
        m_view->show(bytes.toByteArray());
        setIndicators(true);
    }
    PictureChanged = false;
}

void PictureSlot::showStored(const BoundQuery& query)
{
    dropChoice();
    PicturePath.clear();
    setIndicators(true);
    m_view->showRead(query, [this](bool held) {
        if (!held) setIndicators(false);
    });
    PictureChanged = false;
}

void PictureSlot::choose() { take(GetFile(pictureBox->window(), m_owner)); }

bool PictureSlot::take(const QString& path)
{
    if (path.isEmpty()) return false;
    // The path may have been typed into the chooser: it stays out of the messages.
    QByteArray bytes;
    try {
        bytes = readChosen(path);
        if (!PictureDecoder::available()) {
            PictureDecoder::sayMissing();  // said here, not again by a label
            throw AppError::forUser(53, PictureDecoder::missingSentence());
        }
    } catch (const AppError& e) {
        sayRefused(e);
        return false;
    }
    // The slot shows a picture chosen at once; the picture itself fills in once drawn. A file that
    // proves to hold none puts back what showed before the first file still being drawn was chosen.
    if (!choosing()) {
        m_pictureBefore = hasPicture();
        m_changedBefore = PictureChanged;
    }
    setIndicators(true);
    PictureChanged = true;
    m_choicePath = path;
    m_choiceBytes = bytes;
    m_choice = std::make_unique<PictureDecoder::Request>(
        bytes, m_view->box(), m_view->scale(),
        [this, path, bytes](const Answer& answer) { drawnChoice(path, bytes, answer); });
    return true;
}

bool PictureSlot::settle()
{
    // A step of the choice's own already queued (its bytes looked up once hashed) is taken now: a save
    // run from the queue of posted events waits in a loop that posted events queued before it began do
    // not reach until it returns, and this one would wait for it in vain.
    if (m_choice) QCoreApplication::sendPostedEvents(m_choice.get(), QEvent::MetaCall);
    if (!choosing()) return true;
    // The decoder's run answers within its clock limit; the wait gives it a little longer, so that it
    // runs out here only should no answer ever come. A save inside this one (a handler reached meanwhile)
    // waits for the same answer, which ends both.
    const quint64 answersBefore = m_answers;
    // What the person chose when they pressed Save, should the window forget it as it closes.
    const QString path = m_choicePath;
    const QByteArray bytes = m_choiceBytes;
    QWidget* window = pictureBox->window();
    QEventLoop wait;
    bool ranOut = false;
    // The window's close ends the wait, as its answer does.
    if (m_settling.isEmpty()) window->installEventFilter(this);
    m_settling.append(&wait);
    QTimer::singleShot(PictureDecoder::clockLimit() + 5000, &wait, [&wait, &ranOut] {
        ranOut = true;
        wait.exit();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The person's input meanwhile is dropped (a click or a key would otherwise run inside the save,
        // or answer a box shown after it), and the window, closed meanwhile, stays until the save has
        // returned.
        const Modal::Wait waiting;
        wait.exec();
    }
    QApplication::restoreOverrideCursor();
    m_settling.removeOne(&wait);
    if (m_settling.isEmpty()) window->removeEventFilter(this);
    if (m_answers != answersBefore) return m_chosenTaken;
    // No answer. The window closed meanwhile: the person pressed Save, and the file goes on to be
    // stored as chosen, as one the decoder never answered for (below) is, to be drawn at a later
    // showing. Otherwise the program is ending (the save stops there) or the choice was forgotten.
    if (!closing(window) && !(ranOut && choosing())) return false;
    dropChoice();
    takeUndrawn(path, bytes);
    return true;
}

void PictureSlot::takeUndrawn(const QString& path, const QByteArray& bytes)
{
    ++m_answers;
    m_chosenTaken = true;
    takeChoice(path, bytes, QImage());
    emit chosen();
}

bool PictureSlot::closing(const QWidget* window)
{
    return window->property(Modal::kCloseAsked).toBool() && !window->isVisible();
}

void PictureSlot::endWaits()
{
    for (QEventLoop* wait : std::as_const(m_settling)) wait->exit();
}

void PictureSlot::takeChoice(const QString& path, const QByteArray& bytes, const QImage& drawing)
{
    PicturePath = path;
    chosenBytes = bytes;
    if (drawing.isNull())
        m_view->show(bytes);  // drawn once the decoder can
    else
        m_view->showImage(bytes, drawing);
    setIndicators(true);
    PictureChanged = true;
}

// A file the program cannot show would be stored unseen: it is not taken, and a picture chosen before
// stays shown and chosen. One the decoder could not draw in time (its clock ran out, as on a busy
// machine, or it was killed from outside) is taken as chosen, and shows once drawn.
void PictureSlot::drawnChoice(const QString& path, const QByteArray& bytes, const Answer& answer)
{
    m_choice.release()->deleteLater();  // answering now
    m_choicePath.clear();
    m_choiceBytes.clear();
    ++m_answers;
    const bool late = answer.ending == Ending::OutOfClockTime || answer.ending == Ending::Killed;
    m_chosenTaken = !answer.image.isNull() || late;
    if (m_chosenTaken) takeChoice(path, bytes, answer.image);
    // A save that waits for the answer goes on once what it stores is shown, or said as not taken.
    endWaits();
    if (!m_chosenTaken) {
        putBackIndicators();
        // The decoder missing or not ready is no fault of the file's, and is said as that.
        const QString sentence = PictureDecoder::failureSentence(answer.ending);
        sayRefused(sentence.isEmpty() ? AppError(481, kInvalidPicture) : AppError::forUser(481, sentence));
        return;
    }
    emit chosen();
}

void PictureSlot::reportRefusalsUnder(const QString& procedure) { m_refusalProcedure = procedure; }

void PictureSlot::sayRefused(const AppError& refusal)
{
    if (m_refusalProcedure.isEmpty()) {
        Modal::messageBox(refusal.description());
        return;
    }
    trapErrors(m_refusalProcedure, m_owner, ErrorScope::NoLog, [&] { throw refusal; });
}

void PictureSlot::forgetChoice()
{
    dropChoice();
    PicturePath.clear();
    chosenBytes.clear();
}

void PictureSlot::putBackIndicators()
{
    setIndicators(m_pictureBefore);
    PictureChanged = m_changedBefore;
}

void PictureSlot::dropChoice()
{
    if (choosing()) putBackIndicators();
    m_choice.reset();
    m_choicePath.clear();
    m_choiceBytes.clear();
    endWaits();
}

bool PictureSlot::choosing() const { return m_choice && m_choice->waiting(); }

void PictureSlot::remove()
{
    if (!hasPicture()) return;
    forgetChoice();
    m_view->clear();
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
    QString path;
    trapErrors(QStringLiteral("GetFile"), ownerName, ErrorScope::NoLog, [&](ErrorScope& scope) {
        scope.step(10);
        const QString filter = fileTypes();
        scope.step(20);
        path = Modal::openFileName(owner, QStringLiteral("Open Dialog Box"), filter).trimmed();
    });
    return path;
}

QByteArray PictureSlot::readChosen(const QString& path)
{
    // The path may have been typed into the chooser: it stays out of the messages. Only a regular
    // file is opened (a FIFO would wait for a writer, a device never end), and it is judged again
    // once open, in case it was replaced meanwhile.
    const AppError notFound(53, QStringLiteral("File not found"));
    const AppError refused(481, kInvalidPicture);
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0) throw notFound;
    if (!S_ISREG(status.st_mode)) throw refused;
    if (status.st_size > kLargestPicture) throw tooLarge();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw notFound;
    QByteArray bytes;
    try {
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) throw refused;
        if (status.st_size > kLargestPicture) throw tooLarge();
        // Never more than one byte past the cap, whatever the file grew to.
        bytes.resize(qsizetype(qMax<off_t>(0, status.st_size)) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got > kLargestPicture) throw tooLarge();
                bytes.resize(qMin<qsizetype>(bytes.size() * 2, kLargestPicture + 1));
            }
            const ssize_t read = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) throw AppError(57, QStringLiteral("Device I/O error"));
            if (read == 0) break;
            got += read;
        }
        if (got > kLargestPicture) throw tooLarge();
        bytes.truncate(got);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return bytes;
}
