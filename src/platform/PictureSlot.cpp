#include "platform/PictureSlot.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QVBoxLayout>
#include <cerrno>
#include <csignal>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/AppError.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/ReadableColour.h"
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

#if defined(__SANITIZE_ADDRESS__)
#define HALVORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVORA_ADDRESS_SANITIZER 1
#endif
#endif

// The decoder's limits. The kernel signals it after `processorSeconds` of processor time (and kills
// it a second later); on the clock the slot waits longer before it ends the decoder's group itself,
// since on a busy machine even a small drawing can take seconds to be scheduled: that wait only ends
// a decoder that stalls without working.
struct DecoderSetup {
    QString program;  // empty: the one beside the program
    int processorSeconds = 2;
    int clockMilliseconds = 10000;
};

struct Drawing {
    PictureSlot::Ending ending;
    QImage image;
};

// What this run knows of pictures: those drawn, kept by their bytes (which the key shares with the
// caller's) in at most 64 MB, bytes and drawing counted; the hashes of bytes the decoder cannot draw;
// the decoders running for labels, by their bytes; whether a missing decoder was said.
struct Drawings {
    DecoderSetup setup;
    QCache<QByteArray, QImage> drawn{64 * 1024};  // cost in kilobytes
    QSet<QByteArray> undrawable;
    QHash<QByteArray, PictureDecoderRun*> running;
    bool missingSaid = false;
    PictureSlot::Ending last = PictureSlot::Ending::None;
};

Drawings& drawings()
{
    static Drawings d;
    return d;
}

QString decoderProgram()
{
    const QString& named = drawings().setup.program;
    return named.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/halvora-metafile") : named;
}

int remainingMilliseconds(const QDeadlineTimer& deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

// Exit code of a child whose limits could not be set before it started the decoder.
constexpr int kNotLimited = 125;

// Runs in the child between fork and exec: only calls that are safe there. The decoder starts in a
// group of its own (which the slot ends whole), can gain no privilege, inherits no descriptor but
// its pipes (all others close on exec), and runs under small limits.
void limitDecoder(int processorSeconds)
{
    const auto limit = [](int resource, rlim_t soft, rlim_t hard) {
        const rlimit both{soft, hard};
        return setrlimit(resource, &both) == 0;
    };
    const rlim_t seconds = rlim_t(processorSeconds);
    bool limited = setpgid(0, 0) == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    limited = limited && limit(RLIMIT_CPU, seconds, seconds + 1) && limit(RLIMIT_CORE, 0, 0) &&
              limit(RLIMIT_NPROC, 0, 0) && limit(RLIMIT_FSIZE, 0, 0);
#ifndef HALVORA_ADDRESS_SANITIZER
    // Sanitizer builds reserve terabytes of shadow memory at start.
    limited = limited && limit(RLIMIT_AS, rlim_t(1) << 30, rlim_t(1) << 30);
#endif
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
#endif
    {
        rlimit open{};
        const int highest = getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
                                ? int(qMin<rlim_t>(open.rlim_cur, 1 << 20))
                                : 1024;
        for (int fd = 3; fd < highest; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    limited = limited && limit(RLIMIT_NOFILE, 32, 32);
    if (!limited) _exit(kNotLimited);
}

QProcessEnvironment decoderEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef HALVORA_ADDRESS_SANITIZER
    // The leak check at exit starts a tracer task, which the decoder may not.
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (options.isEmpty() ? QString() : options + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
#endif
    return environment;
}

// The drawing the decoder answered, read only when it is a PNG no larger than the decoder promises.
QImage readDrawing(QByteArray png)
{
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::ReadOnly)) return QImage();
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > PictureLimits::kLargestSide || size.height() > PictureLimits::kLargestSide)
        return QImage();
    QImage image;
    return reader.read(&image) ? image : QImage();
}

QByteArray digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// What this run knows of the bytes already: a drawing kept, or that they hold no picture (ending None),
// or that they are no bytes to draw (Refused); nothing when the decoder is to be asked. Looking up a
// drawing kept costs a hash of the bytes, not a digest.
std::optional<Drawing> known(const QByteArray& bytes)
{
    using Ending = PictureSlot::Ending;
    if (bytes.isEmpty() || bytes.size() > PictureSlot::kLargestPicture) return Drawing{Ending::Refused, {}};
    Drawings& d = drawings();
    if (const QImage* kept = d.drawn.object(bytes)) return Drawing{Ending::None, *kept};
    if (d.undrawable.contains(digest(bytes))) return Drawing{Ending::None, {}};
    return std::nullopt;
}

// Keeps how the decoder's run over the bytes ended: a drawing for the run, and the decoder's own
// refusal or processor-time kill as bytes not sent again.
void remember(const QByteArray& bytes, const Drawing& drawing)
{
    using Ending = PictureSlot::Ending;
    Drawings& d = drawings();
    d.last = drawing.ending;
    if (drawing.ending == Ending::Drawn) {
        const qint64 kilobytes = (drawing.image.sizeInBytes() + bytes.size()) / 1024;
        d.drawn.insert(bytes, new QImage(drawing.image), int(qMax<qint64>(1, kilobytes)));
    } else if (drawing.ending == Ending::Refused || drawing.ending == Ending::OutOfProcessorTime) {
        if (d.undrawable.size() >= 4096) d.undrawable.clear();
        d.undrawable.insert(digest(bytes));
    }
}

// True (and kept as the last ending) when there is no decoder to start.
bool decoderMissing()
{
    if (QFileInfo(decoderProgram()).isExecutable()) return false;
    drawings().last = PictureSlot::Ending::Missing;
    return true;
}

const QString kMissingDecoder = QStringLiteral("The picture program halvora-metafile is missing beside halvora.");

void sayMissingOnce()
{
    if (drawings().missingSaid) return;
    drawings().missingSaid = true;
    Modal::messageBox(kMissingDecoder);
}

// What a run's worker and the program share: the decoder's group once it started, and whether the
// labels have left the run; whichever side comes second ends the group.
struct RunControl {
    std::mutex lock;
    qint64 group = 0;
    bool left = false;
};

// The setup a run uses, the decoder's path resolved; a copy, for the worker to read alone.
DecoderSetup currentSetup()
{
    DecoderSetup setup = drawings().setup;
    setup.program = decoderProgram();
    return setup;
}

// Ends what is left of the decoder's group (the decoder, and any process it started).
void endGroup(QProcess& decoder, qint64 group)
{
    if (group > 0) ::kill(-pid_t(group), SIGKILL);
    if (decoder.state() != QProcess::NotRunning) {
        decoder.kill();
        decoder.waitForFinished(5000);
    }
}

// One decoder process over the bytes, its group ended when it has not answered in time, and at once
// when the labels that asked have left (`control`, where a worker runs it). Touches none of the run's
// shared state: a worker thread may run it.
Drawing runDecoder(const QByteArray& bytes, const DecoderSetup& setup, RunControl* control)
{
    using Ending = PictureSlot::Ending;
    const QDeadlineTimer deadline(setup.clockMilliseconds);
    QProcess decoder;
    decoder.setStandardErrorFile(QProcess::nullDevice());
    decoder.setProcessEnvironment(decoderEnvironment());
    const int processorSeconds = setup.processorSeconds;
    decoder.setChildProcessModifier([processorSeconds] { limitDecoder(processorSeconds); });
    decoder.start(setup.program, QStringList());
    if (!decoder.waitForStarted(remainingMilliseconds(deadline))) {
        endGroup(decoder, decoder.processId());
        return {Ending::NotStarted, {}};
    }
    const qint64 group = decoder.processId();
    if (control) {
        const std::lock_guard<std::mutex> guard(control->lock);
        control->group = control->left ? 0 : group;
    }
    if (control && control->group == 0) {
        endGroup(decoder, group);
        return {Ending::None, {}};
    }
    decoder.write(bytes);
    decoder.closeWriteChannel();
    QByteArray png;
    bool outOfClock = false;
    bool tooLong = false;
    while (decoder.state() != QProcess::NotRunning) {
        const int left = remainingMilliseconds(deadline);
        if (left == 0) {
            outOfClock = true;
            break;
        }
        if (!decoder.waitForReadyRead(left) && decoder.state() != QProcess::NotRunning)
            decoder.waitForFinished(remainingMilliseconds(deadline));
        png += decoder.readAllStandardOutput();
        if (png.size() > qsizetype(PictureLimits::kLargestOutput)) {
            tooLong = true;
            break;
        }
    }
    endGroup(decoder, group);
    if (control) {
        const std::lock_guard<std::mutex> guard(control->lock);
        control->group = 0;
    }
    if (outOfClock) return {Ending::OutOfClockTime, {}};
    if (tooLong) return {Ending::Refused, {}};
    png += decoder.readAllStandardOutput();
    if (decoder.exitStatus() != QProcess::NormalExit) {
        // The kernel's hard limit kills; the soft one signals, which the decoder answers itself.
        const bool outOfTime = decoder.exitCode() == SIGKILL || decoder.exitCode() == SIGXCPU;
        return {outOfTime ? Ending::OutOfProcessorTime : Ending::Crashed, {}};
    }
    switch (decoder.exitCode()) {
        case 0: {
            const QImage image = readDrawing(png);
            return {image.isNull() ? Ending::Refused : Ending::Drawn, image};
        }
        case PictureLimits::kOutOfTime:
            return {Ending::OutOfProcessorTime, {}};
        case kNotLimited:
            return {Ending::NotStarted, {}};
        default:
            return {Ending::Refused, {}};
    }
}

// The picture the bytes hold, from this run's drawings or the decoder, waiting for its answer; the
// ending of the decoder's run, None when the picture was known.
Drawing draw(const QByteArray& bytes)
{
    if (std::optional<Drawing> drawing = known(bytes)) return *drawing;
    if (decoderMissing()) return {PictureSlot::Ending::Missing, {}};
    WorkCount::decoderStarted();
    const Drawing drawing = runDecoder(bytes, currentSetup(), nullptr);
    remember(bytes, drawing);
    return drawing;
}
}  // namespace

// The decoder's run over a picture's bytes for the labels that show them. The decoder is started and
// waited for by a worker thread, so the window goes on meanwhile (starting a process alone copies the
// program's memory maps, milliseconds for a large program); its answer comes back as an event, is kept
// for the run and shown in each label that still waits. Once no label waits, the decoder's group is
// ended at once; the run is deleted when its worker has answered, and when the application ends.
class PictureDecoderRun : public QObject {
public:
    PictureDecoderRun(const QByteArray& bytes, QObject* parent) : QObject(parent), m_bytes(bytes)
    {
        WorkCount::decoderStarted();
        const DecoderSetup setup = currentSetup();
        const std::shared_ptr<RunControl> control = m_control;
        m_worker = QThread::create([this, bytes, setup, control] {
            Drawing drawing{PictureSlot::Ending::Crashed, {}};
            try {
                drawing = runDecoder(bytes, setup, control.get());
            } catch (...) {
                drawing = {PictureSlot::Ending::Crashed, {}};
            }
            QMetaObject::invokeMethod(
                this, [this, drawing] { ended(drawing); }, Qt::QueuedConnection);
        });
        m_worker->start();
    }
    ~PictureDecoderRun() override
    {
        endDecoder();
        m_worker->wait();
        delete m_worker;
        forget();
    }
    PictureDecoderRun(const PictureDecoderRun&) = delete;
    PictureDecoderRun& operator=(const PictureDecoderRun&) = delete;

    const QByteArray& bytes() const { return m_bytes; }
    QList<PictureView*> waiters;

    // No label waits any more: the decoder's group is ended, and the bytes are tried again at their
    // next showing.
    void abandon()
    {
        m_left = true;
        endDecoder();
        forget();
    }

private:
    void endDecoder()
    {
        const std::lock_guard<std::mutex> guard(m_control->lock);
        m_control->left = true;
        if (m_control->group > 0) ::kill(-pid_t(m_control->group), SIGKILL);
    }

    void forget()
    {
        QHash<QByteArray, PictureDecoderRun*>& running = drawings().running;
        const auto it = running.constFind(m_bytes);
        if (it != running.cend() && it.value() == this) running.erase(it);
        for (PictureView* waiter : std::as_const(waiters)) waiter->m_run = nullptr;
        waiters.clear();
    }

    // The worker's answer, delivered as an event: nothing may leave it.
    void ended(const Drawing& drawing)
    {
        try {
            if (!m_left) {
                remember(m_bytes, drawing);
                const QList<PictureView*> shown = waiters;
                forget();
                for (PictureView* waiter : shown) waiter->present(drawing.image);
            }
        } catch (...) {
            forget();
        }
        deleteLater();
    }

    QByteArray m_bytes;
    std::shared_ptr<RunControl> m_control = std::make_shared<RunControl>();
    QThread* m_worker = nullptr;
    bool m_left = false;
};

namespace {
// The picture scaled down to fit the label's box.
QPixmap fitted(const QImage& image, QSize box)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull() && (pixmap.width() > box.width() || pixmap.height() > box.height()))
        pixmap = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}
}  // namespace

PictureSlot::PictureSlot(QWidget* parent, const Names& names, const QString& owner)
    : QObject(parent), m_owner(owner), m_loadProcedure(names.loadButton + QStringLiteral("_Click"))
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

void PictureSlot::showStored(const QVariant& bytes)
{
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

void PictureSlot::choose()
{
    const QString path = GetFile(pictureBox->window(), m_owner);
    if (path.isEmpty()) {
        forgetChoice();
        return;
    }
    take(path);
}

bool PictureSlot::take(const QString& path)
{
    // A file the program cannot show would be stored unseen: it is not taken, and a picture chosen
    // before stays shown and chosen.
    QByteArray bytes;
    QImage image;
    try {
        image = load(path, bytes);
    } catch (const AppError& e) {
        Modal::messageBox(e.description());
        return false;
    }
    PicturePath = path;
    chosenBytes = bytes;
    m_view->showImage(image);
    setIndicators(true);
    PictureChanged = true;
    emit chosen();
    return true;
}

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

QByteArray PictureSlot::readChosen(const QString& path)
{
    // The path may have been typed into the chooser: it stays out of the messages. Only a regular
    // file is opened (a FIFO would wait for a writer, a device never end), and it is judged again
    // once open, in case it was replaced meanwhile.
    const AppError notFound(53, QStringLiteral("File not found"));
    const AppError refused(481, QStringLiteral("Invalid picture"));
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0) throw notFound;
    if (!S_ISREG(status.st_mode) || status.st_size > kLargestPicture) throw refused;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw notFound;
    QByteArray bytes;
    try {
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestPicture) throw refused;
        // Never more than one byte past the cap, whatever the file grew to.
        bytes.resize(qsizetype(qMax<off_t>(0, status.st_size)) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got > kLargestPicture) throw refused;
                bytes.resize(qMin<qsizetype>(bytes.size() * 2, kLargestPicture + 1));
            }
            const ssize_t read = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) throw AppError(57, QStringLiteral("Device I/O error"));
            if (read == 0) break;
            got += read;
        }
        if (got > kLargestPicture) throw refused;
        bytes.truncate(got);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return bytes;
}

QImage PictureSlot::decode(const QByteArray& bytes)
{
    const Drawing drawing = draw(bytes);
    if (drawing.ending == Ending::Missing) sayMissingOnce();
    return drawing.image;
}

QImage PictureSlot::load(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    QByteArray read = readChosen(path);
    const Drawing drawing = draw(read);
    if (drawing.ending == Ending::Missing) {
        drawings().missingSaid = true;
        throw AppError(53, kMissingDecoder);
    }
    if (drawing.image.isNull()) throw AppError(481, QStringLiteral("Invalid picture"));
    bytes = std::move(read);
    return drawing.image;
}

PictureSlot::Ending PictureSlot::lastEnding() { return drawings().last; }

void PictureSlot::setDecoder(const QString& program) { drawings().setup.program = program; }

void PictureSlot::setDecoderLimits(int processorSeconds, int clockMilliseconds)
{
    drawings().setup.processorSeconds = processorSeconds;
    drawings().setup.clockMilliseconds = clockMilliseconds;
}

void PictureSlot::forgetDrawings()
{
    Drawings& d = drawings();
    d.drawn.clear();
    d.undrawable.clear();
    d.missingSaid = false;
    d.last = Ending::None;
}

int PictureSlot::drawingsUnderway() { return int(drawings().running.size()); }

PictureView::PictureView(QLabel* label) : QObject(label), m_label(label) {}

PictureView::~PictureView() { leave(); }

void PictureView::show(const QByteArray& bytes)
{
    if (m_run && m_run->bytes() == bytes) return;  // already being drawn for this label
    leave();
    if (std::optional<Drawing> drawing = known(bytes)) {
        present(drawing->image);
        return;
    }
    m_label->clear();
    if (decoderMissing()) {
        sayMissingOnce();
        return;
    }
    Drawings& d = drawings();
    PictureDecoderRun* run = d.running.value(bytes);
    if (!run) {
        // Owned by the application, so that none outlives it; it deletes itself once answered.
        run = new PictureDecoderRun(bytes, QCoreApplication::instance());
        d.running.insert(bytes, run);
    }
    run->waiters.append(this);
    m_run = run;
}

void PictureView::showImage(const QImage& image)
{
    leave();
    present(image);
}

void PictureView::clear()
{
    leave();
    m_label->clear();
}

void PictureView::present(const QImage& image) { m_label->setPixmap(fitted(image, m_label->size())); }

void PictureView::leave()
{
    PictureDecoderRun* run = m_run;
    m_run = nullptr;
    if (!run) return;
    run->waiters.removeAll(this);
    if (run->waiters.isEmpty()) run->abandon();
}
