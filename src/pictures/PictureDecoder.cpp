#include "pictures/PictureDecoder.h"

#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <cmath>
#include <mutex>

#include "pictures/DecoderProcess.h"
#include "platform/Clock.h"
#include "platform/WorkCount.h"

namespace PictureDecoder {

// Bytes told apart without keeping them: their length and two hashes under seeds drawn for the run.
struct Fingerprint {
    qint64 size = 0;
    size_t first = 0;
    size_t second = 0;
    bool operator==(const Fingerprint& other) const
    {
        return size == other.size && first == other.first && second == other.second;
    }
};

size_t qHash(const Fingerprint& f, size_t seed = 0) { return qHashMulti(seed, f.size, f.first, f.second); }

// Where a worker's answer goes: the object waiting for it, or none once that was destroyed.
struct Gate {
    std::mutex lock;
    QObject* target = nullptr;
};

namespace {

// A drawing of some bytes at one size, for a screen of one scale.
struct DrawingKey {
    Fingerprint bytes;
    QSize box;
    qreal scale = 1;
    bool operator==(const DrawingKey& other) const
    {
        return bytes == other.bytes && box == other.box && scale == other.scale;
    }
};

size_t qHash(const DrawingKey& key, size_t seed = 0)
{
    return qHashMulti(seed, PictureDecoder::qHash(key.bytes), key.box.width(), key.box.height(), key.scale);
}

Fingerprint fingerprint(const QByteArray& bytes)
{
    // Non-zero seeds: Qt hashes with the processor's AES instructions where it has them.
    static const size_t first = size_t(QRandomGenerator::system()->generate64()) | 1;
    static const size_t second = size_t(QRandomGenerator::system()->generate64()) | 1;
    const QByteArrayView view(bytes);
    return {bytes.size(), qHash(view, first), qHash(view, second)};
}

// The decoder's limits. The kernel signals it after `processorSeconds` of processor time (and kills it
// a second later); on the clock the run waits longer before it ends the decoder's group itself, since
// on a busy machine even a small drawing can take seconds to be scheduled: that wait only ends a
// decoder that stalls without working.
struct Setup {
    QString program;  // empty: the one beside the program
    int processorSeconds = 2;
    int clockMilliseconds = 10000;
    int retryPause = 10000;  // the first pause before bytes that ran out of time are tried again
};

// The longest pause before bytes are tried again.
constexpr qint64 kLongestPause = 10 * 60 * 1000;

// On the program's clock, which tests move.
struct Retry {
    QDateTime notBefore;
    qint64 pause = 0;
    Ending ending = Ending::None;  // how the last try ended
};

// What this run knows of pictures, on the window's thread: the drawings kept (their cost in kilobytes),
// the bytes that hold no picture, those to be tried again later, the decoders running, by what they
// draw, and the requests not answered yet.
struct Memory {
    Setup setup;
    QCache<DrawingKey, QImage> kept{64 * 1024};
    QSet<Fingerprint> undrawable;
    QHash<Fingerprint, Retry> later;
    QHash<DrawingKey, DecoderRun*> running;
    int underway = 0;
    bool missingSaid = false;
    Ending last = Ending::None;
};

Memory& memory()
{
    static Memory m;
    return m;
}

QString programPath()
{
    const QString& named = memory().setup.program;
    return named.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/halvora-metafile") : named;
}

// The workers that tell bytes apart: few, since each job is short.
QThreadPool& hashers()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

QSize bounded(QSize box)
{
    return box.boundedTo(QSize(PictureLimits::kLargestSide, PictureLimits::kLargestSide)).expandedTo(QSize(1, 1));
}

qreal boundedScale(qreal scale)
{
    return std::isfinite(scale) ? qBound(PictureLimits::kSmallestScale, scale, PictureLimits::kLargestScale) : 1.0;
}

// What a run needs from the window's thread, read once there: the decoder, its limits and the
// environment it starts with.
DecoderProcess::Setup currentSetup()
{
    DecoderProcess::Setup run;
    const Setup& setup = memory().setup;
    run.program = QFile::encodeName(programPath());
    run.processorSeconds = setup.processorSeconds;
    run.clockMilliseconds = setup.clockMilliseconds;
    run.environment = DecoderProcess::environment();
    return run;
}

// Keeps how a run over the bytes ended: a drawing for the run; the decoder's refusal or crash as
// bytes not sent again; running out of time or a kill from outside as bytes tried again after a pause.
void remember(const DrawingKey& key, const Answer& answer)
{
    Memory& m = memory();
    m.last = answer.ending;
    switch (answer.ending) {
        case Ending::Drawn:
            m.kept.insert(key, new QImage(answer.image), int(qMax<qint64>(1, answer.image.sizeInBytes() / 1024)));
            m.later.remove(key.bytes);
            break;
        case Ending::Refused:
        case Ending::Crashed:
            if (m.undrawable.size() >= 4096) m.undrawable.clear();
            m.undrawable.insert(key.bytes);
            m.later.remove(key.bytes);
            break;
        case Ending::OutOfProcessorTime:
        case Ending::OutOfClockTime:
        case Ending::Killed: {
            if (m.later.size() >= 4096) m.later.clear();
            Retry& retry = m.later[key.bytes];
            retry.pause = retry.pause > 0 ? qMin(retry.pause * 2, kLongestPause) : m.setup.retryPause;
            retry.notBefore = Clock::now().addMSecs(retry.pause);
            retry.ending = answer.ending;
            break;
        }
        default:
            break;
    }
}

}  // namespace

// The decoder's run over a picture's bytes for the requests that wait for it. A worker starts the
// decoder and waits for it, so the window goes on meanwhile (starting a process alone copies the
// program's memory maps, milliseconds for a large program); the answer comes back as an event, is kept
// for the run and handed to each request still waiting. Once none waits, the decoder's group is ended
// at once; the run is deleted when its worker has answered, and when the application ends.
class DecoderRun : public QObject {
public:
    DecoderRun(const QByteArray& bytes, const DrawingKey& key) : QObject(QCoreApplication::instance()), m_key(key)
    {
        WorkCount::decoderStarted();
        const DecoderProcess::Setup setup = currentSetup();
        const std::shared_ptr<DecoderProcess::Control> control = m_control;
        const QSize box = key.box;
        const qreal scale = key.scale;
        m_worker = QThread::create([this, bytes, box, scale, setup, control] {
            Answer answer{Ending::Crashed, {}};
            try {
                answer = DecoderProcess::run(bytes, box, scale, setup, *control);
            } catch (...) {
                answer = {Ending::Crashed, {}};
            }
            QMetaObject::invokeMethod(
                this, [this, answer] { ended(answer); }, Qt::QueuedConnection);
        });
        m_worker->start();
    }
    ~DecoderRun() override
    {
        abandon();
        m_worker->wait();
        delete m_worker;
    }
    DecoderRun(const DecoderRun&) = delete;
    DecoderRun& operator=(const DecoderRun&) = delete;

    void join(Request* request)
    {
        m_waiters.append(request);
        request->m_run = this;
    }

    // A request no longer waits: with none left, the decoder's group is ended and the bytes are tried
    // again at their next showing.
    void leave(Request* request)
    {
        m_waiters.removeAll(request);
        request->m_run = nullptr;
        if (m_waiters.isEmpty()) abandon();
    }

private:
    void abandon()
    {
        m_left = true;
        {
            const std::lock_guard<std::mutex> guard(m_control->lock);
            m_control->left = true;
        }
        DecoderProcess::endGroup(*m_control);
        forget();
    }

    void forget()
    {
        QHash<DrawingKey, DecoderRun*>& running = memory().running;
        const auto it = running.constFind(m_key);
        if (it != running.cend() && it.value() == this) running.erase(it);
        for (Request* waiter : std::as_const(m_waiters)) waiter->m_run = nullptr;
        m_waiters.clear();
    }

    // The worker's answer, delivered as an event: nothing may leave it.
    void ended(const Answer& answer)
    {
        try {
            if (!m_left) {
                remember(m_key, answer);
                QList<QPointer<Request>> waiting;
                for (Request* waiter : std::as_const(m_waiters)) waiting.append(waiter);
                forget();
                for (const QPointer<Request>& waiter : std::as_const(waiting))
                    if (waiter) waiter->finish(answer);
            }
        } catch (...) {
            forget();
        }
        deleteLater();
    }

    DrawingKey m_key;
    QList<Request*> m_waiters;
    std::shared_ptr<DecoderProcess::Control> m_control = std::make_shared<DecoderProcess::Control>();
    QThread* m_worker = nullptr;
    bool m_left = false;
};

Request::Request(const QByteArray& bytes, QSize box, qreal scale, Answered answered, std::unique_ptr<Request> replaced,
                 QObject* parent)
    : QObject(parent),
      m_bytes(bytes),
      m_box(bounded(box)),
      m_scale(boundedScale(scale)),
      m_answered(std::move(answered)),
      m_gate(std::make_shared<Gate>())
{
    if (replaced && replaced->waiting()) {
        replaced->m_answered = nullptr;
        m_replaced = std::move(replaced);
    }
    m_gate->target = this;
    ++memory().underway;
    if (bytes.isEmpty() || bytes.size() > kLargestPicture) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                finish({Ending::Refused, {}});
            },
            Qt::QueuedConnection);
        return;
    }
    const std::shared_ptr<Gate> gate = m_gate;
    hashers().start([gate, bytes] {
        {
            const std::lock_guard<std::mutex> guard(gate->lock);
            if (!gate->target) return;  // left before its turn
        }
        const Fingerprint f = fingerprint(bytes);
        const std::lock_guard<std::mutex> guard(gate->lock);
        if (auto* request = static_cast<Request*>(gate->target))
            QMetaObject::invokeMethod(
                request, [request, f] { request->lookUp(f); }, Qt::QueuedConnection);
    });
}

Request::~Request()
{
    {
        const std::lock_guard<std::mutex> guard(m_gate->lock);
        m_gate->target = nullptr;
    }
    if (m_waiting) --memory().underway;
    if (m_run) m_run->leave(this);
}

void Request::lookUp(const Fingerprint& bytes)
{
    try {
        Memory& m = memory();
        const DrawingKey key{bytes, m_box, m_scale};
        if (const QImage* kept = m.kept.object(key)) return finish({Ending::None, *kept});
        if (m.undrawable.contains(bytes)) return finish({Ending::None, {}});
        const auto later = m.later.constFind(bytes);
        if (later != m.later.cend() && Clock::now() < later->notBefore) return finish({later->ending, {}});
        DecoderRun* run = m.running.value(key);
        if (!run) {
            if (!available()) {
                m.last = Ending::Missing;
                return finish({Ending::Missing, {}});
            }
            // Owned by the application, so that none outlives it; it deletes itself once answered.
            run = new DecoderRun(m_bytes, key);
            m.running.insert(key, run);
        }
        run->join(this);
        m_replaced.reset();
    } catch (...) {
        finish({Ending::Crashed, {}});
    }
}

void Request::finish(const Answer& answer)
{
    if (!m_waiting) return;
    m_waiting = false;
    m_replaced.reset();
    --memory().underway;
    const Answered answered = std::move(m_answered);
    m_answered = nullptr;
    try {
        if (answered) answered(answer);
    } catch (...) {
    }
}

bool available() { return QFileInfo(programPath()).isExecutable(); }

QString missingSentence() { return QStringLiteral("The picture program halvora-metafile is missing beside halvora."); }

QString failureSentence(Ending ending)
{
    if (ending == Ending::Missing) return missingSentence();
    if (ending == Ending::NotReady)
        return QStringLiteral(
            "The picture program halvora-metafile could not shut itself off from your files and "
            "the network, so it drew nothing. The picture itself may be fine.");
    return QString();
}

bool sayMissing()
{
    if (memory().missingSaid) return false;
    memory().missingSaid = true;
    return true;
}

Ending lastEnding() { return memory().last; }

int underway() { return memory().underway; }

void setProgram(const QString& program) { memory().setup.program = program; }

void setLimits(int processorSeconds, int clockMilliseconds)
{
    memory().setup.processorSeconds = processorSeconds;
    memory().setup.clockMilliseconds = clockMilliseconds;
}

int clockLimit() { return memory().setup.clockMilliseconds; }

void setRetryPause(int milliseconds) { memory().setup.retryPause = milliseconds; }

void forget()
{
    Memory& m = memory();
    m.kept.clear();
    m.undrawable.clear();
    m.later.clear();
    m.missingSaid = false;
    m.last = Ending::None;
}

}  // namespace PictureDecoder
